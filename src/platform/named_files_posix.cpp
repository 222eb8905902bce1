// POSIX (Linux) implementation of roster-check's files by name (named_files.h):
// names are bytes, which the system takes as they are.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/error_number.h"
#include "platform/named_files.h"

namespace platform {
namespace {

int LastError() { return ErrorNumber(errno); }

// The temporary that an interruption removes, "" while there is none: what the
// handler is given, since the system passes it nothing but the signal. The signals
// that remove it are held off while it changes, so that the handler sees it whole.
char TemporaryName[4096];
constexpr int Interruptions[] = {SIGINT, SIGTERM, SIGHUP};

void RemoveAndEnd(int signal) {
  if (TemporaryName[0] != '\0') unlink(TemporaryName);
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

// Holds the interruptions off; LetInterruptionsIn puts back what was before.
sigset_t HoldInterruptionsOff() {
  sigset_t set = InterruptionSet(), before;
  sigprocmask(SIG_BLOCK, &set, &before);
  return before;
}

void LetInterruptionsIn(const sigset_t& before) { sigprocmask(SIG_SETMASK, &before, nullptr); }

FileType TypeOf(mode_t mode) {
  return S_ISREG(mode)                    ? FileType::Regular
         : S_ISDIR(mode)                  ? FileType::Directory
         : S_ISCHR(mode) || S_ISBLK(mode) ? FileType::Device
         : S_ISFIFO(mode)                 ? FileType::Pipe
                                          : FileType::Other;
}

}  // namespace

int OpenNamedFile(const char* name, Handle* file) { return OpenForReading(name, file); }

bool IsDirectory(const char* name) {
  struct stat info;
  return stat(name, &info) == 0 && S_ISDIR(info.st_mode);
}

std::string FolderPart(const std::string& name) {
  std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? "" : name.substr(0, slash + 1);
}

bool FileNamesIgnoreCase() { return false; }

bool IsDeviceName(const std::string&) { return false; }

int ListFolder(const std::string& folder, std::vector<FolderEntry>* entries) {
  DIR* listing = opendir(folder.empty() ? "." : folder.c_str());
  if (listing == nullptr) return LastError();
  entries->clear();
  int error = 0;
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(listing);
    if (entry == nullptr) {
      error = errno == 0 ? 0 : LastError();
      break;
    }
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    bool isFolder = entry->d_type == DT_DIR;
    struct stat facts {};
    if ((entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) &&
        fstatat(dirfd(listing), entry->d_name, &facts, 0) == 0)
      isFolder = S_ISDIR(facts.st_mode);
    entries->push_back({entry->d_name, isFolder});
  }
  closedir(listing);
  return error;
}

int LookAtFile(const char* name, FileFacts* facts) {
  *facts = {};
  struct stat info;
  if (stat(name, &info) != 0) return errno == ENOENT ? 0 : LastError();
  facts->Type = TypeOf(info.st_mode);
  facts->Id = {.Volume = static_cast<std::uint64_t>(info.st_dev),
               .Index = static_cast<std::uint64_t>(info.st_ino)};
  facts->Names = info.st_nlink;
  facts->Runnable = facts->Type == FileType::Regular && access(name, X_OK) == 0;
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

// Handlers for the interruptions that the process has not been told to ignore (a
// SIGHUP ignored under nohup stays ignored).
void CatchInterruptions() {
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

int CreateTemporary(const char* name, Handle* file) {
  if (std::strlen(name) >= sizeof TemporaryName) return ErrorNumber(ENAMETOOLONG);
  sigset_t before = HoldInterruptionsOff();
  int fd;
  do fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
  while (fd < 0 && errno == EINTR);
  int error = fd < 0 ? LastError() : 0;
  if (fd >= 0) {
    std::strcpy(TemporaryName, name);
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

namespace {

// A rename is on the disk once the folder that holds the name is.
void SyncFolderOf(const char* name) {
  std::string folder = FolderPart(name);
  int directory = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory >= 0) {
    fsync(directory);
    close(directory);
  }
}

}  // namespace

int RenameTemporary(const char* from, const char* to) {
  sigset_t before = HoldInterruptionsOff();
  bool renamed = std::rename(from, to) == 0;
  int error = renamed ? 0 : LastError();
  if (renamed) TemporaryName[0] = '\0';
  LetInterruptionsIn(before);
  if (!renamed) return error;
  SyncFolderOf(to);
  return 0;
}

int RemoveTemporary(const char* name) {
  sigset_t before = HoldInterruptionsOff();
  int error = unlink(name) == 0 ? 0 : LastError();
  TemporaryName[0] = '\0';  // gone, or never to be removed by an interruption
  LetInterruptionsIn(before);
  return error;
}

namespace {

// link() makes the new name only where there is none. A file system without links
// (FAT) refuses it; there the name is looked at before a plain rename, which only a
// file given that very name in between could lose.
int LinkThenUnlink(const char* from, const char* to) {
  if (link(from, to) == 0) return unlink(from) == 0 ? 0 : LastError();
  if (errno != EPERM && errno != EOPNOTSUPP && errno != EXDEV) return LastError();
  struct stat there;
  if (lstat(to, &there) == 0) return ErrorFileExists;
  return std::rename(from, to) == 0 ? 0 : LastError();
}

}  // namespace

// RENAME_NOREPLACE where the file system has it; links where it does not.
int RenameWithoutReplacing(const char* from, const char* to) {
  sigset_t before = HoldInterruptionsOff();
  int error = renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0 ? 0 : LastError();
  if (error != 0 && (errno == EINVAL || errno == ENOSYS)) error = LinkThenUnlink(from, to);
  if (error == 0 && std::strcmp(TemporaryName, from) == 0) TemporaryName[0] = '\0';
  LetInterruptionsIn(before);
  if (error == 0) SyncFolderOf(to);
  return error;
}

void EndAsPipeClosed(int status) {
  HoldInterruptionsOff();
  if (TemporaryName[0] != '\0') unlink(TemporaryName);
  TemporaryName[0] = '\0';
  std::signal(SIGPIPE, SIG_DFL);
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  sigprocmask(SIG_UNBLOCK, &pipe, nullptr);
  raise(SIGPIPE);
  _exit(status);
}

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

}  // namespace platform
