// The failure kinds, the I/O code and the tests of it: how a failure is raised.
// Failures travel as pointers to Exception and are caught only by the trap in main.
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

// Heap failures are prepared in advance: raising one must not need the heap.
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

// The pending I/O code: 0, or the code of a failed file or console operation
// that no test has seen yet. A later failure replaces it.
extern int IoCode;

// The I/O codes of the program's own.
inline constexpr int IoCodeNoStandardInput = 104;
inline constexpr int IoCodeNoStandardOutput = 105;
inline constexpr int IoCodeBadNumber = 106;

inline void RecordIoCode(int code) { IoCode = code; }

// Raises EInOutError for the pending code; its location is the place it is
// called from, which is that of the test that fired.
[[noreturn, gnu::noinline, gnu::cold]] void RaisePendingIoFailure();

// Raises EInOutError for a pending code. The test is inline, so each test is its
// own call of the raise, and every test a location of its own in failure reports:
// the report tells which test fired.
inline void TestIoCode() {
  if (__builtin_expect(IoCode != 0, 0)) RaisePendingIoFailure();
}

// Builds the EInOutError for the pending code, resetting it, and raises it.
[[noreturn]] void RaiseIoFailure(const void* location);

// Raises the one prepared EOutOfMemory; allocates nothing.
[[noreturn]] void RaiseOutOfMemory(const void* location);

// The message for an I/O code, or nullptr when the code has no text of its own.
const char* IoMessage(int code);
