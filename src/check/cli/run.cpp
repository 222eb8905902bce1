// A request carried out: the shell at hand that the commands in findings are typed
// for, the command, and what is said when standard output cannot take it.

#include "check/cli/run.h"

#include <string>

#include "check/cli/command_search.h"
#include "check/cli/commands.h"
#include "check/cli/exit_status.h"
#include "check/cli/guide.h"
#include "check/cli/help.h"
#include "check/cli/messages.h"
#include "check/cli/render.h"
#include "check/cli/shell_at_hand.h"
#include "check/files/meant_file.h"
#include "check/files/table_files.h"
#include "check/findings/roster_check.h"
#include "check/text/shell_words.h"
#include "platform/checker_system.h"
#include "platform/platform.h"

namespace check::cli {

using diagnostics::Say;
using namespace exit_status;

namespace {

// What standard output could not take is lost: standard error says so, and whether
// the file asked for was written all the same.
int ReportLostOutput(const TextOutput& out, const Request& line, const Outcome& written,
                     TextOutput& errors) {
  // A stream that was never there has no system error to quote, so only a failed write adds the
  // system's message.
  PrintLine(errors, Rendered(out.Missing ? Say(msg::OutputMissing)
                                         : Say(msg::OutputCannotBeWritten,
                                               platform::SystemMessage(out.Error)),
                             {}));
  // Without a file asked for, the printed text was the whole result, and its loss is the status.
  if (!line.Convert && !line.FromTable && !line.ToCsv) return OutputLost;
  // A file asked for but not written outweighs the lost text.
  if (!written.Wrote) return Unusable;
  // Operands[1] is the target in all three commands that write a file.
  PrintLine(errors, Rendered(Say(msg::WrittenAllTheSame, line.Operands[1]), {}));
  return OutputLost;
}

}  // namespace

text::CommandStyle CommandStyleHere() {
  text::CommandStyle style;
  style.Kind = platform::CommandsAreForCmd() ? ShellOnWindows(platform::ParentProgramName())
                                             : text::Shell::Sh;
  std::string self = platform::ProgramPath();
  // Looks up the default name that CommandStyle starts with; the answer picks at most one of the
  // two changes below.
  Found found = FoundByName(style.Program);
  if (found == Found::InCurrentFolder) style.Program = ".\\" + style.Program;
  // When the system gives no path for this program, the plain name stays, as there is nothing
  // better to print.
  if (!self.empty() && found == Found::No) style.Program = self;
  return style;
}

bool EnterDocuments(TextOutput& errors) {
  std::string folder;
  int error = platform::DocumentsFolder(&folder);
  // Tried only once the folder is known; a failure of either step ends in the same message.
  if (error == 0) error = platform::ChangeFolder(folder);
  if (error == 0) return true;
  PrintLine(errors, Rendered(Say(msg::NoDocuments, platform::SystemMessage(error)), {}));
  return false;
}

std::optional<std::string> TableToCheck(const std::string& folder, TextOutput& out) {
  files::MeantTable found = files::FindMeantTable(folder);
  // The folder is joined as it stands, so it must end in a separator, or be "" for the current
  // folder.
  if (found.Name) return folder + *found.Name;
  PrintLine(out,
            Rendered(Say(found.Several ? msg::TablesInDocuments : msg::NoTableInDocuments), {}));
  return std::nullopt;
}

// Flushes out but not errors, which the caller must flush. Operands[0] and [1] are read unchecked
// for Convert, FromTable and ToCsv, so a request without Wrong must hold both.
int Run(const Request& line, TextOutput& out, TextOutput& errors) {
  if (line.Wrong) {
    PrintLine(errors, "roster-check: " + Rendered(*line.Wrong, {}));
    PrintLine(errors, Rendered(Say(msg::TryHelp), {}));
    return WrongUse;
  }
  // Comes before all that depends on the current folder: the search for the program's name in
  // CommandStyleHere, and relative names such as input.txt.
  if (line.Documents && !EnterDocuments(errors)) return Unusable;
  // Commands that write no file leave this as it is; ReportLostOutput reads Wrote only for those
  // that do.
  Outcome written{Usable, false};
  int status = Usable;
  findings::CheckOptions options{.ShowAll = line.ShowAll};
  text::CommandStyle style = CommandStyleHere();
  if (line.Help)
    PrintLine(out, Help());
  else if (line.Version)
    PrintLine(out, VersionLine());
  else if (line.Guide)
    status = ShowGuide(out, errors);
  else if (line.Convert)
    status = (written = Convert(line.Operands[0], line.Operands[1], style, out)).Status;
  else if (line.FromTable || line.ToCsv)
    status = (written = Table(
                  [&](const files::FileFindingSink& report) {
                    return line.FromTable ? files::ImportTableFile(
                                                line.Operands[0], line.Operands[1], options, report)
                                          : files::ExportCsvFile(line.Operands[0], line.Operands[1],
                                                                 options, line.Replace, report);
                  },
                  line.Operands[0], line.Operands[1], style, out))
                 .Status;
  else if (line.RunRoster) {
    // roster is started only after a clean check; otherwise the check's own status is returned.
    Seen seen = CheckAndSee("input.txt", options, style, out);
    status = seen.Clean ? RunRosterBeside(out) : seen.Status;
  } else if (line.FindTable) {
    std::optional<std::string> table = TableToCheck("", out);
    status = table ? Check(*table, options, style, out) : Unusable;
  } else
    status = Check(line.Operands.empty() ? "input.txt" : line.Operands[0], options, style, out);
  // Must come before Error is read: text under 64 KiB is still pending, so a failed write shows
  // only now.
  Flush(out);
  // Lost output overrides the command's status, even that of a check that found errors.
  return out.Error != 0 ? ReportLostOutput(out, line, written, errors) : status;
}

}  // namespace check::cli
