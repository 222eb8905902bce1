// roster-check --from-table and --to-csv: a table (a CSV file, an .xlsx or an .ods)
// read from its file and made into input.txt, and input.txt made into a CSV table,
// each written into its target whole or not at all, as --to-cp1251 writes
// (replace_file.h). The table made never replaces a file that is there already,
// unless that is asked for: it may be the table that the person keeps.
#pragma once

#include <cstdint>
#include <string>

#include "check/diagnostics/finding.h"
#include "check/files/converter_command.h"
#include "check/findings/roster_check.h"

namespace check::files {

struct TableCommandResult {
  bool Written = false;  // target now holds the new text
  std::uint64_t Students = 0;
  std::uint64_t Errors = 0;
};

// Each command: the findings about either file go to report with the file's name;
// options say whether every problem is shown, however often its kind repeats (their
// FileName is the command's own).
// The table in the file source into target, a roster file. With any problem in the
// table, target is left as it was.
TableCommandResult ImportTableFile(const std::string& source, const std::string& target,
                                   const findings::CheckOptions& options,
                                   const FileFindingSink& report);

// The roster file source into target, a CSV file; a roster that roster-check finds
// an error in is refused, and so is a target that is there already unless replace
// says to replace it. Target is then left as it was.
TableCommandResult ExportCsvFile(const std::string& source, const std::string& target,
                                 const findings::CheckOptions& options, bool replace,
                                 const FileFindingSink& report);

}  // namespace check::files
