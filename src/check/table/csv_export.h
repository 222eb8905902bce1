// input.txt into a table that a spreadsheet opens by a double click: UTF-8 with a
// byte-order mark (Excel on a Russian Windows then shows the Cyrillic letters), ";"
// between cells (its separator there), a header row in the user's language, then
// one row a student: surname, first name, patronymic, course, group, five grades.
// The table holds what roster-check sees: a file in UTF-8 or UTF-16 as it reads once
// converted. No system in sight: the bytes of input.txt come in, the table's go out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "check/diagnostics/finding.h"
#include "check/findings/roster_check.h"

namespace check::table {

struct ExportResult {
  bool Refused = false;  // roster-check finds an error in the file: no table is made
  std::uint64_t Students = 0;
  std::uint64_t Errors = 0;
  std::uint64_t Warnings = 0;
};

// Makes table from the bytes of a roster file, after roster-check's findings on it
// with these options (the file's name, whether to show every finding), which go to
// report. Each row holds the names where roster reads them and the numbers as they
// are written, so that the table reads back into the same file; where it would not,
// a warning says what --from-table would refuse, or the first line that it would
// make otherwise, among the check's findings in the order of the lines.
ExportResult ExportRoster(std::string_view roster, const findings::CheckOptions& options,
                          std::string& table, const diagnostics::FindingSink& report);

}  // namespace check::table
