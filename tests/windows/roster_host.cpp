// A Windows parent for roster.exe in the end-to-end tests: starts it the ways that a
// POSIX shell under Wine cannot, and reports what a debugger sees of it.
//
//   roster_host [--no-stdin] [--no-stdout] [--no-stderr] [--lock FILE]
//               [--debug LOG [--try-open FILE]] [--code-pages IN OUT]
//               -- PROGRAM [ARGUMENTS...]
//   roster_host --version-of FILE
//   roster_host --manifest-of FILE
//   roster_host --command-line-in NAME
//
// --no-X passes a null standard handle, which is how Windows starts a program that
// has no such stream. --lock holds FILE open without sharing it while PROGRAM runs.
// --debug runs PROGRAM under a debugger that writes one line per exception to LOG
// ("exception E0524F53 first" or "... last") and lets the system handle each one;
// with --try-open it also tries, while PROGRAM stands at a last-chance exception, to
// open FILE for reading and for writing, and logs "read: 0" or "write: 32" (the error).
// --code-pages sets the console's input and output code pages to IN and OUT before
// PROGRAM starts on the same console, and writes "code pages: IN OUT" to standard
// error after it has ended, with the code pages that it left.
// The exit code is PROGRAM's; 250 when the host itself cannot do its part.
//
// --version-of prints what Explorer shows of FILE's version resource, read with
// GetFileVersionInfoA and VerQueryValueA: one line "Name: value" per string of its
// first translation, then "Fixed: a.b.c.d a.b.c.d" (file and product version), then
// for each further translation, read with VerQueryValueW, one line "LLLL Name: value"
// per string, LLLL its language in four hex digits and the value in UTF-8.
// --manifest-of prints FILE's application manifest (resource type 24, number 1) as
// it is stored. Both end with 250 when FILE has no such resource.
//
// --command-line-in runs the command line that the environment variable NAME holds,
// as it is, with the host's standard handles: "cmd /c LINE" gives cmd the line the
// way a console gives it what is typed, which no POSIX argument list can spell out
// under Wine (its quotes would be escaped). The exit code is the command's.

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <initializer_list>
#include <string>

namespace {

constexpr int HostFailed = 250;

struct Options {
  bool NoHandle[3] = {};  // standard input, output, error
  const char* LockFile = nullptr;
  const char* DebugLog = nullptr;
  const char* TryOpen = nullptr;
  const char* VersionOf = nullptr;
  const char* ManifestOf = nullptr;
  UINT CodePages[2] = {};  // input, output; 0 when not asked for
  const char* CommandLineIn = nullptr;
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
    else if (option == "--version-of" && i + 1 < argc)
      options.VersionOf = argv[++i];
    else if (option == "--manifest-of" && i + 1 < argc)
      options.ManifestOf = argv[++i];
    else if (option == "--code-pages" && i + 2 < argc) {
      options.CodePages[0] = static_cast<UINT>(std::atoi(argv[++i]));
      options.CodePages[1] = static_cast<UINT>(std::atoi(argv[++i]));
    } else if (option == "--command-line-in" && i + 1 < argc)
      options.CommandLineIn = argv[++i];
    else
      return false;
  }
  if (options.VersionOf || options.ManifestOf || options.CommandLineIn) return i == argc;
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

// The strings of one further translation of the version resource, in UTF-8.
void PrintTranslation(const char* file, WORD language, WORD code_page) {
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeA(file, &ignored);
  std::wstring path_of_file(MAX_PATH, L'\0');
  path_of_file.resize(MultiByteToWideChar(CP_ACP, 0, file, -1, path_of_file.data(), MAX_PATH));
  std::string data(size, '\0');
  if (size == 0 || !GetFileVersionInfoW(path_of_file.c_str(), 0, size, data.data())) return;
  for (const char* name : {"FileDescription", "FileVersion", "InternalName", "OriginalFilename",
                           "ProductName", "ProductVersion"}) {
    wchar_t path[128];
    std::swprintf(path, sizeof path / sizeof *path, L"\\StringFileInfo\\%04x%04x\\%hs",
                  language, code_page, name);
    wchar_t* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data.data(), path, reinterpret_cast<void**>(&value), &length)) continue;
    char text[512];
    int size = WideCharToMultiByte(CP_UTF8, 0, value, -1, text, sizeof text, nullptr, nullptr);
    if (size > 0) std::printf("%04x %s: %s\n", language, name, text);
  }
}

