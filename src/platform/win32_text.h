// Text between the program's UTF-8 and the wide characters of Windows's calls, for
// roster-check's Windows halves of the seam (checker_system_win32.cpp,
// named_files_win32.cpp).
#pragma once

#include <string>

#include "platform/win32_calls.h"

namespace platform::win32 {

inline std::wstring Wide(const char* text, int size = -1) {
  if (size == 0) return {};
  int length = MultiByteToWideChar(CP_UTF8, 0, text, size, nullptr, 0);
  std::wstring wide(length > 0 ? length : 0, L'\0');
  if (length > 0) MultiByteToWideChar(CP_UTF8, 0, text, size, wide.data(), length);
  if (size < 0 && !wide.empty()) wide.pop_back();  // the terminating zero
  return wide;
}

inline std::string Utf8(const wchar_t* text, int size = -1) {
  if (size == 0) return {};
  int length = WideCharToMultiByte(CP_UTF8, 0, text, size, nullptr, 0, nullptr, nullptr);
  std::string narrow(length > 0 ? length : 0, '\0');
  if (length > 0)
    WideCharToMultiByte(CP_UTF8, 0, text, size, narrow.data(), length, nullptr, nullptr);
  if (size < 0 && !narrow.empty()) narrow.pop_back();
  return narrow;
}

}  // namespace platform::win32
