// Opening the file that roster-check is asked about, and reading it twice in large
// blocks: the check is not bound to roster's 128-byte reads.

#include "check/file_check.h"

#include <algorithm>

#include "check/localize.h"
#include "platform/checker_system.h"
#include "platform/platform.h"

namespace {

struct FileSource {
  platform::Handle File = platform::InvalidHandle;
  bool Regular = false;
  platform::Handle Scratch = platform::InvalidHandle;  // the first reading's copy of a pipe
  int ScratchError = 0;
  bool Second = false;      // the second reading has begun
  std::uint64_t Total = 0;  // the bytes that the first reading got
  std::uint64_t Given = 0;  // of those, the ones that the second reading gave
  int FirstError = 0;       // of the read that ended the first reading
  int Error = 0;            // set when the second reading comes to that read, or fails
};

int ReadSome(platform::Handle file, char* buffer, std::size_t size, std::uint32_t* got) {
  auto asked = static_cast<std::uint32_t>(std::min(size, reference::PieceSize));
  int error = platform::ReadBlock(file, buffer, asked, got);
  if (error == platform::ErrorBrokenPipe) {  // the end of the file, as it ends roster's input
    *got = 0;
    return 0;
  }
  return error;
}

std::size_t ReadFirst(FileSource& source, char* buffer, std::size_t size) {
  std::uint32_t got = 0;
  if (source.FirstError != 0 || source.ScratchError != 0) return 0;
  if (int error = ReadSome(source.File, buffer, size, &got); error != 0) {
    source.FirstError = error;
    return 0;
  }
  if (!source.Regular && got > 0)
    source.ScratchError = platform::WriteAll(source.Scratch, buffer, got);
  source.Total += got;
  return got;
}

// The same bytes once more, and the failed read where the first reading met it.
std::size_t ReadSecond(FileSource& source, char* buffer, std::size_t size) {
  if (source.Error != 0) return 0;
  std::uint64_t left = source.Total - source.Given;
  if (left == 0) {
    source.Error = source.FirstError;
    return 0;
  }
  std::uint32_t got = 0;
  platform::Handle file = source.Regular ? source.File : source.Scratch;
  if (int error = ReadSome(file, buffer, std::min<std::uint64_t>(size, left), &got); error != 0) {
    source.Error = error;
    return 0;
  }
  if (got == 0) source.Error = source.FirstError;  // the file is shorter now
  source.Given += got;
  return got;
}

std::size_t ReadFromFile(void* context, char* buffer, std::size_t size) {
  auto& source = *static_cast<FileSource*>(context);
  return source.Second ? ReadSecond(source, buffer, size) : ReadFirst(source, buffer, size);
}

int Restart(void* context) {
  auto& source = *static_cast<FileSource*>(context);
  if (source.ScratchError != 0) return source.ScratchError;
  source.Second = true;
  return platform::RewindFile(source.Regular ? source.File : source.Scratch);
}

std::string CannotOpen(const std::string& name, int error) {
  const char* message = error == platform::ErrorFileNotFound
                            ? Localized("there is no such file; roster stops with \"%s\"")
                        : platform::IsDirectory(name.c_str())
                            ? Localized("it is a directory, not a file; roster stops with \"%s\"")
                            : Localized("it cannot be opened; roster stops with \"%s\"");
  return Format(message, {RosterMessage(error)});
}

CheckResult Stopped(const std::string& message, const FindingSink& report) {
  CheckResult result;
  report(FileError(message));
  result.Stops = true;
  result.Errors = 1;
  result.StopMessage = message;
  return result;
}

}  // namespace

CheckResult CheckFile(const std::string& name, CheckOptions options, const FindingSink& report) {
  options.FileName = name;
  FileSource source;
  if (int error = platform::OpenNamedFile(name.c_str(), &source.File); error != 0) {
    CheckResult result = Stopped(CannotOpen(name, error), report);
    result.StopMessage = RosterMessage(error);
    return result;
  }
  source.Regular = platform::IsRegularFile(source.File);
  if (!source.Regular) {
    if (int error = platform::CreateScratchFile(&source.Scratch); error != 0) {
      platform::CloseFile(source.File);
      return Stopped(Format(Localized("it cannot be read a second time, and no scratch file can "
                                      "be made to keep its bytes: %s"),
                            {RosterMessage(error)}),
                     report);
    }
  }
  CheckSource check{.Bytes = {ReadFromFile, &source},
                    .Restart = Restart,
                    .RestartContext = &source,
                    .Error = &source.Error};
  CheckResult result = CheckRoster(check, options, report);
  if (source.Scratch != platform::InvalidHandle) platform::CloseFile(source.Scratch);
  if (int error = platform::CloseFile(source.File); error != 0 && !result.Stops) {
    report(FileError(Format(Localized("closing the file failed; roster stops with \"%s\""),
                            {RosterMessage(error)})));
    result.Stops = true;
    ++result.Errors;
    result.Students = 0;
    result.StopMessage = RosterMessage(error);
    result.FailedStudent = 0;
  }
  return result;
}
