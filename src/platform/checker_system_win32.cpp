// Windows implementation of roster-check's part of the seam: names and console
// text in UTF-8 go to the system's wide-character calls, so that no code page
// stands between the user's names and the files.

#include "platform/win32_calls.h"
// objbase.h and shellapi.h need what windows.h defines.
// clang-format off
#include <objbase.h>
#include <shellapi.h>
// clang-format on

#include <string>

#include "platform/checker_system.h"

namespace platform {
namespace {

using win32::LastError;
using win32::SystemHandle;

// ERROR_NO_DATA, what a write into a pipe whose reader has closed it answers, and
// ERROR_PIPE_NOT_CONNECTED, which Wine answers instead.
constexpr int PipeBeingClosed = 232;
constexpr int PipeNotConnected = 233;

// A console takes at most this many UTF-16 units a call: Windows 7 fails a write
// of more than about 26,000 of them, whose buffer must fit into 64 KiB.
constexpr DWORD ConsolePiece = 8192;

std::wstring Wide(const char* text, int size = -1) {
  if (size == 0) return {};
  int length = MultiByteToWideChar(CP_UTF8, 0, text, size, nullptr, 0);
  std::wstring wide(length > 0 ? length : 0, L'\0');
  if (length > 0) MultiByteToWideChar(CP_UTF8, 0, text, size, wide.data(), length);
  if (size < 0 && !wide.empty()) wide.pop_back();  // the terminating zero
  return wide;
}

std::string Utf8(const wchar_t* text, int size = -1) {
  if (size == 0) return {};
  int length = WideCharToMultiByte(CP_UTF8, 0, text, size, nullptr, 0, nullptr, nullptr);
  std::string narrow(length > 0 ? length : 0, '\0');
  if (length > 0)
    WideCharToMultiByte(CP_UTF8, 0, text, size, narrow.data(), length, nullptr, nullptr);
  if (size < 0 && !narrow.empty()) narrow.pop_back();
  return narrow;
}

void Opened(HANDLE file, Handle* out) { *out = reinterpret_cast<Handle>(file); }

DWORD StandardId(StdStream which) {
  return which == StdStream::Input    ? STD_INPUT_HANDLE
         : which == StdStream::Output ? STD_OUTPUT_HANDLE
                                      : STD_ERROR_HANDLE;
}

// The language of SystemMessage.
LANGID MessageLanguage = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// The file behind a name, for telling whether two names are one file.
bool Identify(const wchar_t* name, BY_HANDLE_FILE_INFORMATION* info) {
  HANDLE file = CreateFileW(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool known = GetFileInformationByHandle(file, info) != 0;
  CloseHandle(file);
  return known;
}

bool SameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

// The pieces of a list such as PATH or PATHEXT, quotes taken off.
std::vector<std::wstring> ListOf(const wchar_t* variable, const wchar_t* otherwise) {
  wchar_t value[32768];
  DWORD length = GetEnvironmentVariableW(variable, value, 32768);
  std::wstring list = length > 0 && length < 32768 ? value : otherwise;
  std::vector<std::wstring> pieces;
  std::wstring piece;
  for (wchar_t c : list + L";") {
    if (c != L';') {
      if (c != L'"') piece += c;
    } else if (!piece.empty()) {
      pieces.push_back(piece);
      piece.clear();
    }
  }
  return pieces;
}

// The temporary file that an interruption removes, and the lock that the console's
// handler thread and the program's own take to look at it or change it.
std::wstring TemporaryName;
bool TemporaryExists = false;
CRITICAL_SECTION TemporaryLock;

// Runs on a thread of its own. The lock stays taken: the process ends with the
// default handler, which comes next, and nothing may rename or write the temporary
// meanwhile. The file goes when its last handle closes, as the process ends.
BOOL WINAPI RemoveOnInterrupt(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT &&
      event != CTRL_LOGOFF_EVENT && event != CTRL_SHUTDOWN_EVENT)
    return FALSE;
  EnterCriticalSection(&TemporaryLock);
  if (TemporaryExists) DeleteFileW(TemporaryName.c_str());
  TemporaryExists = false;
  return FALSE;
}

void CatchInterruptions() {
  static bool caught = false;
  if (caught) return;
  caught = true;
  InitializeCriticalSection(&TemporaryLock);
  SetConsoleCtrlHandler(RemoveOnInterrupt, TRUE);
}

// The message without its line end and full stop, which a sentence around it gives.
std::string Trimmed(std::string message) {
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == ' ' || message.back() == '.'))
    message.pop_back();
  return message;
}

}  // namespace

