// Windows implementation of roster-check's part of the seam: names and console
// text in UTF-8 go to the system's wide-character calls, so that no code page
// stands between the user's names and the files.

#include "platform/win32_calls.h"
// objbase.h, shellapi.h, shlobj.h and tlhelp32.h need what windows.h defines.
// clang-format off
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <tlhelp32.h>
// clang-format on

#include <string>

#include "platform/checker_system.h"
#include "platform/win32_text.h"

namespace platform {
namespace {

using win32::LastError;
using win32::Utf8;
using win32::Wide;

// ERROR_NO_DATA, what a write into a pipe whose reader has closed it answers, and
// ERROR_PIPE_NOT_CONNECTED, which Wine answers instead.
constexpr int PipeBeingClosed = 232;
constexpr int PipeNotConnected = 233;

// A console takes at most this many UTF-16 units a call: Windows 7 fails a write
// of more than about 26,000 of them, whose buffer must fit into 64 KiB.
constexpr DWORD ConsolePiece = 8192;

DWORD StandardId(StdStream which) {
  return which == StdStream::Input    ? STD_INPUT_HANDLE
         : which == StdStream::Output ? STD_OUTPUT_HANDLE
                                      : STD_ERROR_HANDLE;
}

// The language of SystemMessage.
LANGID MessageLanguage = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// Whether the process of that number was started before this one, as a parent is.
bool StartedBefore(DWORD id) {
  HANDLE other = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
  if (other == nullptr) return false;
  FILETIME theirs[4], ours[4];
  bool before = GetProcessTimes(other, &theirs[0], &theirs[1], &theirs[2], &theirs[3]) &&
                GetProcessTimes(GetCurrentProcess(), &ours[0], &ours[1], &ours[2], &ours[3]) &&
                CompareFileTime(&theirs[0], &ours[0]) <= 0;
  CloseHandle(other);
  return before;
}

// The message without its line end and full stop, which a sentence around it gives.
std::string Trimmed(std::string message) {
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == ' ' || message.back() == '.'))
    message.pop_back();
  return message;
}

}  // namespace

MissingStreams StartChecker() {
  auto missing = [](DWORD id) {
    HANDLE stream = GetStdHandle(id);
    return stream == nullptr || stream == INVALID_HANDLE_VALUE;
  };
  return {.Input = missing(STD_INPUT_HANDLE),
          .Output = missing(STD_OUTPUT_HANDLE),
          .Error = missing(STD_ERROR_HANDLE)};
}

void UseLanguageForSystemMessages(std::string_view language) {
  if (language == "ru") MessageLanguage = MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT);
}

// In the language asked for where the system has its messages in it; otherwise in
// the system's own.
std::string SystemMessage(int error) {
  wchar_t text[1024];
  DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  DWORD length = FormatMessageW(flags, nullptr, static_cast<DWORD>(error), MessageLanguage, text,
                                1024, nullptr);
  if (length == 0)
    length = FormatMessageW(flags, nullptr, static_cast<DWORD>(error), 0, text, 1024, nullptr);
  if (length == 0) return "system error " + std::to_string(error);
  return Trimmed(Utf8(text, static_cast<int>(length)));
}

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

bool EnvironmentVariable(const char* name, std::string* value) {
  std::wstring wide(32768, L'\0');
  DWORD length = GetEnvironmentVariableW(Wide(name).c_str(), wide.data(), 32768);
  if (length == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) return false;
  *value = length < 32768 ? Utf8(wide.c_str(), static_cast<int>(length)) : "";
  return true;
}

std::string ProgramPath() {
  std::wstring path(32768, L'\0');
  DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  return length > 0 && length < path.size() ? Utf8(path.c_str(), static_cast<int>(length)) : "";
}

bool CommandsAreForCmd() { return true; }

// The system's list of processes: this one's entry names its parent, whose entry
// names its file. A parent that has ended may have left its number to another
// process, which was started after this one: that one is not taken for the parent.
std::string ParentProgramName() {
  HANDLE list = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (list == INVALID_HANDLE_VALUE) return "";
  auto find = [list](DWORD id, PROCESSENTRY32W* found) {
    found->dwSize = sizeof *found;
    for (BOOL more = Process32FirstW(list, found); more; more = Process32NextW(list, found))
      if (found->th32ProcessID == id) return true;
    return false;
  };
  PROCESSENTRY32W self, parent;
  std::string name;
  if (find(GetCurrentProcessId(), &self) && find(self.th32ParentProcessID, &parent) &&
      StartedBefore(parent.th32ProcessID))
    name = Utf8(parent.szExeFile);
  CloseHandle(list);
  return name;
}

