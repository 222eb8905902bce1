// A Windows parent for roster.exe in the end-to-end tests: starts it the ways that a
// POSIX shell under Wine cannot, and reports what a debugger sees of it.
//
//   roster_host [--no-stdin] [--no-stdout] [--no-stderr] [--lock FILE]
//               [--debug LOG [--try-open FILE]] -- PROGRAM [ARGUMENTS...]
//
// --no-X passes a null standard handle, which is how Windows starts a program that
// has no such stream. --lock holds FILE open without sharing it while PROGRAM runs.
// --debug runs PROGRAM under a debugger that writes one line per exception to LOG
// ("exception E0524F53 first" or "... last") and lets the system handle each one;
// with --try-open it also tries, while PROGRAM stands at a last-chance exception, to
// open FILE for reading and for writing, and logs "read: 0" or "write: 32" (the error).
// The exit code is PROGRAM's; 250 when the host itself cannot do its part.

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

constexpr int HostFailed = 250;

struct Options {
  bool NoHandle[3] = {};  // standard input, output, error
  const char* LockFile = nullptr;
  const char* DebugLog = nullptr;
  const char* TryOpen = nullptr;
  std::string CommandLine;
};

// Quotes an argument the way the C runtime's command-line parser reads it back.
std::string Quoted(const char* argument) {
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char* c = argument; *c; ++c) {
    if (*c == '\\') {
      ++backslashes;
      continue;
    }
    quoted.append(*c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += *c;
  }
  quoted.append(backslashes * 2, '\\');
  return quoted + "\"";
}

bool ParseOptions(int argc, char** argv, Options& options) {
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    std::string option = argv[i];
    if (option == "--no-stdin")
      options.NoHandle[0] = true;
    else if (option == "--no-stdout")
      options.NoHandle[1] = true;
    else if (option == "--no-stderr")
      options.NoHandle[2] = true;
    else if (option == "--lock" && i + 1 < argc)
      options.LockFile = argv[++i];
    else if (option == "--debug" && i + 1 < argc)
      options.DebugLog = argv[++i];
    else if (option == "--try-open" && i + 1 < argc)
      options.TryOpen = argv[++i];
    else
      return false;
  }
  for (++i; i < argc; ++i) {
    if (!options.CommandLine.empty()) options.CommandLine += ' ';
    options.CommandLine += Quoted(argv[i]);
  }
  return !options.CommandLine.empty();
}

// Logs whether another process may now open the file, sharing it as far as it can.
void TryOpening(const char* name, std::FILE* log) {
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
  for (DWORD access : {DWORD{GENERIC_READ}, DWORD{GENERIC_WRITE}}) {
    HANDLE file = CreateFileA(name, access, share, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD error = file == INVALID_HANDLE_VALUE ? GetLastError() : 0;
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    std::fprintf(log, "%s: %lu\n", access == GENERIC_READ ? "read" : "write", error);
  }
}

// Answers every debug event; an exception is logged and left to the program and
// then to the system, as a debugger that only watches would. Ends with the process.
void WatchAsDebugger(std::FILE* log, const char* tryOpen) {
  for (;;) {
    DEBUG_EVENT event;
    if (!WaitForDebugEvent(&event, INFINITE)) return;
    DWORD answer = DBG_CONTINUE;
    if (event.dwDebugEventCode == EXCEPTION_DEBUG_EVENT) {
      const EXCEPTION_DEBUG_INFO& info = event.u.Exception;
      bool initialBreak = info.ExceptionRecord.ExceptionCode == EXCEPTION_BREAKPOINT;
      std::fprintf(log, "exception %08lX %s\n", info.ExceptionRecord.ExceptionCode,
                   info.dwFirstChance ? "first" : "last");
      if (!initialBreak) answer = DBG_EXCEPTION_NOT_HANDLED;
      if (!info.dwFirstChance && tryOpen) TryOpening(tryOpen, log);
    } else if (event.dwDebugEventCode == CREATE_PROCESS_DEBUG_EVENT) {
      CloseHandle(event.u.CreateProcessInfo.hFile);
    } else if (event.dwDebugEventCode == LOAD_DLL_DEBUG_EVENT) {
      CloseHandle(event.u.LoadDll.hFile);
    }
    ContinueDebugEvent(event.dwProcessId, event.dwThreadId, answer);
    if (event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT) return;
  }
}

HANDLE StandardHandleFor(int stream, const Options& options) {
  static const DWORD ids[3] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  return options.NoHandle[stream] ? nullptr : GetStdHandle(ids[stream]);
}

int Run(Options& options) {
  HANDLE lock = INVALID_HANDLE_VALUE;
  if (options.LockFile) {
    lock = CreateFileA(options.LockFile, GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (lock == INVALID_HANDLE_VALUE) return HostFailed;
  }
  std::FILE* log = options.DebugLog ? std::fopen(options.DebugLog, "w") : nullptr;
  if (options.DebugLog && !log) return HostFailed;

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = StandardHandleFor(0, options);
  startup.hStdOutput = StandardHandleFor(1, options);
  startup.hStdError = StandardHandleFor(2, options);
  DWORD flags = log ? DEBUG_ONLY_THIS_PROCESS : 0;
  PROCESS_INFORMATION process;
  if (!CreateProcessA(nullptr, options.CommandLine.data(), nullptr, nullptr, TRUE, flags, nullptr,
                      nullptr, &startup, &process))
    return HostFailed;
  if (log) WatchAsDebugger(log, options.TryOpen);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = HostFailed;
  GetExitCodeProcess(process.hProcess, &code);
  if (log) std::fclose(log);
  if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
  return static_cast<int>(code);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fputs(
        "usage: roster_host [--no-stdin] [--no-stdout] [--no-stderr] [--lock FILE] "
        "[--debug LOG [--try-open FILE]] -- PROGRAM [ARGUMENTS...]\n",
        stderr);
    return HostFailed;
  }
  return Run(options);
}
