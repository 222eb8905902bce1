// The I/O code and the tests of it: a failed file or console operation records its
// code, and the test after the statement raises EInOutError for it.
#pragma once

#include "support/location.h"

// The pending I/O code: 0, or the code of a failed file or console operation
// that no test has seen yet. A later failure replaces it.
extern int IoCode;

inline void RecordIoCode(int code) { IoCode = code; }

// Raises EInOutError for the pending code; its location is the place it is
// called from, which is that of the test that fired.
[[noreturn, KEEPS_FAILURE_LOCATION, gnu::cold]] void RaisePendingIoFailure();

// Raises EInOutError for a pending code. The test is inline, so each test is its
// own call of the raise, and every test a location of its own in failure reports:
// the report tells which test fired.
inline void TestIoCode() {
  if (__builtin_expect(IoCode != 0, 0)) RaisePendingIoFailure();
}

// Builds the EInOutError for the pending code, resetting it, and raises it.
[[noreturn]] void RaiseIoFailure(const void* location);
