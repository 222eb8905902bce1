// roster-check's commands carried out: a check, the converter and the table
// commands, each with its findings and its last line, out of memory included.

#include "check/cli/commands.h"

#include <new>
#include <string>

#include "check/cli/exit_status.h"
#include "check/cli/messages.h"
#include "check/cli/render.h"
#include "check/diagnostics/finding.h"
#include "check/files/converter_command.h"
#include "check/files/file_check.h"
#include "check/files/target.h"
#include "platform/checker_system.h"
#include "platform/named_files.h"
#include "support/failure.h"

namespace check::cli {

using diagnostics::Quoted;
using diagnostics::Say;
using namespace exit_status;

using files::FileIsThere;

namespace {

// The commands that a finding suggests, in its message, the messages it gives in
// turn and its notes.
void CollectSuggested(const diagnostics::Message& message,
                      std::vector<diagnostics::Suggestion>& into) {
  for (const diagnostics::Argument& argument : message.Arguments) {
    if (argument.Kind == diagnostics::ArgumentKind::Command) into.push_back(argument.Command);
    if (argument.Said) CollectSuggested(*argument.Said, into);
  }
}

void CollectSuggested(const diagnostics::Finding& finding,
                      std::vector<diagnostics::Suggestion>& into) {
  CollectSuggested(finding.Text, into);
  for (const diagnostics::Finding& note : finding.Notes) CollectSuggested(note, into);
}

}  // namespace

int Check(const std::string& file, const findings::CheckOptions& options,
          const text::CommandStyle& style, TextOutput& out) {
  return CheckAndSee(file, options, style, out).Status;
}

// A check that runs out of memory still ends with a last line that says what roster
// will do; the findings it holds back until it has seen what follows them are lost.
Seen CheckAndSee(const std::string& file, const findings::CheckOptions& options,
                 const text::CommandStyle& style, TextOutput& out) {
  Seen seen;
  auto print = [&](const diagnostics::Finding& finding) {
    CollectSuggested(finding, seen.Suggested);
    PrintLine(out, RenderedLine(file, finding, style));
  };
  try {
    findings::CheckResult result = files::CheckFile(file, options, print);
    PrintLine(out, Rendered(findings::Summary(file, result), style));
    seen.Status = findings::RosterReadsIt(result) ? Usable : Unusable;
    seen.Clean = findings::RosterReadsIt(result) && result.Errors == 0 && seen.Suggested.empty();
  } catch (const std::bad_alloc&) {
    // Only a line of the file longer than the memory there is can take it all.
    Quoted message{EOutOfMemory().Message};
    print(diagnostics::FileError(Say(msg::OutOfMemoryStops, message)));
    PrintLine(out, Rendered(Say(msg::StopsForMemory, file, message), style));
    seen.Status = Unusable;
  }
  return seen;
}

namespace {

// roster's file beside this program's: roster.exe beside roster-check.exe.
std::string RosterBesideThis() {
  std::string self = platform::ProgramPath();
  std::string folder = platform::FolderPart(self), name = self.substr(folder.size());
  std::string own = "roster-check";
  return folder + "roster" + (name.starts_with(own) ? name.substr(own.size()) : "");
}

}  // namespace

int RunRosterBeside(TextOutput& out) {
  Flush(out);
  std::string roster = RosterBesideThis();
  int code = 0;
  int error = platform::RunProgram(roster, &code);
  if (error == 0) return code;
  PrintLine(out, Rendered(Say(msg::RosterNotStarted, roster, platform::SystemMessage(error)), {}));
  return Unusable;
}

Outcome Convert(const std::string& source, const std::string& target,
                const text::CommandStyle& style, TextOutput& out) {
  auto print = [&](const std::string& file, const diagnostics::Finding& finding) {
    PrintLine(out, RenderedLine(file, finding, style));
  };
  files::ConvertResult result;
  try {
    result = files::ConvertToCp1251(source, target, print);
  } catch (const std::bad_alloc&) {
    print(source, diagnostics::FileError(Say(msg::OutOfMemory)));
    result = {.Written = false, .Undone = false, .Errors = 1};
  }
  if (result.Written && result.Undone)
    PrintLine(out, Rendered(Say(msg::ConvertedBack, source, target), style));
  else if (result.Written)
    PrintLine(out, Rendered(Say(msg::Converted, source, target), style));
  else
    PrintLine(out, Rendered(Say(FileIsThere(target) ? msg::NotConvertedTargetKept
                                                    : msg::NotConvertedNoTarget,
                                source, result.Errors, target),
                            style));
  return {result.Written ? Usable : Unusable, result.Written};
}

// A table command: its findings on either file, then what it wrote, or why nothing.
Outcome Table(const TableCommand& command, const std::string& from, const std::string& to,
              const text::CommandStyle& style, TextOutput& out) {
  auto print = [&](const std::string& file, const diagnostics::Finding& finding) {
    PrintLine(out, RenderedLine(file, finding, style));
  };
  files::TableCommandResult result;
  try {
    result = command(print);
  } catch (const std::bad_alloc&) {
    print(from, diagnostics::FileError(Say(msg::OutOfMemory)));
    result = {.Written = false, .Errors = 1};
  }
  if (result.Written)
    PrintLine(out, Rendered(Say(msg::Written, from, result.Students, to), style));
  else
    PrintLine(out, Rendered(Say(FileIsThere(to) ? msg::NothingWrittenTargetKept
                                                : msg::NothingWrittenNoTarget,
                                from, result.Errors, to),
                            style));
  return {result.Written ? Usable : Unusable, result.Written};
}

}  // namespace check::cli
