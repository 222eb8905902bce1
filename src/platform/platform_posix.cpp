// POSIX (Linux) implementation of roster's seam (platform.h). Like every file of
// src/platform/, and no file outside it, it includes system headers and reads errno;
// error_number_posix.cpp puts errno into the program's numbering.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/error_number.h"
#include "platform/file_name.h"
#include "platform/platform.h"

extern "C" char __executable_start;  // set by the linker: where the executable is loaded

namespace platform {
namespace {

int Descriptor(Handle file) { return static_cast<int>(file); }

}  // namespace

void StartProcess() {
  // A pipe nobody reads and a file-size limit come back as EPIPE and EFBIG.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

void SetConsoleCodePages(unsigned) {}

int OpenForReading(const char* name, Handle* file) {
  int fd;
  do fd = open(name, O_RDONLY | O_CLOEXEC | O_NOCTTY);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return ErrorNumber(errno);
  struct stat info;
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    close(fd);  // a directory opens here but not on Windows: deny it alike
    return ErrorAccessDenied;
  }
  *file = fd;
  return 0;
}

int ReadBlock(Handle file, void* buffer, std::uint32_t size, std::uint32_t* got) {
  ssize_t n;
  do n = read(Descriptor(file), buffer, size);
  while (n < 0 && errno == EINTR);
  *got = n > 0 ? static_cast<std::uint32_t>(n) : 0;
  return n < 0 ? ErrorNumber(errno) : 0;
}

namespace {

// What is left of a write after its first call: a short count, an interrupted
// call or a failure. done is what that first call answered.
int WriteOn(int fd, const char* next, std::uint32_t size, ssize_t done) {
  for (ssize_t n = done;; n = write(fd, next, size)) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ErrorNumber(errno);
    if (n == 0) return ErrorWriteFault;  // no progress: never loop for ever
    next += n;
    size -= static_cast<std::uint32_t>(n);
    if (size == 0) return 0;
  }
}

}  // namespace

// Nearly every write goes whole at its first call.
int WriteAll(Handle file, const void* bytes, std::uint32_t size) {
  if (size == 0) return 0;
  auto* next = static_cast<const char*>(bytes);
  ssize_t n = write(Descriptor(file), next, size);
  if (__builtin_expect(n == static_cast<ssize_t>(size), 1)) return 0;
  return WriteOn(Descriptor(file), next, size, n);
}

int CloseFile(Handle file) { return close(Descriptor(file)) == 0 ? 0 : ErrorNumber(errno); }

Handle StandardHandle(StdStream which) {
  int fd = which == StdStream::Input ? 0 : which == StdStream::Output ? 1 : 2;
  return fcntl(fd, F_GETFD) == -1 ? InvalidHandle : fd;
}

FileKind KindOfFile(Handle file) {
  struct stat info;
  if (fstat(Descriptor(file), &info) != 0) return FileKind::Unknown;
  return S_ISCHR(info.st_mode) ? FileKind::Character : FileKind::Other;
}

void OfferFailureToSystem() {}

void ConvertToOem(char*) {}

std::uintptr_t ModuleOffset(const void* address) {
  return reinterpret_cast<std::uintptr_t>(address) -
         reinterpret_cast<std::uintptr_t>(&__executable_start);
}

void ModuleFileName(const void*, char* name, std::size_t size) {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  path[n > 0 ? n : 0] = '\0';
  CopyFileName(path, '/', name, size);
}

// A region that is a whole number of huge pages starts on a huge-page boundary and
// asks for huge pages: a large roster then costs the system one page fault per
// 2 MiB instead of one per 4 KiB. Where there are none the hint does nothing.
void* TakeMemory(std::size_t size) {
  constexpr std::size_t HugePage = std::size_t{2} << 20;
  bool huge = size % HugePage == 0;
  std::size_t span = huge ? size + HugePage : size;
  void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  if (!huge) return mapped;
  auto* start = static_cast<char*>(mapped);
  auto* aligned = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(start) + HugePage - 1) &
                                          ~(HugePage - 1));
  if (aligned != start) munmap(start, static_cast<std::size_t>(aligned - start));
  std::size_t after = static_cast<std::size_t>(start + span - (aligned + size));
  if (after > 0) munmap(aligned + size, after);
  madvise(aligned, size, MADV_HUGEPAGE);
  return aligned;
}

void GiveBackMemory(void* block, std::size_t size) { munmap(block, size); }

void ExitProcess(int code) { std::exit(code); }

}  // namespace platform
