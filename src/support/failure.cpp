// The one EOutOfMemory, made before main runs, and its raise: running out of the
// program's heap must not need the program's heap (see RaiseOutOfMemory).

#include "support/failure.h"

namespace {

constinit EOutOfMemory PreparedOutOfMemory;

}  // namespace

void RaiseOutOfMemory(const void* location) {
  PreparedOutOfMemory.Location = location;
  throw static_cast<Exception*>(&PreparedOutOfMemory);
}
