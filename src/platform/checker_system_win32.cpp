// Windows implementation of roster-check's part of the seam: names and console
// text in UTF-8 go to the system's wide-character calls, so that no code page
// stands between the user's names and the files.

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
// objbase.h and shellapi.h need what windows.h defines.
// clang-format off
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
// clang-format on

#include <string>

#include "platform/checker_system.h"

namespace platform {
namespace {

HANDLE SystemHandle(Handle file) { return reinterpret_cast<HANDLE>(file); }

int LastError() { return static_cast<int>(GetLastError()); }

std::wstring Wide(const char* text, int size = -1) {
  if (size == 0) return {};
  int length = MultiByteToWideChar(CP_UTF8, 0, text, size, nullptr, 0);
  std::wstring wide(length > 0 ? length : 0, L'\0');
  if (length > 0) MultiByteToWideChar(CP_UTF8, 0, text, size, wide.data(), length);
  if (size < 0 && !wide.empty()) wide.pop_back();  // the terminating zero
  return wide;
}

std::string Utf8(const wchar_t* text) {
  int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string narrow(length > 0 ? length : 0, '\0');
  if (length > 0)
    WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), length, nullptr, nullptr);
  if (!narrow.empty()) narrow.pop_back();
  return narrow;
}

void Opened(HANDLE file, Handle* out) { *out = reinterpret_cast<Handle>(file); }

}  // namespace

// The wide command line, which holds every name as typed; argv is in the ANSI
// code page, which cannot hold them all.
std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(Utf8(wide[i]));
  LocalFree(wide);
  return arguments;
}

int OpenNamedFile(const char* name, Handle* file) {
  HANDLE opened = CreateFileW(Wide(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return LastError();
  Opened(opened, file);
  return 0;
}

bool IsDirectory(const char* name) {
  DWORD attributes = GetFileAttributesW(Wide(name).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Permissions on Windows are the folder's, which the new file takes by itself.
int CreateNewFile(const char* name, const char*, Handle* file) {
  HANDLE created = CreateFileW(Wide(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (created == INVALID_HANDLE_VALUE) {
    int error = LastError();
    return error == ERROR_ALREADY_EXISTS ? ErrorFileExists : error;
  }
  Opened(created, file);
  return 0;
}

int CommitFile(Handle file) {
  int error = FlushFileBuffers(SystemHandle(file)) ? 0 : LastError();
  if (!CloseHandle(SystemHandle(file)) && error == 0) error = LastError();
  return error;
}

int RenameOver(const char* from, const char* to) {
  BOOL moved = MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  return moved ? 0 : LastError();
}

int RemoveFile(const char* name) { return DeleteFileW(Wide(name).c_str()) ? 0 : LastError(); }

int WriteText(StdStream which, const char* text, std::size_t size) {
  Handle stream = StandardHandle(which);
  if (stream == InvalidHandle || stream == 0) return ErrorWriteFault;
  DWORD mode;
  if (!GetConsoleMode(SystemHandle(stream), &mode))
    return WriteAll(stream, text, static_cast<std::uint32_t>(size));
  std::wstring wide = Wide(text, static_cast<int>(size));
  const wchar_t* next = wide.data();
  DWORD left = static_cast<DWORD>(wide.size());
  while (left > 0) {
    DWORD written = 0;
    if (!WriteConsoleW(SystemHandle(stream), next, left, &written, nullptr)) return LastError();
    if (written == 0) return ErrorWriteFault;
    next += written;
    left -= written;
  }
  return 0;
}

std::string UserInterfaceLanguage() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH];
  LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
  return LCIDToLocaleName(locale, name, LOCALE_NAME_MAX_LENGTH, 0) > 0 ? Utf8(name) : "";
}

// The console's processes are this one alone when it was made for this program.
bool OwnsItsConsole() {
  DWORD processes[2];
  return GetConsoleProcessList(processes, 2) == 1;
}

bool IsRegularFile(Handle file) { return GetFileType(SystemHandle(file)) == FILE_TYPE_DISK; }

int RewindFile(Handle file) {
  LARGE_INTEGER start{};
  return SetFilePointerEx(SystemHandle(file), start, nullptr, FILE_BEGIN) ? 0 : LastError();
}

// A file of a name of its own in the user's folder for temporary files, which
// Windows deletes when its last handle is closed.
int CreateScratchFile(Handle* file) {
  wchar_t folder[MAX_PATH + 1], name[MAX_PATH + 1];
  if (GetTempPathW(MAX_PATH + 1, folder) == 0) return LastError();
  if (GetTempFileNameW(folder, L"rck", 0, name) == 0) return LastError();
  HANDLE created = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (created == INVALID_HANDLE_VALUE) {
    int error = LastError();
    DeleteFileW(name);
    return error;
  }
  Opened(created, file);
  return 0;
}

std::string DocumentPath(const char* file) {
  std::wstring path(MAX_PATH, L'\0');
  DWORD length;
  while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
         path.size())
    path.resize(path.size() * 2);  // cut short: a longer path than the buffer
  if (length == 0) return "";
  path.resize(length);
  path.erase(path.find_last_of(L'\\') + 1);
  return Utf8(path.c_str()) + file;
}

// ShellExecuteW answers a number above 32 on success, and otherwise a code of its own
// that GetLastError gives as the system's error number.
int OpenDocument(const char* name) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  std::wstring document = Wide(name);
  HINSTANCE done =
      ShellExecuteW(nullptr, L"open", document.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  if (reinterpret_cast<INT_PTR>(done) > 32) return 0;
  int error = LastError();
  return error != 0 ? error : ErrorFileNotFound;
}

}  // namespace platform
