// POSIX (Linux) implementation of roster-check's part of the seam: names are bytes,
// which the system takes as they are.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/checker_system.h"
#include "platform/error_number.h"

namespace platform {
namespace {

int LastError() { return ErrorNumber(errno); }

// The standard streams that the process was started without.
bool Missing[3] = {};

int Descriptor(StdStream which) {
  return which == StdStream::Input ? 0 : which == StdStream::Output ? 1 : 2;
}

// The temporary file that an interruption removes: its name, and whether it exists.
// The signals that remove it are held off while either changes, so the handler sees
// both as one.
char TemporaryName[4096];
volatile std::sig_atomic_t TemporaryExists = 0;
constexpr int Interruptions[] = {SIGINT, SIGTERM, SIGHUP};

void RemoveAndEnd(int signal) {
  if (TemporaryExists) unlink(TemporaryName);
  // The handler was reset to the default on entry: the signal, held off until the
  // handler returns, then ends the process as it would have without one.
  raise(signal);
}

sigset_t InterruptionSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : Interruptions) sigaddset(&set, signal);
  return set;
}

// Handlers for the interruptions that the process has not been told to ignore (a
// SIGHUP ignored under nohup stays ignored).
void CatchInterruptions() {
  static bool caught = false;
  if (caught) return;
  caught = true;
  struct sigaction action {};
  action.sa_handler = RemoveAndEnd;
  action.sa_mask = InterruptionSet();
  action.sa_flags = SA_RESETHAND;
  for (int signal : Interruptions) {
    struct sigaction old {};
    if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler != SIG_IGN)
      sigaction(signal, &action, nullptr);
  }
}

// Holds the interruptions off; LetInterruptionsIn puts back what was before.
sigset_t HoldInterruptionsOff() {
  sigset_t set = InterruptionSet(), before;
  sigprocmask(SIG_BLOCK, &set, &before);
  return before;
}

void LetInterruptionsIn(const sigset_t& before) { sigprocmask(SIG_SETMASK, &before, nullptr); }

}  // namespace

void StartChecker() {
  for (int fd = 0; fd < 3; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    Missing[fd] = true;
    int held = open("/dev/null", O_RDWR);  // the lowest free number: this one
    if (held >= 0 && held != fd) {
      dup2(held, fd);
      close(held);
    }
  }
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

// As sh looks a command up: the first executable of that name in PATH's folders,
// an empty entry standing for the current one.
Found FoundByName(const char* name) {
  struct stat self;
  if (stat("/proc/self/exe", &self) != 0) return Found::No;
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  for (;;) {
    std::size_t end = folders.find(':', start);
    std::string folder = folders.substr(start, end - start);
    std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
    struct stat found;
    if (stat(candidate.c_str(), &found) == 0 && S_ISREG(found.st_mode) &&
        access(candidate.c_str(), X_OK) == 0)
      return found.st_dev == self.st_dev && found.st_ino == self.st_ino ? Found::OnPath : Found::No;
    if (end == std::string::npos) return Found::No;
    start = end + 1;
  }
}

std::string FolderPart(const std::string& name) {
  std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? "" : name.substr(0, slash + 1);
}

bool CommandsAreForCmd() { return false; }

bool FileNamesIgnoreCase() { return false; }

int OpenNamedFile(const char* name, Handle* file) { return OpenForReading(name, file); }

bool IsDirectory(const char* name) {
  struct stat info;
  return stat(name, &info) == 0 && S_ISDIR(info.st_mode);
}

int LookAtFile(const char* name, FileFacts* facts) {
  *facts = {};
  struct stat info;
  if (stat(name, &info) != 0) return errno == ENOENT ? 0 : LastError();
  facts->Type = S_ISREG(info.st_mode)                            ? FileType::Regular
                : S_ISDIR(info.st_mode)                          ? FileType::Directory
                : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? FileType::Device
                : S_ISFIFO(info.st_mode)                         ? FileType::Pipe
                                                                 : FileType::Other;
  facts->Names = info.st_nlink;
  return 0;
}

int FollowLinks(const std::string& name, std::string* file) {
  std::string current = name;
  for (int links = 0; links <= 40; ++links) {  // Linux's own limit
    struct stat info;
    if (lstat(current.c_str(), &info) != 0) {
      *file = current;
      return errno == ENOENT ? 0 : LastError();
    }
    if (!S_ISLNK(info.st_mode)) {
      *file = current;
      return 0;
    }
    std::string target(static_cast<std::size_t>(info.st_size) + 1, '\0');
    ssize_t n = readlink(current.c_str(), target.data(), target.size());
    if (n < 0) return LastError();
    target.resize(static_cast<std::size_t>(n));
    current = target.starts_with('/') ? target : FolderPart(current) + target;
  }
  return ErrorNumber(ELOOP);
}

// faccessat with AT_EACCESS asks for the effective user, as open would.
int WriteAccess(const char* name) {
  return faccessat(AT_FDCWD, name, W_OK, AT_EACCESS) == 0 ? 0 : LastError();
}

int CreateTemporary(const char* name, Handle* file) {
  if (std::strlen(name) >= sizeof TemporaryName) return ErrorNumber(ENAMETOOLONG);
  CatchInterruptions();
  sigset_t before = HoldInterruptionsOff();
  int fd;
  do fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
  while (fd < 0 && errno == EINTR);
  int error = fd < 0 ? LastError() : 0;
  if (fd >= 0) {
    std::strcpy(TemporaryName, name);
    TemporaryExists = 1;
    *file = fd;
  }
  LetInterruptionsIn(before);
  return error;
}

// The owner first: changing it clears the set-user-ID and set-group-ID bits, which
// the permissions then put back.
int TakeOwnerAndPermissions(Handle file, const char* like) {
  int fd = static_cast<int>(file);
  struct stat model, made;
  if (like == nullptr) {
    mode_t mask = umask(0);
    umask(mask);
    return fchmod(fd, 0666 & ~mask) == 0 ? 0 : LastError();
  }
  if (stat(like, &model) != 0 || fstat(fd, &made) != 0) return LastError();
  if ((model.st_uid != made.st_uid || model.st_gid != made.st_gid) &&
      fchown(fd, model.st_uid, model.st_gid) != 0)
    return LastError();
  return fchmod(fd, model.st_mode & 07777) == 0 ? 0 : LastError();
}

int CommitFile(Handle file) {
  int fd = static_cast<int>(file);
  int error = fsync(fd) == 0 ? 0 : LastError();
  if (close(fd) != 0 && error == 0 && errno != EINTR) error = LastError();
  return error;
}

// The rename is on the disk once the folder that holds the name is.
int RenameTemporary(const char* from, const char* to) {
  sigset_t before = HoldInterruptionsOff();
  bool renamed = std::rename(from, to) == 0;
  int error = renamed ? 0 : LastError();
  if (renamed) TemporaryExists = 0;
  LetInterruptionsIn(before);
  if (!renamed) return error;
  std::string folder = FolderPart(to);
  int directory = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory >= 0) {
    fsync(directory);
    close(directory);
  }
  return 0;
}

