// Raising failures: the message table, building EInOutError, the prepared EOutOfMemory.
// Nothing here catches; the trap in main does.

#include "shell/failure.h"

#include <cstring>
#include <new>

#include "shell/heap.h"
#include "shell/number_text.h"

int IoCode = 0;

namespace {

// Made before main runs, with its message: raising it needs no memory.
constinit EOutOfMemory PreparedOutOfMemory;

struct IoMessageRow {
  int Code;
  const char* Message;
};

constexpr IoMessageRow IoMessages[] = {
    {2, "File not found"},
    {3, "Invalid filename"},
    {4, "Too many open files"},
    {5, "File access denied"},
    {100, "Read beyond end of file"},
    {101, "Disk full"},
    {IoCodeBadNumber, "Invalid numeric input"},
};

}  // namespace

const char* IoMessage(int code) {
  for (const IoMessageRow& row : IoMessages)
    if (row.Code == code) return row.Message;
  return nullptr;
}

void RaisePendingIoFailure() { RaiseIoFailure(__builtin_return_address(0)); }

void RaiseIoFailure(const void* location) {
  int code = IoCode;
  IoCode = 0;
  char fallback[32] = "I/O error ";
  const char* text = IoMessage(code);
  if (text == nullptr) {
    std::size_t used = std::strlen(fallback);
    used += FormatDecimal(code, fallback + used);
    fallback[used] = '\0';
    text = fallback;
  }
  void* block = NewBlock(sizeof(EInOutError));
  std::size_t size = std::strlen(text) + 1;
  auto* message = static_cast<char*>(NewBlock(size));
  std::memcpy(message, text, size);
  Exception* failure = new (block) EInOutError(message, code);
  failure->Location = location;
  throw failure;
}

void RaiseOutOfMemory(const void* location) {
  PreparedOutOfMemory.Location = location;
  throw static_cast<Exception*>(&PreparedOutOfMemory);
}
