// The files of the table commands: the source read whole (a table or a roster is
// small beside the memory there is; the reader itself holds a row at a time), the
// text made in memory, and the target replaced by a new file beside it, renamed
// over it once it is complete and on the disk.

#include "check/csv_files.h"

#include <algorithm>
#include <string>

#include "check/check.h"
#include "check/csv_export.h"
#include "check/csv_import.h"
#include "check/localize.h"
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

// A new file beside target, under a name that nothing else has.
int CreateBeside(const std::string& target, platform::Handle* file, std::string* name) {
  int error = 0;
  for (int attempt = 1; attempt <= 1000; ++attempt) {
    *name = target + ".roster-check-" + std::to_string(attempt) + ".tmp";
    error = platform::CreateNewFile(name->c_str(), target.c_str(), file);
    if (error != platform::ErrorFileExists) return error;
  }
  return error;
}

// Replaces target by bytes, whole or not at all; 0, or the error that left it as it was.
int ReplaceWhole(const std::string& target, const std::string& bytes) {
  platform::Handle out = platform::InvalidHandle;
  std::string temporary;
  if (int error = CreateBeside(target, &out, &temporary); error != 0) return error;
  int error = 0;
  for (std::size_t at = 0; at < bytes.size() && error == 0; at += BlockSize) {
    std::size_t size = std::min<std::size_t>(BlockSize, bytes.size() - at);
    error = platform::WriteAll(out, bytes.data() + at, static_cast<std::uint32_t>(size));
  }
  if (error != 0) {
    platform::CloseFile(out);
  } else {
    error = platform::CommitFile(out);
  }
  if (error == 0) error = platform::RenameOver(temporary.c_str(), target.c_str());
  if (error != 0) platform::RemoveFile(temporary.c_str());
  return error;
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
    report(FileError(Format(Localized("it cannot be read: %s"), {RosterMessage(error)})));
    result.Errors = 1;
    return result;
  }
  std::string made;
  if (!make(bytes, made, result)) return result;
  if (int error = ReplaceWhole(target, made); error != 0) {
    report(FileError(
        Format(Localized("%1$s cannot be written: %2$s"), {target, RosterMessage(error)})));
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
