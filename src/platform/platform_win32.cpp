// Windows implementation of the platform seam: kernel32 for files, handles, the
// console and the process; user32, loaded only when a report is written, for its
// OEM conversion. With win32_calls.h, which it shares with roster-check's part of
// the seam (checker_system_win32.cpp), the only file of roster that includes
// <windows.h>.

#include <cstdlib>

#include "platform/file_name.h"
#include "platform/platform.h"
#include "platform/win32_calls.h"

namespace platform {
namespace {

using win32::LastError;
using win32::ProgramHandle;
using win32::SystemHandle;

// What a debugger sees of a failure that the program leaves to it: a code of the
// program's own (customer bit set, then "ROS").
constexpr DWORD FailureExceptionCode = 0xE0524F53;

// The base at which the module that holds a code address is loaded; nullptr when
// the address belongs to no mapping.
void* ModuleBase(const void* address) {
  MEMORY_BASIC_INFORMATION region;
  if (VirtualQuery(address, &region, sizeof region) == 0) return nullptr;
  return region.AllocationBase;
}

}  // namespace

void StartProcess() {}

void SetConsoleCodePages(unsigned codePage) {
  SetConsoleCP(codePage);
  SetConsoleOutputCP(codePage);
}

int OpenForReading(const char* name, Handle* file) {
  HANDLE opened = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return LastError();
  *file = ProgramHandle(opened);
  return 0;
}

int ReadBlock(Handle file, void* buffer, std::uint32_t size, std::uint32_t* got) {
  DWORD read = 0;
  BOOL ok = ReadFile(SystemHandle(file), buffer, size, &read, nullptr);
  *got = ok ? read : 0;
  return ok ? 0 : LastError();
}

int WriteAll(Handle file, const void* bytes, std::uint32_t size) {
  return win32::WriteEvery(static_cast<const char*>(bytes), size,
                           [file](const char* next, DWORD left, DWORD* written) {
                             return WriteFile(SystemHandle(file), next, left, written, nullptr);
                           });
}

int CloseFile(Handle file) { return CloseHandle(SystemHandle(file)) ? 0 : LastError(); }

// A process without such a stream has a null handle, which passes: the first use
// of it fails instead.
Handle StandardHandle(StdStream which) {
  DWORD id = which == StdStream::Input    ? STD_INPUT_HANDLE
             : which == StdStream::Output ? STD_OUTPUT_HANDLE
                                          : STD_ERROR_HANDLE;
  return ProgramHandle(GetStdHandle(id));
}

FileKind KindOfFile(Handle file) {
  switch (GetFileType(SystemHandle(file))) {
    case FILE_TYPE_UNKNOWN: return FileKind::Unknown;
    case FILE_TYPE_CHAR: return FileKind::Character;
    default: return FileKind::Other;
  }
}

// Only a debugger is offered the failure: without one, the system's crash handling
// would take it over (a window on Windows, a dump on the console under Wine) and the
// report would be lost. A debugger gets it as an exception that it cannot continue,
// at its first chance and, since nothing handles it, at its last; then the system
// ends the process. ExitProcess is there for a debugger that continues it all the
// same.
void OfferFailureToSystem() {
  if (!IsDebuggerPresent()) return;
  RaiseException(FailureExceptionCode, EXCEPTION_NONCONTINUABLE, 0, nullptr);
  ::ExitProcess(1);
}

// user32 is loaded here, not at start-up: loading it connects a process to the window
// manager, which costs every run and which a console program never needs otherwise.
// It is taken from the system directory only, never from the program's folder or the
// current one, where another user32.dll could have been put. Without it the report
// goes out unconverted; its texts are ASCII but for the module name.
void ConvertToOem(char* text) {
  using CharToOemFunction = BOOL(WINAPI*)(LPCSTR, LPSTR);
  HMODULE user32 = LoadLibraryExA("user32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (user32 == nullptr) return;
  // By way of void (*)(), the one function type that any other may be cast to and from.
  auto found = reinterpret_cast<void (*)()>(GetProcAddress(user32, "CharToOemA"));
  auto convert = reinterpret_cast<CharToOemFunction>(found);
  if (convert != nullptr) convert(text, text);
}

std::uintptr_t ModuleOffset(const void* address) {
  return reinterpret_cast<std::uintptr_t>(address) -
         reinterpret_cast<std::uintptr_t>(ModuleBase(address));
}

void ModuleFileName(const void* address, char* name, std::size_t size) {
  char path[MAX_PATH * 4];
  DWORD length = GetModuleFileNameA(static_cast<HMODULE>(ModuleBase(address)), path, sizeof path);
  if (length >= sizeof path) length = sizeof path - 1;  // cut short: still terminated
  path[length] = '\0';
  CopyFileName(path, '\\', name, size);
}

void* TakeMemory(std::size_t size) {
  return VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void GiveBackMemory(void* block, std::size_t) { VirtualFree(block, 0, MEM_RELEASE); }

// The C runtime's exit runs what atexit registered and flushes the C streams, then
// calls ExitProcess itself, as on POSIX.
void ExitProcess(int code) { std::exit(code); }

}  // namespace platform
