// What roster-check needs from the system beyond roster's own seam (platform.h):
// names in UTF-8 whatever the system's code page, a file written beside another
// and renamed over it in one step, and text that a console shows as it is.
// checker_system_posix.cpp and checker_system_win32.cpp implement it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/platform.h"

// As in platform.h: calls answer 0 or the system's error number, in Windows numbering
// for the numbers the program names.
namespace platform {

inline constexpr int ErrorFileExists = 80;

// The arguments of the command line in UTF-8, the program's own name first.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Opens an existing file, named in UTF-8, for reading. A directory is access denied.
int OpenNamedFile(const char* name, Handle* file);

bool IsDirectory(const char* name);

// Makes a new file for writing, which must not exist yet (ErrorFileExists). It gets
// the permissions of the file like, where the system has them and like exists.
int CreateNewFile(const char* name, const char* like, Handle* file);

// Puts what was written to the file onto the disk, then closes it.
int CommitFile(Handle file);

// Renames the file from to the name to, in one step that replaces a file to.
int RenameOver(const char* from, const char* to);

int RemoveFile(const char* name);

// Writes UTF-8 text to standard output or standard error. A Windows console gets it
// as UTF-16, so that it shows whatever the console's code page; anything else gets
// the bytes.
int WriteText(StdStream which, const char* text, std::size_t size);

// The user's language for the texts of programs, as the system keeps it: "ru-RU" on
// a Windows whose display language is Russian; "" where the system has no such
// setting and the environment says it (POSIX).
std::string UserInterfaceLanguage();

// Whether the program has a console window of its own, which closes when it ends:
// Windows makes one for a console program started by a double click.
bool OwnsItsConsole();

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