void StartChecker() {}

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

std::string ProgramPath() {
  std::wstring path(32768, L'\0');
  DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  return length > 0 && length < path.size() ? Utf8(path.c_str(), static_cast<int>(length)) : "";
}

// As cmd looks a command up: in the current folder first, then in PATH's folders,
// each with the extensions of PATHEXT in turn.
Found FoundByName(const char* name) {
  BY_HANDLE_FILE_INFORMATION self, found;
  std::string own = ProgramPath();
  if (own.empty() || !Identify(Wide(own.c_str()).c_str(), &self)) return Found::No;
  std::vector<std::wstring> folders = ListOf(L"PATH", L"");
  folders.insert(folders.begin(), L".");
  for (std::size_t i = 0; i < folders.size(); ++i) {
    for (const std::wstring& extension : ListOf(L"PATHEXT", L".COM;.EXE;.BAT;.CMD")) {
      std::wstring candidate = folders[i] + L"\\" + Wide(name) + extension;
      DWORD attributes = GetFileAttributesW(candidate.c_str());
      if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        continue;
      if (!Identify(candidate.c_str(), &found) || !SameFile(self, found)) return Found::No;
      return i == 0 ? Found::InCurrentFolder : Found::OnPath;
    }
  }
  return Found::No;
}

std::string FolderPart(const std::string& name) {
  std::size_t separator = name.find_last_of("\\/:");
  return separator == std::string::npos ? "" : name.substr(0, separator + 1);
}

bool CommandsAreForCmd() { return true; }

bool FileNamesIgnoreCase() { return true; }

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

