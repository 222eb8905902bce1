// POSIX (Linux) implementation of roster-check's part of the seam: names are bytes,
// which the system takes as they are.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/checker_system.h"
#include "platform/error_number.h"

namespace platform {
namespace {

int LastError() { return errno == EEXIST ? ErrorFileExists : ErrorNumber(errno); }

// The directory that holds a file, as a name to open.
std::string DirectoryOf(const char* name) {
  std::string path = name;
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

int OpenNamedFile(const char* name, Handle* file) { return OpenForReading(name, file); }

bool IsDirectory(const char* name) {
  struct stat info;
  return stat(name, &info) == 0 && S_ISDIR(info.st_mode);
}

int CreateNewFile(const char* name, const char* like, Handle* file) {
  struct stat model;
  bool modelled = stat(like, &model) == 0;
  int fd;
  do fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return LastError();
  // The model's permissions whatever the umask: the new file takes the old one's place.
  if (modelled) fchmod(fd, model.st_mode & 07777);
  *file = fd;
  return 0;
}

int CommitFile(Handle file) {
  int fd = static_cast<int>(file);
  int error = fsync(fd) == 0 ? 0 : LastError();
  if (close(fd) != 0 && error == 0) error = LastError();
  return error;
}

// The rename is on the disk once the directory that holds the name is.
int RenameOver(const char* from, const char* to) {
  if (std::rename(from, to) != 0) return LastError();
  int directory = open(DirectoryOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory >= 0) {
    fsync(directory);
    close(directory);
  }
  return 0;
}

int RemoveFile(const char* name) { return unlink(name) == 0 ? 0 : LastError(); }

int WriteText(StdStream which, const char* text, std::size_t size) {
  Handle stream = StandardHandle(which);
  if (stream == InvalidHandle) return ErrorWriteFault;
  return WriteAll(stream, text, static_cast<std::uint32_t>(size));
}

std::string UserInterfaceLanguage() { return ""; }

bool OwnsItsConsole() { return false; }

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
  std::string path(4096, '\0');
  ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) == path.size()) return "";
  path.resize(static_cast<std::size_t>(length));
  std::string bin = DirectoryOf(path.c_str());
  return DirectoryOf(bin.c_str()) + "/share/doc/roster/" + file;
}

int OpenDocument(const char*) { return ErrorNotSupported; }

}  // namespace platform