namespace {

std::string KnownFolder(REFKNOWNFOLDERID id) {
  wchar_t* path = nullptr;
  std::string folder;
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path))) folder = Utf8(path);
  CoTaskMemFree(path);
  return folder;
}

}  // namespace

int DocumentsFolder(std::string* folder) {
  *folder = KnownFolder(FOLDERID_Documents);
  return folder->empty() ? ErrorPathNotFound : 0;
}

std::vector<std::string> ProgramFilesFolders() {
  std::vector<std::string> folders;
  for (REFKNOWNFOLDERID id : {FOLDERID_ProgramFiles, FOLDERID_ProgramFilesX86}) {
    std::string folder = KnownFolder(id);
    if (!folder.empty()) folders.push_back(folder);
  }
  return folders;
}

int ChangeFolder(const std::string& folder) {
  return SetCurrentDirectoryW(Wide(folder.c_str()).c_str()) ? 0 : LastError();
}

// The program's name alone is its command line, quoted as its parser reads it back.
int RunProgram(const std::string& program, int* exitCode) {
  std::wstring name = Wide(program.c_str());
  std::wstring line = L"\"" + name + L"\"";
  STARTUPINFOW start{};
  start.cb = sizeof start;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(name.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &start, &process))
    return LastError();
  CloseHandle(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  int error = GetExitCodeProcess(process.hProcess, &code) ? 0 : LastError();
  CloseHandle(process.hProcess);
  *exitCode = static_cast<int>(code);
  return error;
}

// A console gets UTF-16 in pieces, a piece never ending inside a surrogate pair.
int WriteText(StdStream which, const char* text, std::size_t size) {
  HANDLE stream = GetStdHandle(StandardId(which));
  DWORD mode;
  int error = 0;
  if (!GetConsoleMode(stream, &mode)) {
    error = WriteAll(win32::ProgramHandle(stream), text, static_cast<std::uint32_t>(size));
  } else {
    std::wstring wide = Wide(text, static_cast<int>(size));
    error = win32::WriteEvery(wide.data(), static_cast<DWORD>(wide.size()),
                              [stream](const wchar_t* next, DWORD left, DWORD* written) {
                                DWORD piece = left < ConsolePiece ? left : ConsolePiece;
                                if (piece < left && IS_HIGH_SURROGATE(next[piece - 1])) --piece;
                                return WriteConsoleW(stream, next, piece, written, nullptr);
                              });
  }
  return error == PipeBeingClosed || error == PipeNotConnected ? ErrorBrokenPipe : error;
}

std::string UserInterfaceLanguage() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH];
  LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
  return LCIDToLocaleName(locale, name, LOCALE_NAME_MAX_LENGTH, 0) > 0 ? Utf8(name) : "";
}

// GetConsoleProcessList answers how many processes share the console, even when its
// list holds fewer; 0 without a console.
ConsoleFacts LookAtConsole() {
  DWORD processes[2], mode;
  return {.Processes = GetConsoleProcessList(processes, 2),
          .InputIsConsole = GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0,
          .OutputIsConsole = GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0};
}

// A console gives what is typed in line mode: the call returns once Enter is pressed,
// with the line end, and answers nothing read when the input ends (Ctrl+Z's end of a
// redirected console, a console whose terminal is gone under Wine).
int ReadAnswer(std::string* line, bool* ended) {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  line->clear();
  *ended = false;
  DWORD mode;
  std::wstring typed;
  for (;;) {
    wchar_t unit[256];
    char byte;
    DWORD got = 0;
    bool console = GetConsoleMode(input, &mode) != 0;
    BOOL read = console ? ReadConsoleW(input, unit, 256, &got, nullptr)
                        : ReadFile(input, &byte, 1, &got, nullptr);
    if (!read && LastError() != PipeBeingClosed && LastError() != ERROR_BROKEN_PIPE)
      return LastError();
    if (!read || got == 0) {
      *ended = true;
      return 0;
    }
    if (!console) {
      if (byte == '\n') break;
      line->push_back(byte);
      continue;
    }
    typed.append(unit, got);
    if (typed.find(L'\n') != std::wstring::npos) break;
  }
  if (!typed.empty()) *line = Utf8(typed.c_str(), static_cast<int>(typed.find_first_of(L"\r\n")));
  if (!line->empty() && line->back() == '\r') line->pop_back();
  return 0;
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
