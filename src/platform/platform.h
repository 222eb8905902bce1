// roster's seam to the operating system: one verb per function. platform_posix.cpp
// and platform_win32.cpp implement it; what roster-check needs beyond it is in
// checker_system.h. Nothing outside src/platform/ talks to the system.
#pragma once

#include <cstddef>
#include <cstdint>

// Calls never throw and never touch the I/O code. Those that can fail answer 0 or
// the system's error number: in Windows numbering for the numbers the program names
// below and for errors whose own number would read as one the program names,
// unchanged otherwise; the caller decides what a number means.
namespace platform {

using Handle = std::intptr_t;
inline constexpr Handle InvalidHandle = -1;

inline constexpr int ErrorFileNotFound = 2;
inline constexpr int ErrorPathNotFound = 3;
inline constexpr int ErrorTooManyOpenFiles = 4;
inline constexpr int ErrorAccessDenied = 5;
inline constexpr int ErrorWriteFault = 29;   // a write that made no progress
inline constexpr int ErrorDeviceFault = 31;  // the device failed (EIO)
inline constexpr int ErrorFileExists = 80;   // a new file's name is taken
inline constexpr int ErrorBrokenPipe = 109;

enum class StdStream { Input, Output, Error };

// Unknown is what the system says of a handle whose type it cannot tell.
enum class FileKind { Unknown, Character, Other };

// Process start-up, before anything else: signals that would kill the program
// on a failed write are turned into error numbers.
void StartProcess();

// Input and output code pages of the console, where the system has them.
void SetConsoleCodePages(unsigned codePage);

// Opens an existing file for reading; others may read it meanwhile.
int OpenForReading(const char* name, Handle* file);

// Reads up to size bytes; *got is 0 at the end of the file.
int ReadBlock(Handle file, void* buffer, std::uint32_t size, std::uint32_t* got);

// Writes every byte, going on after short writes, or fails.
int WriteAll(Handle file, const void* bytes, std::uint32_t size);

int CloseFile(Handle file);

// InvalidHandle when the process has no such stream.
Handle StandardHandle(StdStream which);

FileKind KindOfFile(Handle file);

// The system's say before a failure is reported. Returns when the program is
// to report it; does not return when the failure is left to the system (a debugger).
void OfferFailureToSystem();

// Converts a report text in place to the console's OEM code page, keeping its length.
void ConvertToOem(char* text);

// The distance of a code address from the base at which its module is loaded.
std::uintptr_t ModuleOffset(const void* address);

// The file name, without its directory, of the module that holds a code address:
// at most size - 1 bytes and a terminating zero.
void ModuleFileName(const void* address, char* name, std::size_t size);

// A new block of size bytes of read-write memory, for the heap: the regions that it
// cuts small blocks from, which it keeps until the process ends, and its large
// blocks, which it gives back with GiveBackMemory. nullptr when the system has no
// more. Its pages are taken from the system as they are first touched.
void* TakeMemory(std::size_t size);

// Gives back a block that TakeMemory gave, with the size it was asked for.
void GiveBackMemory(void* block, std::size_t size);

// Ends the process with code, on both systems as the C runtime's exit ends it: the
// functions registered with atexit run, and the C streams are flushed and closed
// (the program itself writes through none; its own streams are written out first).
// The system's own end of a process (ExitProcess on Windows) comes last.
[[noreturn]] void ExitProcess(int code);

}  // namespace platform
