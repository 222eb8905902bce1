// The files of the table commands: the target checked first, that it may be replaced,
// then the source read whole (a table or a roster is small beside the memory there
// is; the CSV reader itself holds a row at a time), the text made in memory, and the
// target replaced whole or not at all (replace_file.h).

#include "check/files/table_files.h"

#include <string>
#include <string_view>

#include "check/files/hint_place.h"
#include "check/files/messages.h"
#include "check/files/own_source.h"
#include "check/files/replace_file.h"
#include "check/files/source_error.h"
#include "check/files/target.h"
#include "check/files/whole_file.h"
#include "check/findings/roster_check.h"
#include "check/table/csv_export.h"
#include "check/table/table_import.h"
#include "platform/checker_system.h"
#include "platform/named_files.h"
#include "platform/platform.h"

namespace check::files {

using diagnostics::Message;
using diagnostics::Say;

namespace {

constexpr std::uint32_t BlockSize = std::uint32_t{64} << 10;

// Reads source, makes the new text with make, and puts it in target's place when
// make says so; a file that is there already only when replace says so (a target that
// may not be replaced at all is refused first, for what it is). Target is never
// source, whatever the names: a table and a roster are not one file.
template <typename Make>
TableCommandResult Run(const std::string& source, const std::string& target, bool replace,
                       const FileFindingSink& report, Make make) {
  TableCommandResult result;
  auto fail = [&](const std::string& file, Message text) {
    report(file, diagnostics::FileError(std::move(text)));
    ++result.Errors;
    return result;
  };
  auto failed = [&](const Replacement& replacement) {
    for (const diagnostics::Finding& finding : ReplacementFindings(replacement)) {
      report(target, finding);
      ++result.Errors;
    }
    return result;
  };
  if (IsOwnSource(source, target)) return fail(target, Say(msg::TargetIsSource));
  Replacement replacement;
  if (!BeginReplacement(replacement, target)) return failed(replacement);
  // A target that could be replaced, and is there: a file that the person may keep.
  if (!replace && FileIsThere(target)) {
    AbandonReplacement(replacement);
    return fail(target, Say(msg::TargetIsThere));
  }
  std::string bytes, made;
  int error = 0;
  bool right = false;
  try {
    error = ReadWholeFile(source, bytes);
    right = error == 0 && make(bytes, made, result);
  } catch (...) {  // out of memory: no temporary stays behind
    AbandonReplacement(replacement);
    throw;
  }
  if (!right) {
    AbandonReplacement(replacement);
    if (error != 0) {
      diagnostics::Finding unreadable = SourceUnreadable(source, error);
      report(source, unreadable);
      for (const diagnostics::Finding& note : unreadable.Notes) report(source, note);
      ++result.Errors;
    }
    return failed(replacement);
  }
  // In pieces, so that the new text is not copied whole on its way.
  for (std::size_t at = 0; at < made.size() && !ReplacementFailed(replacement); at += BlockSize)
    WriteReplacement(replacement, std::string_view(made).substr(at, BlockSize));
  if (ReplacementFailed(replacement) || !CommitReplacement(replacement)) return failed(replacement);
  result.Written = true;
  return result;
}

}  // namespace

TableCommandResult ImportTableFile(const std::string& source, const std::string& target,
                                   const findings::CheckOptions& options,
                                   const FileFindingSink& report) {
  return Run(source, target, true, report,
             [&](const std::string& table, std::string& roster, TableCommandResult& result) {
               findings::CheckOptions made = options;
               made.FileName = target;
               table::ImportResult imported = table::ImportTable(
                   table, made, roster,
                   [&](const diagnostics::Finding& finding) { report(source, finding); });
               result.Students = imported.Students;
               result.Errors = imported.Errors;
               return imported.Errors == 0;
             });
}

TableCommandResult ExportCsvFile(const std::string& source, const std::string& target,
                                 const findings::CheckOptions& options, bool replace,
                                 const FileFindingSink& report) {
  return Run(source, target, replace, report,
             [&](const std::string& roster, std::string& table, TableCommandResult& result) {
               findings::CheckOptions checked = options;
               PlaceHints(checked, source);
               table::ExportResult exported = table::ExportRoster(
                   roster, checked, table,
                   [&](const diagnostics::Finding& finding) { report(source, finding); });
               result.Students = exported.Students;
               result.Errors = exported.Errors;
               return !exported.Refused;
             });
}

}  // namespace check::files
