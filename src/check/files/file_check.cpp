// Opening the file that roster-check is asked about, and reading it twice in large
// blocks: the check is not bound to roster's 128-byte reads.

#include "check/files/file_check.h"

#include <algorithm>

#include "check/files/hint_place.h"
#include "check/files/meant_notes.h"
#include "check/files/messages.h"
#include "check/findings/messages.h"
#include "check/text/quote.h"
#include "platform/checker_system.h"
#include "platform/named_files.h"
#include "platform/platform.h"

namespace check::files {

using diagnostics::Message;
using diagnostics::Quoted;
using diagnostics::Say;
using findings::CheckResult;
using findings::RosterMessage;

namespace {

// The most of a pipe that is kept for the second reading: some 1.4 million students
// of 45 bytes, far past any school's roster, and a bound on the disk that an endless
// pipe takes (the developer guide says why this much).
constexpr std::uint64_t ScratchLimit = std::uint64_t{64} << 20;
constexpr int ScratchFull = -1;  // no system's number: the limit above, roster-check's own

struct FileSource {
  platform::Handle File = platform::InvalidHandle;
  bool Regular = false;
  platform::Handle Scratch = platform::InvalidHandle;  // the first reading's copy of a pipe
  std::uint64_t Kept = 0;                              // bytes in it
  int ScratchError = 0;
  bool Second = false;  // the second reading has begun
  int Error = 0;        // of the first read that failed
};

// A broken pipe ends the file, as it ends roster's input.
std::size_t ReadFromFile(void* context, char* buffer, std::size_t size) {
  auto& source = *static_cast<FileSource*>(context);
  if (source.Error != 0 || source.ScratchError != 0) return 0;
  platform::Handle file = source.Second && !source.Regular ? source.Scratch : source.File;
  std::uint32_t got = 0;
  auto asked = static_cast<std::uint32_t>(std::min(size, reference::PieceSize));
  int error = platform::ReadBlock(file, buffer, asked, &got);
  if (error != 0) {
    if (error != platform::ErrorBrokenPipe) source.Error = error;
    return 0;
  }
  if (source.Second || source.Regular || got == 0) return got;
  if (source.Kept + got > ScratchLimit) {
    source.ScratchError = ScratchFull;  // no more is read: the first reading ends here
    return 0;
  }
  source.Kept += got;
  source.ScratchError = platform::WriteAll(source.Scratch, buffer, got);
  return got;
}

// Why the second reading cannot be made: in the system's words, or the limit.
Message Refusal(int error) {
  if (error == ScratchFull) return Say(msg::PipeTooLong, ScratchLimit >> 20);
  return Say(findings::msg::NoSecondReading, platform::SystemMessage(error));
}

int Restart(void* context) {
  auto& source = *static_cast<FileSource*>(context);
  if (source.ScratchError != 0) return source.ScratchError;
  source.Second = true;
  source.Error = 0;
  return platform::RewindFile(source.Regular ? source.File : source.Scratch);
}

diagnostics::Finding CannotOpen(const std::string& name, int error) {
  Quoted stop{RosterMessage(error)};
  if (error == platform::ErrorFileNotFound) {
    diagnostics::Finding missing = diagnostics::FileError(Say(msg::NoSuchFile, stop));
    missing.Notes = MeantNotes(name, true);
    return missing;
  }
  if (platform::IsDirectory(name.c_str()))
    return diagnostics::FileError(Say(msg::DirectoryToCheck, stop));
  return diagnostics::FileError(Say(msg::CannotOpen, stop));
}

// roster reads every student, then the close of the file fails.
void StopAtClose(findings::RosterVerdict& verdict, const std::string& message) {
  verdict.Stops = true;
  verdict.StopsAtClose = true;
  verdict.StopMessage = message;
}

CheckResult Stopped(const diagnostics::Finding& finding, const diagnostics::FindingSink& report) {
  CheckResult result;
  report(finding);
  for (const diagnostics::Finding& note : finding.Notes) report(note);
  result.Stops = true;
  result.Errors = 1;
  return result;
}

}  // namespace

CheckResult CheckFile(const std::string& name, findings::CheckOptions options,
                      const diagnostics::FindingSink& report) {
  PlaceHints(options, name);
  FileSource source;
  if (int error = platform::OpenNamedFile(name.c_str(), &source.File); error != 0) {
    CheckResult result = Stopped(CannotOpen(name, error), report);
    result.StopMessage = RosterMessage(error);
    return result;
  }
  source.Regular = platform::IsRegularFile(source.File);
  // A device would give bytes for ever (/dev/zero), or none (NUL), or wait for keys.
  if (!source.Regular && platform::KindOfFile(source.File) == platform::FileKind::Character) {
    platform::CloseFile(source.File);
    CheckResult result = Stopped(diagnostics::FileError(Say(msg::DeviceToCheck)), report);
    result.Unjudged = true;
    return result;
  }
  if (!source.Regular) {
    if (int error = platform::CreateScratchFile(&source.Scratch); error != 0) {
      platform::CloseFile(source.File);
      // roster-check's own failure, which tells nothing of roster's reading.
      CheckResult result = Stopped(
          diagnostics::FileError(Say(msg::NoScratchFile, platform::SystemMessage(error))), report);
      result.Unjudged = true;
      return result;
    }
  }
  findings::CheckSource check{.Bytes = {ReadFromFile, &source},
                              .Restart = Restart,
                              .RestartContext = &source,
                              .Error = &source.Error,
                              .Refusal = Refusal};
  CheckResult result = CheckRoster(check, options, report);
  if (source.Scratch != platform::InvalidHandle) platform::CloseFile(source.Scratch);
  if (int error = platform::CloseFile(source.File); error != 0 && !result.Stops) {
    report(diagnostics::FileError(Say(msg::CloseFailed, Quoted{RosterMessage(error)})));
    ++result.Errors;
    StopAtClose(result, RosterMessage(error));
    bool garbled = result.Misread == findings::Misreading::Letters ||
                   result.Misread == findings::Misreading::Text;
    if (garbled && !result.AsIs.Stops) StopAtClose(result.AsIs, RosterMessage(error));
  }
  return result;
}

}  // namespace check::files