// Opened for nothing but questions, links followed; a device (NUL, CON, COM1) and a
// named pipe answer with their own file types.
int LookAtFile(const char* name, FileFacts* facts) {
  *facts = {};
  HANDLE file =
      CreateFileW(Wide(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    int error = LastError();
    return error == ErrorFileNotFound || error == ErrorPathNotFound ? 0 : error;
  }
  DWORD type = GetFileType(file);
  BY_HANDLE_FILE_INFORMATION info;
  bool known = type == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info);
  int error = type == FILE_TYPE_DISK && !known ? LastError() : 0;
  CloseHandle(file);
  if (error != 0) return error;
  facts->Type = type == FILE_TYPE_CHAR                               ? FileType::Device
                : type == FILE_TYPE_PIPE                             ? FileType::Pipe
                : !known                                             ? FileType::Other
                : (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FileType::Directory
                                                                     : FileType::Regular;
  if (facts->Type != FileType::Regular) return 0;
  facts->Names = info.nNumberOfLinks;
  facts->ReadOnly = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  return 0;
}

// The system follows every link of an existing file to its final name, which comes
// as \\?\C:\... or \\?\UNC\server\...: a symbolic link (a reparse point), and also
// one of the Unix links that Wine shows as plain files. A name that nothing has yet
// is its own file.
int FollowLinks(const std::string& name, std::string* file) {
  *file = name;
  std::wstring wide = Wide(name.c_str());
  if (GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES) return 0;
  HANDLE opened =
      CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return LastError();  // a link that leads nowhere
  std::wstring final(32768, L'\0');
  DWORD length = GetFinalPathNameByHandleW(opened, final.data(), 32768, FILE_NAME_NORMALIZED);
  CloseHandle(opened);
  if (length == 0 || length >= 32768) return 0;  // a device has no such name: LookAtFile tells
  final.resize(length);
  if (final.starts_with(L"\\\\?\\UNC\\"))
    final = L"\\\\" + final.substr(8);
  else if (final.starts_with(L"\\\\?\\"))
    final = final.substr(4);
  *file = Utf8(final.c_str());
  return 0;
}

// Opened for writing and closed at once, so that the read-only attribute, the ACL
// and a program that holds the file open without sharing it answer as they would
// for the rename.
int WriteAccess(const char* name) {
  HANDLE file = CreateFileW(Wide(name).c_str(), GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastError();
  CloseHandle(file);
  return 0;
}

// Shared for deletion, so that an interruption can remove it while it is open.
int CreateTemporary(const char* name, Handle* file) {
  CatchInterruptions();
  std::wstring wide = Wide(name);
  EnterCriticalSection(&TemporaryLock);
  HANDLE created = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  int error = created == INVALID_HANDLE_VALUE ? LastError() : 0;
  if (error == 0) {
    TemporaryName = wide;
    TemporaryExists = true;
    Opened(created, file);
  }
  LeaveCriticalSection(&TemporaryLock);
  return error == ERROR_ALREADY_EXISTS ? ErrorFileExists : error;
}

// Permissions on Windows are the folder's, which the new file takes by itself.
int TakeOwnerAndPermissions(Handle, const char*) { return 0; }

int CommitFile(Handle file) {
  int error = FlushFileBuffers(SystemHandle(file)) ? 0 : LastError();
  if (!CloseHandle(SystemHandle(file)) && error == 0) error = LastError();
  return error;
}

// MoveFileExW puts the temporary in the old file's place, with the temporary's own
// security: the ACL that the folder gave it as a new file, so an ACL set on the old
// file alone is not kept, and its attributes (the old file's hidden or read-only
// ones neither). A read-only target it would refuse (access denied); the replacement
// refuses one before anything is written.
int RenameTemporary(const char* from, const char* to) {
  EnterCriticalSection(&TemporaryLock);
  BOOL moved = MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  int error = moved ? 0 : LastError();
  if (moved) TemporaryExists = false;
  LeaveCriticalSection(&TemporaryLock);
  return error;
}

int RemoveTemporary(const char* name) {
  EnterCriticalSection(&TemporaryLock);
  int error = DeleteFileW(Wide(name).c_str()) ? 0 : LastError();
  TemporaryExists = false;
  LeaveCriticalSection(&TemporaryLock);
  return error;
}

// A console gets UTF-16 in pieces, a piece never ending inside a surrogate pair.
int WriteText(StdStream which, const char* text, std::size_t size) {
  if (StreamMissing(which)) return ErrorInvalidHandle;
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

bool StreamMissing(StdStream which) {
  HANDLE stream = GetStdHandle(StandardId(which));
  return stream == nullptr || stream == INVALID_HANDLE_VALUE;
}

// The temporary, shared for deletion, goes when its handle closes with the process.
void EndAsPipeClosed(int status) {
  CatchInterruptions();
  EnterCriticalSection(&TemporaryLock);
  if (TemporaryExists) DeleteFileW(TemporaryName.c_str());
  TemporaryExists = false;
  ::ExitProcess(static_cast<UINT>(status));
}

std::string UserInterfaceLanguage() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH];
  LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
  return LCIDToLocaleName(locale, name, LOCALE_NAME_MAX_LENGTH, 0) > 0 ? Utf8(name) : "";
}

// The console's processes are this one alone when it was made for this program.
bool StartedInAWindowOfItsOwn() {
  DWORD processes[2], mode;
  return GetConsoleProcessList(processes, 2) == 1 &&
         GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) &&
         GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode);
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
