// roster-check's command line parsed into a request: what it asks for, and what
// is wrong with it, when anything is.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "check/diagnostics/message.h"

namespace check::cli {

// What the command line asks for.
struct Request {
  bool Help = false;
  bool Version = false;
  bool Convert = false;
  bool FromTable = false, ToCsv = false;  // the table commands
  std::string FromTableOption{};          // as typed: --from-table, or --from-csv
  bool Replace = false;                   // --to-csv may replace a file that is there
  bool ShowAll = false;
  bool Guide = false;
  // The Start menu's: work in the user's Documents folder; run roster after the check;
  // check the table there that input.txt is to be made from.
  bool Documents = false, RunRoster = false, FindTable = false;
  std::vector<std::string> Operands;
  std::optional<diagnostics::Message> Wrong{};  // what is wrong with it, when anything is
};

// The program's arguments, the program's own name first.
Request Parse(const std::vector<std::string>& arguments);

}  // namespace check::cli
