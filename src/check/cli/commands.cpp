// roster-check's commands carried out: a check, the converter and the table
// commands, each with its findings and its last line, out of memory included.

#include "check/cli/commands.h"

#include <new>
#include <string>

#include "check/cli/exit_status.h"
#include "check/diagnostics/finding.h"
#include "check/diagnostics/localize.h"
#include "check/files/converter_command.h"
#include "check/files/file_check.h"
#include "check/files/target.h"
#include "platform/checker_system.h"
#include "platform/named_files.h"
#include "support/failure.h"

namespace check::cli {

using diagnostics::Format;
using diagnostics::Localized;
using diagnostics::LocalizedPlural;
using namespace exit_status;

using files::FileIsThere;

// A check that runs out of memory still ends with a last line that says what roster
// will do; the findings it holds back until it has seen what follows them are lost.
int Check(const std::string& file, const findings::CheckOptions& options, TextOutput& out) {
  auto print = [&](const diagnostics::Finding& finding) {
    PrintLine(out, FormatFinding(file, finding));
  };
  try {
    findings::CheckResult result = files::CheckFile(file, options, print);
    PrintLine(out, findings::SummaryLine(file, result));
    return result.Stops ? Unusable : Usable;
  } catch (const std::bad_alloc&) {
    // Only a line of the file longer than the memory there is can take it all.
    const char* message = EOutOfMemory().Message;
    print(diagnostics::FileError(
        Format(Localized("out of memory; roster stops with \"%s\" too"), {message})));
    PrintLine(out, Format(Localized("%1$s: roster stops with \"%2$s\""), {file, message}));
    return Unusable;
  }
}

Outcome Convert(const std::string& source, const std::string& target, TextOutput& out) {
  auto print = [&](const std::string& file, const diagnostics::Finding& finding) {
    PrintLine(out, FormatFinding(file, finding));
  };
  files::ConvertResult result;
  try {
    result = files::ConvertToCp1251(source, target, print);
  } catch (const std::bad_alloc&) {
    print(source, diagnostics::FileError(Localized("out of memory")));
    result = {.Written = false, .Errors = 1};
  }
  if (result.Written)
    PrintLine(out, Format(Localized("%1$s: converted to Windows-1251 in %2$s"), {source, target}));
  else
    PrintLine(out, Format(FileIsThere(target)
                              ? LocalizedPlural("%1$s: not converted, %3$d error; %2$s is left as "
                                                "it was",
                                                "%1$s: not converted, %3$d errors; %2$s is left "
                                                "as it was",
                                                result.Errors)
                              : LocalizedPlural("%1$s: not converted, %3$d error; %2$s is not "
                                                "created",
                                                "%1$s: not converted, %3$d errors; %2$s is not "
                                                "created",
                                                result.Errors),
                          {source, target, result.Errors}));
  return {result.Written ? Usable : Unusable, result.Written};
}

// A table command: its findings on either file, then what it wrote, or why nothing.
Outcome Table(const TableCommand& command, const std::string& from, const std::string& to,
              TextOutput& out) {
  auto print = [&](const std::string& file, const diagnostics::Finding& finding) {
    PrintLine(out, FormatFinding(file, finding));
  };
  files::TableCommandResult result;
  try {
    result = command(print);
  } catch (const std::bad_alloc&) {
    print(from, diagnostics::FileError(Localized("out of memory")));
    result = {.Written = false, .Errors = 1};
  }
  if (result.Written)
    PrintLine(out, Format(LocalizedPlural("%1$s: %2$d student written to %3$s",
                                          "%1$s: %2$d students written to %3$s", result.Students),
                          {from, result.Students, to}));
  else
    PrintLine(out, Format(FileIsThere(to)
                              ? LocalizedPlural("%1$s: nothing written, %2$d error; %3$s is left "
                                                "as it was",
                                                "%1$s: nothing written, %2$d errors; %3$s is left "
                                                "as it was",
                                                result.Errors)
                              : LocalizedPlural("%1$s: nothing written, %2$d error; %3$s is not "
                                                "created",
                                                "%1$s: nothing written, %2$d errors; %3$s is not "
                                                "created",
                                                result.Errors),
                          {from, result.Errors, to}));
  return {result.Written ? Usable : Unusable, result.Written};
}

}  // namespace check::cli
