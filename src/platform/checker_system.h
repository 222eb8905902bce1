// What roster-check needs from the system beyond roster's own seam (platform.h) and
// its files by name (named_files.h): its arguments in UTF-8 whatever the system's
// code page, the system's own words for an error, where the program itself lies and
// which program started it, the user's folders, the console it shares, text that a
// console shows as it is and an answer typed there, and roster run beside it.
// checker_system_posix.cpp and checker_system_win32.cpp implement it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

// As in platform.h: calls answer 0 or the system's error number, in Windows numbering
// for the numbers the program names.
namespace platform {

inline constexpr int ErrorInvalidHandle = 6;  // a standard stream that the process lacks

// The standard streams that the process was started without.
struct MissingStreams {
  bool Input = false;
  bool Output = false;
  bool Error = false;
};

// Start-up of roster-check, after StartProcess: which standard streams the process
// was started without. On POSIX each of them is held on the null device, so that no
// file opened later takes its number and receives the text meant for that stream.
MissingStreams StartChecker();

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

// The value of an environment variable in UTF-8; false when it is not set.
bool EnvironmentVariable(const char* name, std::string* value);

// Whether commands that the program shows are for cmd (Windows) rather than sh.
bool CommandsAreForCmd();

// The file name of the program that started this one, as the system keeps it
// ("powershell.exe", "cmd.exe"); "" where the system does not tell (POSIX) or that
// program has ended.
std::string ParentProgramName();

// The user's Documents folder in UTF-8, wherever it has been moved to (the system's
// known folder, not a name made of the user's profile); ErrorNotSupported where the
// system has no such folder (POSIX).
int DocumentsFolder(std::string* folder);

// The system's folders of installed programs (Program Files, and its folder for
// 32-bit programs), in UTF-8; none on POSIX.
std::vector<std::string> ProgramFilesFolders();

// Makes folder, named in UTF-8, the current folder.
int ChangeFolder(const std::string& folder);

// Runs the program, a full name in UTF-8, without arguments, in the current folder,
// with this process's standard streams and console, and waits until it ends; its exit
// code in exitCode.
int RunProgram(const std::string& program, int* exitCode);

// Writes UTF-8 text to standard output or standard error. A Windows console gets it
// as UTF-16, so that it shows whatever the console's code page; anything else gets
// the bytes. ErrorBrokenPipe for a pipe that its reader has closed, on either system.
int WriteText(StdStream which, const char* text, std::size_t size);

// The user's language for the texts of programs, as the system keeps it: "ru-RU" on
// a Windows whose display language is Russian; "" where the system has no such
// setting and the environment says it (POSIX).
std::string UserInterfaceLanguage();

// The console that the process shares, as the system tells it: how many processes
// are attached to it (0 where there is none, and on POSIX, which has no such thing),
// and whether standard input and standard output are that console.
struct ConsoleFacts {
  unsigned Processes = 0;
  bool InputIsConsole = false;
  bool OutputIsConsole = false;
};
ConsoleFacts LookAtConsole();

// Reads one line of standard input as an answer: in UTF-8, without its line end. A
// console gives it as UTF-16 (ReadConsoleW), so that a letter typed there is itself
// whatever the console's code page; anything else gives its bytes. ended is set, with
// answer 0, when the input ends before a line end: the window closed, the end of a file.
int ReadAnswer(std::string* line, bool* ended);

inline constexpr int ErrorNotSupported = 50;

// Opens a document, named in UTF-8, in the program that the user's system opens such
// a file with (an HTML page in the browser), and returns without waiting for it.
// ErrorNotSupported where a console program opens no documents (POSIX): the caller
// names the file instead.
int OpenDocument(const char* name);

}  // namespace platform
