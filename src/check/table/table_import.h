// A roster kept in a spreadsheet, one student a row, into the text of input.txt: a
// CSV file, an Excel workbook (.xlsx) or an OpenDocument spreadsheet (.ods), told by
// its content, read along one path for every kind. The layout is decided first (its
// header found, the rows above it and the columns that roster does not use skipped),
// then every cell is checked, each problem named by its cell as the spreadsheet shows
// it ("D7", "Лист1!D7"), and the text is made only when there is none. No system in
// sight: the bytes of the table come in, the bytes of input.txt go out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "check/diagnostics/finding.h"
#include "check/diagnostics/finding_queue.h"
#include "check/findings/roster_check.h"
#include "check/table/table_source.h"

namespace check::table {

struct ImportResult {
  std::uint64_t Students = 0;
  std::uint64_t Errors = 0;  // none when roster is made
};

// Makes roster, the text of input.txt in Windows-1251, from the bytes of a table
// file: with a CSV file's line ends, CR LF from a workbook; with any error, roster
// means nothing. The options name the file that it goes into (FileName), and say
// whether a problem that repeats is shown every time (ShowAll).
ImportResult ImportTable(std::string_view table, const findings::CheckOptions& options,
                         std::string& roster, const diagnostics::FindingSink& report);

// The same of a table opened already: the findings go to problems.
ImportResult ImportRows(const TableSource& table, const std::string& lineEnd,
                        const findings::CheckOptions& options, std::string& roster,
                        diagnostics::FindingQueue& problems);

}  // namespace check::table
