// A roster kept in a spreadsheet, one student a row, into the text of input.txt:
// every cell checked first, each problem named by its cell as the spreadsheet shows
// it ("D7"), and the text made only when there is none. No system in sight: the
// bytes of the table come in, the bytes of input.txt go out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "check/diagnostics/finding.h"
#include "check/findings/roster_check.h"

namespace check::table {

struct ImportResult {
  std::uint64_t Students = 0;
  std::uint64_t Errors = 0;  // none when roster is made
};

// Makes roster, the text of input.txt in Windows-1251 with the table's line ends,
// from the bytes of a CSV file; with any error, roster means nothing. The options
// name the file that it goes into (FileName), and say whether a problem that
// repeats is shown every time (ShowAll).
ImportResult ImportTable(std::string_view table, const findings::CheckOptions& options,
                         std::string& roster, const diagnostics::FindingSink& report);

}  // namespace check::table
