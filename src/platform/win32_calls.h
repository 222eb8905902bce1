// What both Windows halves of the seam (platform_win32.cpp, checker_system_win32.cpp)
// share: handles into and out of the program's own type, the last error, and a write
// that goes on until every unit is out.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "platform/platform.h"

namespace platform::win32 {

inline HANDLE SystemHandle(Handle file) { return reinterpret_cast<HANDLE>(file); }

inline Handle ProgramHandle(HANDLE file) {
  return file == INVALID_HANDLE_VALUE ? InvalidHandle : reinterpret_cast<Handle>(file);
}

inline int LastError() { return static_cast<int>(GetLastError()); }

// Calls write(next, left, &written) until all size units (bytes, or UTF-16 units on a
// console) are out; answers 0 or the error of the call that failed. A call that takes
// nothing would take nothing again: the units cannot go out.
template <typename Unit, typename Write>
int WriteEvery(const Unit* next, DWORD size, Write write) {
  while (size > 0) {
    DWORD written = 0;
    if (!write(next, size, &written)) return LastError();
    if (written == 0) return ErrorWriteFault;
    next += written;
    size -= written;
  }
  return 0;
}

}  // namespace platform::win32
