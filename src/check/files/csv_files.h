// roster-check --from-csv and --to-csv: a table read from its file and made into
// input.txt, and input.txt made into a table, each written into its target whole or
// not at all, as --to-cp1251 writes (replace_file.h).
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
// options say how commands in them are typed and whether every problem is shown,
// however often its kind repeats (their FileName is the command's own).
// The table in the CSV file source into target, a roster file. With any problem in
// the table, target is left as it was.
TableCommandResult ImportCsvFile(const std::string& source, const std::string& target,
                                 const findings::CheckOptions& options,
                                 const FileFindingSink& report);

// The roster file source into target, a CSV file; a roster that roster-check finds
// an error in is refused, and target left as it was.
TableCommandResult ExportCsvFile(const std::string& source, const std::string& target,
                                 const findings::CheckOptions& options,
                                 const FileFindingSink& report);

using TableCommand = TableCommandResult (*)(const std::string& source, const std::string& target,
                                            const findings::CheckOptions& options,
                                            const FileFindingSink& report);

}  // namespace check::files