int RemoveTemporary(const char* name) {
  sigset_t before = HoldInterruptionsOff();
  int error = unlink(name) == 0 ? 0 : LastError();
  TemporaryExists = 0;  // gone, or never to be removed by an interruption
  LetInterruptionsIn(before);
  return error;
}

int WriteText(StdStream which, const char* text, std::size_t size) {
  if (StreamMissing(which)) return ErrorInvalidHandle;
  return WriteAll(Descriptor(which), text, static_cast<std::uint32_t>(size));
}

bool StreamMissing(StdStream which) { return Missing[Descriptor(which)]; }

void EndAsPipeClosed(int status) {
  HoldInterruptionsOff();
  if (TemporaryExists) unlink(TemporaryName);
  TemporaryExists = 0;
  std::signal(SIGPIPE, SIG_DFL);
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  sigprocmask(SIG_UNBLOCK, &pipe, nullptr);
  raise(SIGPIPE);
  _exit(status);
}

std::string UserInterfaceLanguage() { return ""; }

bool StartedInAWindowOfItsOwn() { return false; }

bool IsRegularFile(Handle file) {
  struct stat info;
  return fstat(static_cast<int>(file), &info) == 0 && S_ISREG(info.st_mode);
}

int RewindFile(Handle file) {
  return lseek(static_cast<int>(file), 0, SEEK_SET) == 0 ? 0 : LastError();
}

// An unnamed file in the folder for temporary files where the system makes one
// (O_TMPFILE), else a named one that is unlinked at once.
int CreateScratchFile(Handle* file) {
  const char* folder = std::getenv("TMPDIR");
  std::string directory = folder != nullptr && *folder != '\0' ? folder : "/tmp";
  int fd = open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) {
    std::string name = directory + "/roster-check-XXXXXX";
    fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return LastError();
    unlink(name.c_str());
  }
  *file = fd;
  return 0;
}

// The program is bin/NAME under the install's prefix; its documents lie in the
// prefix's share/doc/roster.
std::string DocumentPath(const char* file) {
  std::string bin = FolderPart(ProgramPath());  // "PREFIX/bin/"
  if (bin.empty()) return "";
  return FolderPart(bin.substr(0, bin.size() - 1)) + "share/doc/roster/" + file;
}

int OpenDocument(const char*) { return ErrorNotSupported; }

}  // namespace platform
