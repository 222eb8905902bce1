// What roster-check needs from the system beyond roster's own seam (platform.h):
// names in UTF-8 whatever the system's code page, a file written beside another and
// renamed over it in one step, the system's own words for an error, where the
// program itself lies, and text that a console shows as it is.
// checker_system_posix.cpp and checker_system_win32.cpp implement it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

// As in platform.h: calls answer 0 or the system's error number, in Windows numbering
// for the numbers the program names.
namespace platform {

inline constexpr int ErrorInvalidHandle = 6;  // a standard stream that the process lacks

// Start-up of roster-check, after StartProcess. A standard stream that the process
// was started without is noted (StreamMissing), and on POSIX its descriptor is held
// on the null device, so that no file opened later takes its number and receives
// the text meant for that stream.
void StartChecker();

// From now on SystemMessage speaks language ("ru"; "" is English) where the system
// has its messages in it.
void UseLanguageForSystemMessages(std::string_view language);

// The system's own words for an error number of the program's numbering, as strerror
// or FormatMessageW give them, without a full stop or line end at the end; "" for a
// number of the program's own that the system has no words for.
std::string SystemMessage(int error);

// The arguments of the command line in UTF-8, the program's own name first.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// The full name of the program's own executable, in UTF-8; "" when the system
// does not tell.
std::string ProgramPath();

// Whether a command that names the program by name alone, typed into the system's
// shell in the current directory, runs this very program: the first such file on
// PATH is it (on Windows cmd's search: the current folder first, then PATH, with
// the extensions of PATHEXT). InCurrentFolder: cmd finds it there, before PATH,
// where PowerShell, which does not look there, would not.
enum class Found { No, InCurrentFolder, OnPath };
Found FoundByName(const char* name);

// The folder part of a file name, its last separator included (on Windows a slash,
// a backslash or a drive's colon); "" for a name in the current folder.
std::string FolderPart(const std::string& name);

// Whether commands that the program shows are for cmd (Windows) rather than sh.
bool CommandsAreForCmd();

// Whether two names that differ only in the case of their ASCII letters name the same
// file, as on Windows.
bool FileNamesIgnoreCase();

// Opens an existing file, named in UTF-8, for reading. A directory is access denied.
int OpenNamedFile(const char* name, Handle* file);

bool IsDirectory(const char* name);

// What a name stands for, its symbolic links followed.
enum class FileType { Missing, Regular, Directory, Device, Pipe, Other };

struct FileFacts {
  FileType Type = FileType::Missing;
  std::uint64_t Names = 0;  // of a regular file: its hard links, itself included
  bool ReadOnly = false;    // of a regular file: marked so (the Windows attribute)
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

// Makes a new file for writing, which must not exist yet (ErrorFileExists): a
// temporary one, one at a time. Until RenameTemporary or RemoveTemporary, an
// interruption of the process (SIGINT, SIGTERM or SIGHUP on POSIX; Ctrl-C, Ctrl-Break
// or the console window closing on Windows) removes it, and the process then ends
// as the interruption would have ended it; so does EndAsPipeClosed.
int CreateTemporary(const char* name, Handle* file);

// Gives the file the owner, group and permissions of the file like, whatever the
// umask, where the system has them (POSIX); like nullptr: the permissions that a new
// file gets from the umask. Access denied when the owner or the group cannot be
// kept. On Windows a new file takes the permissions of its folder, and this does
// nothing. Until then a temporary is for its owner alone.
int TakeOwnerAndPermissions(Handle file, const char* like);

// Puts what was written to the file onto the disk, then closes it.
int CommitFile(Handle file);

// Renames the temporary to the name to, in one step that replaces a file to.
int RenameTemporary(const char* from, const char* to);

int RemoveTemporary(const char* name);

// Writes UTF-8 text to standard output or standard error. A Windows console gets it
// as UTF-16, so that it shows whatever the console's code page; anything else gets
// the bytes. ErrorInvalidHandle for a stream that the process lacks; ErrorBrokenPipe
// for a pipe that its reader has closed, on either system.
int WriteText(StdStream which, const char* text, std::size_t size);

// Whether the process was started without this standard stream.
bool StreamMissing(StdStream which);

// Ends the process at once and quietly, as a pipe closed by its reader ends the
// tools of the system: a temporary file is removed first; then SIGPIPE ends it on
// POSIX, and on Windows, which has no such signal, it exits with status.
[[noreturn]] void EndAsPipeClosed(int status);

// The user's language for the texts of programs, as the system keeps it: "ru-RU" on
// a Windows whose display language is Russian; "" where the system has no such
// setting and the environment says it (POSIX).
std::string UserInterfaceLanguage();

// Whether a person started the program in a console window of its own, which closes
// when it ends, and reads and writes in that window: Windows makes one for a console
// program started by a double click. Not when either standard stream goes elsewhere
// (a file, a pipe), as when another program started it to read what it prints.
bool StartedInAWindowOfItsOwn();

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

// Where the packages put the program's documents, such as its user guides: the folder
// of the running program on Windows (the zip, the MSI), share/doc/roster beside the
// bin/ that holds it elsewhere. file is a name in UTF-8; "" when the program cannot
// tell where it lies.
std::string DocumentPath(const char* file);

inline constexpr int ErrorNotSupported = 50;

// Opens a document, named in UTF-8, in the program that the user's system opens such
// a file with (an HTML page in the browser), and returns without waiting for it.
// ErrorNotSupported where a console program opens no documents (POSIX): the caller
// names the file instead.
int OpenDocument(const char* name);

}  // namespace platform
