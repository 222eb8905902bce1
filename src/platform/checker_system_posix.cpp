// POSIX (Linux) implementation of roster-check's part of the seam: names are bytes,
// which the system takes as they are.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/checker_system.h"
#include "platform/error_number.h"

namespace platform {

MissingStreams StartChecker() {
  bool missing[3] = {};
  for (int fd = 0; fd < 3; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    missing[fd] = true;
    int held = open("/dev/null", O_RDWR);  // the lowest free number: this one
    if (held >= 0 && held != fd) {
      dup2(held, fd);
      close(held);
    }
  }
  return {.Input = missing[0], .Output = missing[1], .Error = missing[2]};
}

// The C library's messages follow LANGUAGE whenever the messages' locale is not
// the C one. C.UTF-8, which current C libraries have built in or installed, gives
// them in UTF-8 whatever locales are installed; where it is missing they stay
// English.
void UseLanguageForSystemMessages(std::string_view language) {
  if (language.empty()) return;  // the C locale of a program that sets none: English
  setenv("LANGUAGE", std::string(language).c_str(), 1);
  std::setlocale(LC_MESSAGES, "C.UTF-8");
  std::setlocale(LC_CTYPE, "C.UTF-8");
}

std::string SystemMessage(int error) { return std::strerror(SystemErrorNumber(error)); }

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

std::string ProgramPath() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path);
  return n > 0 && n < static_cast<ssize_t>(sizeof path) ? std::string(path, n) : "";
}

bool EnvironmentVariable(const char* name, std::string* value) {
  const char* found = std::getenv(name);
  if (found == nullptr) return false;
  *value = found;
  return true;
}

bool CommandsAreForCmd() { return false; }

std::string ParentProgramName() { return ""; }

int DocumentsFolder(std::string*) { return ErrorNotSupported; }

std::vector<std::string> ProgramFilesFolders() { return {}; }

int ChangeFolder(const std::string& folder) {
  return chdir(folder.c_str()) == 0 ? 0 : ErrorNumber(errno);
}

int RunProgram(const std::string& program, int* exitCode) {
  char* arguments[] = {const_cast<char*>(program.c_str()), nullptr};
  pid_t child;
  if (int error = posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ);
      error != 0)
    return ErrorNumber(error);
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return ErrorNumber(errno);
  *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return 0;
}

int WriteText(StdStream which, const char* text, std::size_t size) {
  int fd = which == StdStream::Input ? 0 : which == StdStream::Output ? 1 : 2;
  return WriteAll(fd, text, static_cast<std::uint32_t>(size));
}

std::string UserInterfaceLanguage() { return ""; }

ConsoleFacts LookAtConsole() { return {}; }

// A byte at a time, so that nothing after the line end is taken from the input.
int ReadAnswer(std::string* line, bool* ended) {
  line->clear();
  *ended = false;
  for (;;) {
    char byte;
    ssize_t got = read(0, &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return ErrorNumber(errno);
    if (got == 0) {
      *ended = true;
      return 0;
    }
    if (byte == '\n') break;
    line->push_back(byte);
  }
  if (!line->empty() && line->back() == '\r') line->pop_back();
  return 0;
}

int OpenDocument(const char*) { return ErrorNotSupported; }

}  // namespace platform
