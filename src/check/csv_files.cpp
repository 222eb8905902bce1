// The files of the table commands: the source read whole (a table or a roster is
// small beside the memory there is; the reader itself holds a row at a time), the
// text made in memory, and the target replaced whole or not at all (replace_file.h).

#include "check/csv_files.h"

#include <string>
#include <string_view>

#include "check/check.h"
#include "check/csv_export.h"
#include "check/csv_import.h"
#include "check/localize.h"
#include "check/replace_file.h"
#include "platform/checker_system.h"
#include "platform/platform.h"

namespace {

constexpr std::uint32_t BlockSize = std::uint32_t{64} << 10;

// The whole file; 0, or the error of the open or a read.
int ReadWhole(const std::string& name, std::string& bytes) {
  platform::Handle file = platform::InvalidHandle;
  if (int error = platform::OpenNamedFile(name.c_str(), &file); error != 0) return error;
  std::string block(BlockSize, '\0');
  int error = 0;
  for (;;) {
    std::uint32_t got = 0;
    error = platform::ReadBlock(file, block.data(), BlockSize, &got);
    if (error == platform::ErrorBrokenPipe) error = 0;
    if (error != 0 || got == 0) break;
    bytes.append(block.data(), got);
  }
  platform::CloseFile(file);
  return error;
}

// Replaces target by bytes, whole or not at all (replace_file.h); false, with the
// replacement's fault set, when target is left as it was.
bool ReplaceWhole(Replacement& replacement, const std::string& target, const std::string& bytes) {
  if (!BeginReplacement(replacement, target)) return false;
  try {
    for (std::size_t at = 0; at < bytes.size() && !ReplacementFailed(replacement); at += BlockSize)
      WriteReplacement(replacement, std::string_view(bytes).substr(at, BlockSize));
  } catch (...) {  // out of memory: no temporary stays behind
    AbandonReplacement(replacement);
    throw;
  }
  return CommitReplacement(replacement);
}

// Reads source, makes the new text, and writes it into target when make says so.
// Target is never source: a table and a roster are not one file.
template <typename Make>
TableCommandResult Run(const std::string& source, const std::string& target,
                       const FindingSink& report, Make make) {
  TableCommandResult result;
  if (source == target) {
    report(
        FileError(Localized("the new file would replace the one that it is made from; name "
                            "another target")));
    result.Errors = 1;
    return result;
  }
  std::string bytes;
  if (int error = ReadWhole(source, bytes); error != 0) {
    report(FileError(Format(Localized("it cannot be read: %s"), {platform::SystemMessage(error)})));
    result.Errors = 1;
    return result;
  }
  std::string made;
  if (!make(bytes, made, result)) return result;
  Replacement replacement;
  if (!ReplaceWhole(replacement, target, made)) {
    report(FileError(Format(Localized("%1$s: %2$s"), {target, ReplacementFaultText(replacement)})));
    ++result.Errors;
    return result;
  }
  result.Written = true;
  return result;
}

}  // namespace

TableCommandResult ImportCsvFile(const std::string& source, const std::string& target, bool showAll,
                                 const FindingSink& report) {
  return Run(source, target, report,
             [&](const std::string& table, std::string& roster, TableCommandResult& result) {
               ImportResult imported =
                   ImportTable(table, {.FileName = target, .ShowAll = showAll}, roster, report);
               result.Students = imported.Students;
               result.Errors = imported.Errors;
               return imported.Errors == 0;
             });
}

TableCommandResult ExportCsvFile(const std::string& source, const std::string& target, bool showAll,
                                 const FindingSink& report) {
  return Run(source, target, report,
             [&](const std::string& roster, std::string& table, TableCommandResult& result) {
               ExportResult exported =
                   ExportRoster(roster, {.FileName = source, .ShowAll = showAll}, table, report);
               result.Students = exported.Students;
               result.Errors = exported.Errors;
               return !exported.Refused;
             });
}
