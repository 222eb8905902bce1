// Opening the file that roster-check is asked about, and reading it in large
// blocks: the check is not bound to roster's 128-byte reads.

#include "check/file_check.h"

#include "platform/checker_system.h"
#include "platform/platform.h"

namespace {

constexpr std::uint32_t BlockSize = std::uint32_t{64} << 10;

struct FileSource {
  platform::Handle File;
  int Error = 0;  // of the first read that failed
};

// A broken pipe ends the file, as it ends roster's input.
std::size_t ReadFromFile(void* context, char* buffer, std::size_t size) {
  auto& source = *static_cast<FileSource*>(context);
  if (source.Error != 0) return 0;
  std::uint32_t got = 0;
  std::uint32_t asked = size < BlockSize ? static_cast<std::uint32_t>(size) : BlockSize;
  int error = platform::ReadBlock(source.File, buffer, asked, &got);
  if (error != 0 && error != platform::ErrorBrokenPipe) source.Error = error;
  return error != 0 ? 0 : got;
}

Finding FileError(std::string text) { return {Severity::Error, false, {}, std::move(text)}; }

std::string CannotOpen(const std::string& name, int error) {
  std::string what = error == platform::ErrorFileNotFound  ? "there is no such file"
                     : platform::IsDirectory(name.c_str()) ? "it is a directory, not a file"
                                                           : "it cannot be opened";
  return what + "; roster stops with \"" + RosterMessage(error) + "\"";
}

}  // namespace

CheckResult CheckFile(const std::string& name, const FindingSink& report) {
  CheckResult result;
  FileSource source{platform::InvalidHandle};
  if (int error = platform::OpenNamedFile(name.c_str(), &source.File); error != 0) {
    report(FileError(CannotOpen(name, error)));
    result.Stops = true;
    result.Errors = 1;
    return result;
  }
  result = CheckRoster({ReadFromFile, &source}, &source.Error, name, report);
  if (int error = platform::CloseFile(source.File); error != 0 && !result.Stops) {
    report(
        FileError("closing the file failed; roster stops with \"" + RosterMessage(error) + "\""));
    result.Stops = true;
    ++result.Errors;
    result.Students = 0;
  }
  return result;
}
