// roster-check's files by name: what a name stands for and which file it is, the
// steps of writing a file beside another and renaming it over that one, and the
// removal of that temporary when an interruption ends the process. One verb per
// function; what to do with the answers is the caller's (check/files/).
// named_files_posix.cpp and named_files_win32.cpp implement it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

// As in platform.h: calls answer 0 or the system's error number, in Windows numbering
// for the numbers the program names.
namespace platform {

// Opens an existing file, named in UTF-8, for reading. A directory is access denied.
int OpenNamedFile(const char* name, Handle* file);

bool IsDirectory(const char* name);

// The folder part of a file name, its last separator included (on Windows a slash,
// a backslash or a drive's colon); "" for a name in the current folder.
std::string FolderPart(const std::string& name);

// Whether two names that differ only in the case of their ASCII letters name the same
// file, as on Windows.
bool FileNamesIgnoreCase();

// Whether the system keeps the name for a device, in any folder and with any
// extension, rather than for a file: Windows's CON, PRN, AUX, NUL, COM1 to COM9 and
// LPT1 to LPT9, in any case. None on POSIX, whose devices are files under /dev.
bool IsDeviceName(const std::string& name);

// An entry of a folder, for the file that a person meant when the name she gave
// names none (which of them is hers is decided in check/files/).
struct FolderEntry {
  std::string Name;     // in UTF-8 on Windows, the bytes of the name on POSIX
  bool Folder = false;  // a folder, a link to one included
};

// The entries of a folder, named as FolderPart gives it ("" for the current folder),
// without "." and "..", in no set order.
int ListFolder(const std::string& folder, std::vector<FolderEntry>* entries);

// What a name stands for, its symbolic links followed.
enum class FileType { Missing, Regular, Directory, Device, Pipe, Other };

// Which file it is, the same whatever the name it is reached by (another spelling, a
// link of either kind): its device and inode on POSIX, its volume's serial number
// and its file index on Windows.
struct FileId {
  std::uint64_t Volume = 0;
  std::uint64_t Index = 0;
  bool operator==(const FileId&) const = default;
};

struct FileFacts {
  FileType Type = FileType::Missing;
  FileId Id{};              // of anything but a missing name
  std::uint64_t Names = 0;  // of a regular file: its hard links, itself included
  bool ReadOnly = false;    // of a regular file: marked so (the Windows attribute)
  bool Runnable = false;    // of a regular file: this user may run it (on Windows, any)
};

// Missing, with answer 0, when no file has the name (a link that leads nowhere too).
int LookAtFile(const char* name, FileFacts* facts);

// The file that a name stands for: where its symbolic links lead, the last link's
// target taken from the folder of that link; the name itself when it is no link.
// A link that leads nowhere gives the missing name that it leads to.
int FollowLinks(const std::string& name, std::string* file);

// 0 when the system lets this user write into the existing file name; otherwise
// the error that a write would meet (its permissions, its ACL, a read-only file
// system, on Windows also the read-only attribute). Nothing is written to it, and
// nothing that watches it sees a change.
int WriteAccess(const char* name);

// From now on an interruption of the process (SIGINT, SIGTERM or SIGHUP on POSIX;
// Ctrl-C, Ctrl-Break or the console window closing on Windows) first removes the
// temporary file, when there is one, and then ends the process as it would have
// ended it. Once, at start-up.
void CatchInterruptions();

// Makes a new file for writing, which must not exist yet (ErrorFileExists): the
// temporary, one at a time, for this user alone until TakeOwnerAndPermissions. Until
// RenameTemporary or RemoveTemporary, an interruption removes it, and so does
// EndAsPipeClosed: its name is the one thing that the handler of the interruptions
// is given, which the system calls with nothing else.
int CreateTemporary(const char* name, Handle* file);

// Gives the file the owner, group and permissions of the file like, whatever the
// umask, where the system has them (POSIX); like nullptr: the permissions that a new
// file gets from the umask. Access denied when the owner or the group cannot be
// kept. On Windows a new file takes the permissions of its folder, and this does
// nothing.
int TakeOwnerAndPermissions(Handle file, const char* like);

// Puts what was written to the file onto the disk, then closes it.
int CommitFile(Handle file);

// Renames the temporary to the name to, in one step that replaces a file to, and
// puts the rename on the disk.
int RenameTemporary(const char* from, const char* to);

int RemoveTemporary(const char* name);

// Renames from to the name to, which no file may have yet (ErrorFileExists then):
// a rename that never replaces a file, and is on the disk when it returns. A
// temporary renamed so is no longer removed by an interruption.
int RenameWithoutReplacing(const char* from, const char* to);

// Ends the process at once and quietly, as a pipe closed by its reader ends the
// tools of the system: SIGPIPE ends it on POSIX, and on Windows, which has no such
// signal, it exits with status. As on an interruption, the temporary goes first.
[[noreturn]] void EndAsPipeClosed(int status);

// Reading a file twice, as the check does: once to tell what it is, once to judge
// it. A regular file is read again from its start; anything else (a pipe, a
// device) is copied into a scratch file while it is read the first time.

// Whether the open file is a regular one, which can be read again from its start.
bool IsRegularFile(Handle file);

// Back to the first byte of a regular file.
int RewindFile(Handle file);

// A new, empty file for reading and writing, where temporary files go, which the
// system deletes when it is closed or the process ends.
int CreateScratchFile(Handle* file);

}  // namespace platform
