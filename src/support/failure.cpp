// The one EOutOfMemory, made before main runs, and its raise: running out of
// memory must not need memory.

#include "support/failure.h"

namespace {

constinit EOutOfMemory PreparedOutOfMemory;

}  // namespace

void RaiseOutOfMemory(const void* location) {
  PreparedOutOfMemory.Location = location;
  throw static_cast<Exception*>(&PreparedOutOfMemory);
}
