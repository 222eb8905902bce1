// The converter's command: the source opened and read in large blocks, each block
// converted and handed to the replacement of the target, which a failed write ends
// at once; the target replaced only when the whole text converted. A regular file is
// read once before, to tell whether its text is to be undone.

#include "check/files/converter_command.h"

#include <string>

#include "check/convert/converter_core.h"
#include "check/files/messages.h"
#include "check/files/replace_file.h"
#include "check/files/source_error.h"
#include "platform/checker_system.h"
#include "platform/named_files.h"
#include "platform/platform.h"

namespace check::files {

using diagnostics::Say;

namespace {

constexpr auto BlockSize = static_cast<std::uint32_t>(reference::PieceSize);

// Reads source through the conversion into the replacement, until the end of the
// text, bytes that are no UTF-8 or a failed write; returns the error of a failed read.
int Decode(platform::Handle source, convert::Conversion& conversion, Replacement& target,
           const diagnostics::FindingSink& report) {
  std::string block(BlockSize, '\0');
  std::string converted;
  for (;;) {
    std::uint32_t got = 0;
    int error = platform::ReadBlock(source, block.data(), BlockSize, &got);
    if (error == platform::ErrorBrokenPipe || (error == 0 && got == 0)) break;
    if (error != 0) return error;
    converted.clear();
    convert::ConvertBytes(conversion, block.data(), got, converted, report);
    if (conversion.Broken) return 0;
    WriteReplacement(target, converted);
    if (ReplacementFailed(target)) return 0;
  }
  convert::EndConversion(conversion, report);
  return 0;
}

// Reads a regular file through to tell whether its text is to be undone, then goes
// back to its start; returns the error of a failed read. Anything else is read once,
// as it comes, and converted as it is: a doubled text so converted gives back its
// UTF-8, which the converter then takes.
int ScanSource(platform::Handle source, convert::Conversion& conversion) {
  if (!platform::IsRegularFile(source)) return 0;
  std::string block(BlockSize, '\0');
  convert::UndoScan scan;
  for (;;) {
    std::uint32_t got = 0;
    if (int error = platform::ReadBlock(source, block.data(), BlockSize, &got); error != 0)
      return error;
    if (got == 0) break;
    convert::ScanBytes(scan, block.data(), got);
  }
  conversion.Undo = convert::EndUndoScan(scan);
  return platform::RewindFile(source);
}

// Opens source for reading; a finding about it when it cannot be.
bool OpenSource(const std::string& source, platform::Handle* in,
                const diagnostics::FindingSink& report) {
  int error = platform::OpenNamedFile(source.c_str(), in);
  if (error == 0) return true;
  diagnostics::Finding unreadable = SourceUnreadable(source, error);
  report(unreadable);
  for (const diagnostics::Finding& note : unreadable.Notes) report(note);
  return false;
}

}  // namespace

ConvertResult ConvertToCp1251(const std::string& source, const std::string& target,
                              const FileFindingSink& report) {
  ConvertResult result;
  diagnostics::FindingSink aboutSource = [&](const diagnostics::Finding& finding) {
    if (finding.Kind == diagnostics::Severity::Error) ++result.Errors;
    report(source, finding);
  };
  auto aboutTarget = [&](const Replacement& replacement) {
    for (const diagnostics::Finding& finding : ReplacementFindings(replacement)) {
      ++result.Errors;
      report(target, finding);
    }
    return result;
  };
  // The target first: Windows lets no file be opened for writing while the source,
  // which may be the same file, is open without sharing.
  Replacement replacement;
  if (!BeginReplacement(replacement, target)) return aboutTarget(replacement);
  platform::Handle in = platform::InvalidHandle;
  if (!OpenSource(source, &in, aboutSource)) {
    AbandonReplacement(replacement);
    return aboutTarget(replacement);
  }
  convert::Conversion conversion;
  int readError = 0;
  try {
    readError = ScanSource(in, conversion);
    if (readError == 0) readError = Decode(in, conversion, replacement, aboutSource);
  } catch (...) {  // out of memory: no temporary stays behind
    platform::CloseFile(in);
    AbandonReplacement(replacement);
    throw;
  }
  platform::CloseFile(in);  // before the rename, which Windows refuses on an open file
  if (ReplacementFailed(replacement)) return aboutTarget(replacement);
  if (readError != 0 || result.Errors > 0) {
    AbandonReplacement(replacement);
    if (readError != 0)
      aboutSource(
          diagnostics::FileError(Say(msg::ReadingFailed, platform::SystemMessage(readError))));
    return aboutTarget(replacement);
  }
  if (!CommitReplacement(replacement)) return aboutTarget(replacement);
  result.Written = true;
  result.Undone = conversion.Undo;
  return result;
}

}  // namespace check::files
