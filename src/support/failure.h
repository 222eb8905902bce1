// The failure kinds, whose class names the report prints, and the raise of the one
// prepared out-of-memory failure. Failures travel as pointers to Exception and are
// caught only by the trap in main.
#pragma once

// The base of every failure the program raises.
class Exception {
 public:
  constexpr explicit Exception(const char* message) : Message(message) {}
  virtual ~Exception() = default;
  virtual const char* ClassName() const { return "Exception"; }

  const char* Message;             // a zero-terminated byte string
  const void* Location = nullptr;  // the code address that detected the failure
};

class EInOutError : public Exception {
 public:
  EInOutError(const char* message, int code) : Exception(message), Code(code) {}
  const char* ClassName() const override { return "EInOutError"; }

  int Code;
};

// Heap failures are prepared in advance: raising one must not need the program's heap.
class EHeapException : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const override { return "EHeapException"; }
};

class EOutOfMemory : public EHeapException {
 public:
  constexpr EOutOfMemory() : EHeapException("Out of memory") {}
  const char* ClassName() const override { return "EOutOfMemory"; }
};

// Raises the one prepared EOutOfMemory, which needs nothing of the program's heap.
// The throw takes room for the pointer it raises from the C library's allocator
// (apart from the program's heap), or, when that has none left, from the emergency
// pool that the C++ runtime sets aside at start.
[[noreturn]] void RaiseOutOfMemory(const void* location);
