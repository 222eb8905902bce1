// The command line parsed into a request: the options and operands that each
// command takes, and the first thing that is wrong with them.

#include "check/cli/arguments.h"

#include <string>
#include <vector>

#include "check/diagnostics/localize.h"

namespace check::cli {

using diagnostics::Format;
using diagnostics::Localized;

Request Parse(const std::vector<std::string>& arguments) {
  Request line;
  bool options = true;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (options && argument == "--") {
      options = false;
    } else if (options && argument == "--help") {
      line.Help = true;
    } else if (options && argument == "--version") {
      line.Version = true;
    } else if (options && argument == "--to-cp1251") {
      line.Convert = true;
    } else if (options && (argument == "--from-table" || argument == "--from-csv")) {
      line.FromTable = true;
      line.FromTableOption = argument;
    } else if (options && argument == "--to-csv") {
      line.ToCsv = true;
    } else if (options && argument == "--replace") {
      line.Replace = true;
    } else if (options && argument == "--all") {
      line.ShowAll = true;
    } else if (options && argument == "--guide") {
      line.Guide = true;
    } else if (options && argument.size() > 1 && argument[0] == '-') {
      if (line.Wrong.empty()) line.Wrong = Format(Localized("unknown option '%s'"), {argument});
    } else {
      line.Operands.push_back(argument);
    }
  }
  if (!line.Wrong.empty() || line.Help || line.Version) return line;
  if (line.Guide && (line.Convert || line.FromTable || line.ToCsv || !line.Operands.empty()))
    line.Wrong = Localized("--guide takes nothing else");
  else if (line.Convert + line.FromTable + line.ToCsv > 1)
    line.Wrong = Localized("one of --to-cp1251, --from-table and --to-csv at a time");
  else if (line.Replace && !line.ToCsv)
    line.Wrong = Localized("--replace goes with --to-csv alone");
  else if (line.FromTable && line.Operands.size() != 2)
    line.Wrong = Format(Localized("%s takes a TABLE and a TARGET"), {line.FromTableOption});
  else if (line.ToCsv && line.Operands.size() != 2)
    line.Wrong = Localized("--to-csv takes a SOURCE and a TABLE");
  else if (line.Convert && line.Operands.size() != 2)
    line.Wrong = Localized("--to-cp1251 takes a SOURCE and a TARGET");
  else if (!line.Convert && !line.FromTable && !line.ToCsv && line.Operands.size() > 1)
    line.Wrong = Localized("one FILE at most");
  return line;
}

}  // namespace check::cli
