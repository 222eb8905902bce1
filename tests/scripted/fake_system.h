// A scripted stand-in for the operating system, linked into the unit tests in place
// of the real platform: files in memory, reads in small pieces, writes that fail on cue.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/checker_system.h"
#include "platform/named_files.h"
#include "platform/platform.h"

namespace fake {

struct System {
  std::map<std::string, std::string> Files;
  std::map<std::string, int> OpenErrors;  // a name that fails to open, and its error
  std::uint32_t ReadLimit = 128;          // at most this many bytes per read
  int FailReadAt = 0;                     // the n-th read (from 1) fails with ReadError
  int ReadError = 0;
  int CloseError = 0;

  std::string StandardInput;
  bool NoStandardInput = false;
  bool NoStandardOutput = false;
  platform::FileKind OutputKind = platform::FileKind::Other;
  int FailWriteAt = 0;  // the n-th write to standard output fails with WriteError
  int WriteError = 0;

  std::size_t MemoryLeft = SIZE_MAX;     // what the system still gives the heap
  std::vector<std::size_t> MemoryTaken;  // the size of every block it gave, in order

  // roster-check's files by name (scripted_checker.cpp). Files holds the regular
  // files, the temporary and the scratch file among them while they exist; a name in
  // Special stands for something else; a name in Links is a symbolic link to its
  // value. A call of named_files.h named in Faults fails with its error at the n-th
  // time it is made (from 1; 0, every time); file writes count as "WriteAll" there.
  struct Fault {
    std::string Call;
    int At = 1;
    int Error = 0;
  };
  std::vector<Fault> Faults;
  std::map<std::string, int> Calls;  // how often each call was made
  std::map<std::string, platform::FileType> Special;
  std::map<std::string, std::string> Links;
  std::set<std::string> DeviceNames;  // names that the system keeps for devices
  std::string Interrupted;            // the file that an interruption would remove
  std::string ProgramPath;
  std::map<std::string, std::string> Environment;
  bool CommandsForCmd = false;
  platform::ConsoleFacts Console{};
  // What a window of its own meets: the lines typed at the console, one a call (the
  // input ends when they run out), the program that started this one, the user's
  // Documents folder ("" for none) and the folders of installed programs, the folder
  // made current, the programs run and the code each ends with, and the documents
  // opened (OpenError, when set, fails each).
  std::vector<std::string> Typed;
  std::string Parent;
  std::string Documents;
  std::vector<std::string> ProgramFiles;
  std::string CurrentFolder;
  std::vector<std::string> ProgramsRun;
  int ProgramExitCode = 0;
  std::vector<std::string> Opened;
  int OpenError = 0;

  std::vector<std::string> OutputWrites;  // every write to standard output, in order
  std::string ErrorOutput;                // all that standard error received
  std::vector<platform::Handle> Closed;
  int Reads = 0;
  int CodePage = 0;
};

// The current system; Reset gives a new one, takes back every block of memory the
// old one gave, and puts the program's own state back as it is at process start
// (the I/O code, the standard output stream, the heap).
System& Sys();
void Reset();

// What ExitProcess throws, so that a test sees the end of a run.
struct Exit {
  int Code;
};

std::string Output();  // everything written to standard output

// How many bytes of an open file its reads have handed out so far.
std::size_t Delivered(platform::Handle file);

// A file of Files opened for reading and writing, its writes appended to it; the
// error of a fault scripted for the call, when there is one (scripted_checker.cpp).
platform::Handle OpenWritten(const std::string& name);
std::string NameOf(platform::Handle file);  // the name that the file was opened by
void Rewind(platform::Handle file);
int Scripted(const char* call);

}  // namespace fake
