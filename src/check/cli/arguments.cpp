// The command line parsed into a request: the options and operands that each
// command takes, and the first thing that is wrong with them.

#include "check/cli/arguments.h"

#include <string>
#include <vector>

#include "check/cli/messages.h"

namespace check::cli {

using diagnostics::Say;

// Goes through the arguments once, setting flags and gathering operands, and only then judges the
// combination, so an option may stand before or after the operands. Index 0, the program's own
// name, is passed over.
Request Parse(const std::vector<std::string>& arguments) {
  Request line;
  bool options = true;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // After the first -- a leading dash means nothing: in "-- --all" the file is named --all, and
    // a second -- is an operand too.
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
      // With both names typed, the last one stays for FromTableOperands to quote.
      line.FromTableOption = argument;
    } else if (options && argument == "--to-csv") {
      line.ToCsv = true;
    } else if (options && argument == "--replace") {
      line.Replace = true;
    } else if (options && argument == "--all") {
      line.ShowAll = true;
    } else if (options && argument == "--guide") {
      line.Guide = true;
    } else if (options && argument == "--documents") {
      line.Documents = true;
    } else if (options && argument == "--run-roster") {
      line.RunRoster = true;
    } else if (options && argument == "--find-table") {
      line.FindTable = true;
    } else if (options && argument.size() > 1 && argument[0] == '-') {
      // The first unknown option is the one reported. A lone "-" has size 1 and becomes an operand
      // instead.
      if (!line.Wrong) line.Wrong = Say(msg::UnknownOption, argument);
    } else {
      line.Operands.push_back(argument);
    }
  }
  // Returning here exempts --help and --version from the rules below: --help with three operands
  // leaves Wrong empty.
  if (line.Wrong || line.Help || line.Version) return line;
  // One chain, so the first rule broken gives the message. The sum further down counts commands,
  // each flag adding 0 or 1.
  if (line.Guide && (line.Convert || line.FromTable || line.ToCsv || line.Documents ||
                     line.RunRoster || line.FindTable || !line.Operands.empty()))
    line.Wrong = Say(msg::GuideAlone);
  else if (line.RunRoster && (line.Convert || line.FromTable || line.ToCsv || line.FindTable ||
                              !line.Operands.empty()))
    line.Wrong = Say(msg::RunRosterAlone);
  else if (line.FindTable &&
           (line.Convert || line.FromTable || line.ToCsv || !line.Operands.empty()))
    line.Wrong = Say(msg::FindTableAlone);
  else if (line.Convert + line.FromTable + line.ToCsv > 1)
    line.Wrong = Say(msg::OneCommand);
  else if (line.Replace && !line.ToCsv)
    line.Wrong = Say(msg::ReplaceWithToCsv);
  else if (line.FromTable && line.Operands.size() != 2)
    line.Wrong = Say(msg::FromTableOperands, line.FromTableOption);
  else if (line.ToCsv && line.Operands.size() != 2)
    line.Wrong = Say(msg::ToCsvOperands);
  else if (line.Convert && line.Operands.size() != 2)
    line.Wrong = Say(msg::ToCp1251Operands);
  else if (!line.Convert && !line.FromTable && !line.ToCsv && line.Operands.size() > 1)
    line.Wrong = Say(msg::OneFile);
  return line;
}

}  // namespace check::cli
