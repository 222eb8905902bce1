// Windows implementation of roster-check's files by name (named_files.h): names in
// UTF-8 go to the system's wide-character calls, so that no code page stands between
// the user's names and the files.

#include <cwctype>
#include <string>
#include <vector>

#include "platform/named_files.h"
#include "platform/win32_calls.h"
#include "platform/win32_text.h"

namespace platform {
namespace {

using win32::LastError;
using win32::SystemHandle;
using win32::Utf8;
using win32::Wide;

void Opened(HANDLE file, Handle* out) { *out = reinterpret_cast<Handle>(file); }

// The temporary that an interruption removes, empty while there is none: what the
// console's handler is given, since the system passes it nothing but the event; and
// the lock that the handler's thread and the program's own take to look at it or
// change it.
std::wstring TemporaryName;
CRITICAL_SECTION TemporaryLock;

// Runs on a thread of its own. The lock stays taken: the process ends with the
// default handler, which comes next, and nothing may rename or write the temporary
// meanwhile. The file goes when its last handle closes, as the process ends.
BOOL WINAPI RemoveOnInterrupt(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT &&
      event != CTRL_LOGOFF_EVENT && event != CTRL_SHUTDOWN_EVENT)
    return FALSE;
  EnterCriticalSection(&TemporaryLock);
  if (!TemporaryName.empty()) DeleteFileW(TemporaryName.c_str());
  TemporaryName.clear();
  return FALSE;
}

// The name without its folder, and without what follows its first dot.
std::wstring Stem(const std::wstring& name) {
  std::size_t start = name.find_last_of(L"\\/:");
  std::wstring base = start == std::wstring::npos ? name : name.substr(start + 1);
  return base.substr(0, base.find(L'.'));
}

}  // namespace

std::string FolderPart(const std::string& name) {
  std::size_t separator = name.find_last_of("\\/:");
  return separator == std::string::npos ? "" : name.substr(0, separator + 1);
}

bool FileNamesIgnoreCase() { return true; }

int ListFolder(const std::string& folder, std::vector<FolderEntry>* entries) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileExW(Wide((folder + "*").c_str()).c_str(), FindExInfoBasic, &found,
                                   FindExSearchNameMatch, nullptr, 0);
  entries->clear();
  if (search == INVALID_HANDLE_VALUE) {
    int error = LastError();
    return error == ERROR_FILE_NOT_FOUND ? 0 : error;  // a folder that holds nothing
  }
  int error = 0;
  do {
    std::wstring entry = found.cFileName;
    if (entry == L"." || entry == L"..") continue;
    entries->push_back(
        {Utf8(entry.c_str()), (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (FindNextFileW(search, &found));
  if (DWORD last = GetLastError(); last != ERROR_NO_MORE_FILES) error = static_cast<int>(last);
  FindClose(search);
  return error;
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

// The names that Windows keeps for its devices, whatever follows them after a dot.
bool IsDeviceName(const std::string& name) {
  std::wstring stem = Stem(Wide(name.c_str()));
  while (!stem.empty() && stem.back() == L' ') stem.pop_back();  // "CON .txt" is CON
  for (wchar_t& c : stem) c = static_cast<wchar_t>(towupper(c));
  if (stem == L"CON" || stem == L"PRN" || stem == L"AUX" || stem == L"NUL") return true;
  return stem.size() == 4 && (stem.starts_with(L"COM") || stem.starts_with(L"LPT")) &&
         stem[3] >= L'1' && stem[3] <= L'9';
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
  if (known)
    facts->Id = {.Volume = info.dwVolumeSerialNumber,
                 .Index = std::uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow};
  if (facts->Type != FileType::Regular) return 0;
  facts->Names = info.nNumberOfLinks;
  facts->ReadOnly = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  facts->Runnable = true;  // cmd runs what its name and PATHEXT find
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

void CatchInterruptions() {
  InitializeCriticalSection(&TemporaryLock);
  SetConsoleCtrlHandler(RemoveOnInterrupt, TRUE);
}

// Shared for deletion, so that an interruption can remove it while it is open.
int CreateTemporary(const char* name, Handle* file) {
  std::wstring wide = Wide(name);
  EnterCriticalSection(&TemporaryLock);
  HANDLE created = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  int error = created == INVALID_HANDLE_VALUE ? LastError() : 0;
  if (error == 0) {
    TemporaryName = wide;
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
  if (moved) TemporaryName.clear();
  LeaveCriticalSection(&TemporaryLock);
  return error;
}

int RemoveTemporary(const char* name) {
  EnterCriticalSection(&TemporaryLock);
  int error = DeleteFileW(Wide(name).c_str()) ? 0 : LastError();
  TemporaryName.clear();
  LeaveCriticalSection(&TemporaryLock);
  return error;
}

// MoveFileExW without MOVEFILE_REPLACE_EXISTING refuses a name that a file has.
int RenameWithoutReplacing(const char* from, const char* to) {
  std::wstring source = Wide(from);
  EnterCriticalSection(&TemporaryLock);
  BOOL moved = MoveFileExW(source.c_str(), Wide(to).c_str(), MOVEFILE_WRITE_THROUGH);
  int error = moved ? 0 : LastError();
  if (moved && TemporaryName == source) TemporaryName.clear();
  LeaveCriticalSection(&TemporaryLock);
  return error == ERROR_ALREADY_EXISTS ? ErrorFileExists : error;
}

// The temporary, shared for deletion, goes when its handle closes with the process.
void EndAsPipeClosed(int status) {
  EnterCriticalSection(&TemporaryLock);
  if (!TemporaryName.empty()) DeleteFileW(TemporaryName.c_str());
  TemporaryName.clear();
  ::ExitProcess(static_cast<UINT>(status));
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

}  // namespace platform