// The strings of the version resource under its first translation, then the fixed part.
int PrintVersion(const char* file) {
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeA(file, &ignored);
  if (size == 0) return HostFailed;
  std::string data(size, '\0');
  if (!GetFileVersionInfoA(file, 0, size, data.data())) return HostFailed;
  struct Translation {
    WORD Language, CodePage;
  }* translation = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(data.data(), "\\VarFileInfo\\Translation",
                      reinterpret_cast<void**>(&translation), &length) ||
      length < sizeof *translation)
    return HostFailed;
  UINT translations = length / sizeof *translation;
  for (const char* name : {"FileDescription", "FileVersion", "InternalName", "OriginalFilename",
                           "ProductName", "ProductVersion"}) {
    char path[128];
    std::snprintf(path, sizeof path, "\\StringFileInfo\\%04x%04x\\%s", translation->Language,
                  translation->CodePage, name);
    char* value = nullptr;
    if (VerQueryValueA(data.data(), path, reinterpret_cast<void**>(&value), &length))
      std::printf("%s: %s\n", name, value);
  }
  VS_FIXEDFILEINFO* fixed = nullptr;
  if (!VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length))
    return HostFailed;
  std::printf("Fixed: %d.%d.%d.%d %d.%d.%d.%d\n", HIWORD(fixed->dwFileVersionMS),
              LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
              LOWORD(fixed->dwFileVersionLS), HIWORD(fixed->dwProductVersionMS),
              LOWORD(fixed->dwProductVersionMS), HIWORD(fixed->dwProductVersionLS),
              LOWORD(fixed->dwProductVersionLS));
  for (UINT t = 1; t < translations; ++t) PrintTranslation(file, translation[t].Language,
                                                           translation[t].CodePage);
  return 0;
}

// The manifest resource's bytes, from the file loaded as data only: nothing of it runs.
int PrintManifest(const char* file) {
  HMODULE image =
      LoadLibraryExA(file, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (image == nullptr) return HostFailed;
  HRSRC found = FindResourceA(image, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
  HGLOBAL loaded = found ? LoadResource(image, found) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) return HostFailed;
  std::fwrite(bytes, 1, SizeofResource(image, found), stdout);
  return 0;
}

// The wide command line, so that any letters of it reach the command.
int RunCommandLineIn(const char* variable) {
  std::wstring name(variable, variable + std::strlen(variable));
  DWORD size = GetEnvironmentVariableW(name.c_str(), nullptr, 0);
  if (size == 0) return HostFailed;
  std::wstring line(size, L'\0');
  GetEnvironmentVariableW(name.c_str(), line.data(), size);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process;
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process))
    return HostFailed;
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = HostFailed;
  GetExitCodeProcess(process.hProcess, &code);
  return static_cast<int>(code);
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
  if (options.CodePages[0] != 0 &&
      !(SetConsoleCP(options.CodePages[0]) && SetConsoleOutputCP(options.CodePages[1])))
    return HostFailed;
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
  if (options.CodePages[0] != 0)
    std::fprintf(stderr, "code pages: %u %u\n", GetConsoleCP(), GetConsoleOutputCP());
  return static_cast<int>(code);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fputs(
        "usage: roster_host [--no-stdin] [--no-stdout] [--no-stderr] [--lock FILE] "
        "[--debug LOG [--try-open FILE]] [--code-pages IN OUT] -- PROGRAM [ARGUMENTS...]\n"
        "       roster_host --version-of FILE | --manifest-of FILE | --command-line-in NAME\n",
        stderr);
    return HostFailed;
  }
  if (options.VersionOf) return PrintVersion(options.VersionOf);
  if (options.ManifestOf) return PrintManifest(options.ManifestOf);
  if (options.CommandLineIn) return RunCommandLineIn(options.CommandLineIn);
  return Run(options);
}
