// Raising the pending I/O code: the EInOutError and its message come from the heap,
// so that a failure while building them is reported as out of memory instead.

#include "support/io_code.h"

#include <cstring>
#include <new>

#include "support/failure.h"
#include "support/heap.h"
#include "support/io_messages.h"

int IoCode = 0;

void RaisePendingIoFailure() { RaiseIoFailure(__builtin_return_address(0)); }

void RaiseIoFailure(const void* location) {
  int code = IoCode;
  IoCode = 0;
  char fallback[IoMessageRoom];
  const char* text = IoMessageText(code, fallback);
  void* block = NewBlock(sizeof(EInOutError));
  std::size_t size = std::strlen(text) + 1;
  auto* message = static_cast<char*>(NewBlock(size));
  std::memcpy(message, text, size);
  Exception* failure = new (block) EInOutError(message, code);
  failure->Location = location;
  throw failure;
}
