// The entry point of roster-check: what roster will make of a roster file, one
// finding a line, or a UTF-8 text converted into a file that roster reads.

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "check/cli/exit_status.h"
#include "check/cli/text_output.h"
#include "check/diagnostics/finding.h"
#include "check/diagnostics/localize.h"
#include "check/files/converter_command.h"
#include "check/files/csv_files.h"
#include "check/files/file_check.h"
#include "check/findings/roster_check.h"
#include "check/text/shell_words.h"
#include "platform/checker_system.h"
#include "support/failure.h"

namespace check::cli {

using diagnostics::Format;
using diagnostics::Localized;
using diagnostics::LocalizedPlural;

namespace {

using namespace exit_status;

const char* Help() {
  return Localized(
      "Usage: roster-check [--all] [FILE]\n"
      "       roster-check --to-cp1251 SOURCE TARGET\n"
      "       roster-check --from-csv TABLE TARGET\n"
      "       roster-check --to-csv SOURCE TABLE\n"
      "\n"
      "Tells what roster will make of FILE (input.txt when none is given). It reads\n"
      "the file exactly as roster reads input.txt and prints one line per finding,\n"
      "  FILE:LINE:COLUMN: error: TEXT      roster would stop here\n"
      "  FILE:LINE:COLUMN: warning: TEXT    roster reads on, but not as meant\n"
      "then a summary: FILE: N students, E errors, W warnings, where N is the number\n"
      "that roster prints in its count line, or where roster stops. Lines and columns\n"
      "count from 1, columns in characters. A file in UTF-8 or UTF-16 is judged as\n"
      "roster will read it once it is converted.\n"
      "\n"
      "Exit status: 0 when roster reads the file without a failure, with or without\n"
      "warnings; 1 when roster would stop on it or it cannot be read; 2 for a wrong\n"
      "command line; 3 when standard output cannot be written. So\n"
      "\"roster-check && roster\" runs roster only when it will not fail.\n"
      "\n"
      "  --to-cp1251 SOURCE TARGET   convert SOURCE, UTF-8 text with or without a\n"
      "                              byte-order mark or UTF-16 text with its mark,\n"
      "                              into TARGET in Windows-1251, keeping its line\n"
      "                              ends. A character that Windows-1251 lacks is\n"
      "                              refused with its line and column, and nothing\n"
      "                              is written. TARGET is replaced whole or not at\n"
      "                              all; it may be SOURCE.\n"
      "  --from-csv TABLE TARGET     make TARGET, a roster file such as input.txt,\n"
      "                              from TABLE, a spreadsheet saved as CSV: one\n"
      "                              student a row, in 10 columns (surname, first\n"
      "                              name, patronymic, course, group, five grades)\n"
      "                              or 8 (the full name in one). Every cell is\n"
      "                              checked first; with any problem, each is named\n"
      "                              by its cell (\"D7\") and nothing is written.\n"
      "  --to-csv SOURCE TABLE       make TABLE, a CSV file that a spreadsheet opens\n"
      "                              by a double click, from SOURCE, a roster file.\n"
      "                              These three: exit status 0 when TARGET or TABLE\n"
      "                              was written, 1 when not.\n"
      "  --all                       show every finding: without it, a kind of finding\n"
      "                              that repeats is shown 10 times, then counted\n"
      "  --guide                     open the user guide, in the language of these\n"
      "                              texts, in the browser (elsewhere than on\n"
      "                              Windows: show where it is installed)\n"
      "  --help                      show this help\n"
      "  --version                   show the version");
}

// What the command line asks for.
struct Request {
  bool Help = false;
  bool Version = false;
  bool Convert = false;
  bool FromCsv = false, ToCsv = false;  // the table commands
  bool ShowAll = false;
  bool Guide = false;
  std::vector<std::string> Operands;
  std::string Wrong;  // what is wrong with it, when anything is
};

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
    } else if (options && (argument == "--from-csv" || argument == "--to-csv")) {
      (argument == "--from-csv" ? line.FromCsv : line.ToCsv) = true;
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
  if (line.Guide && (line.Convert || line.FromCsv || line.ToCsv || !line.Operands.empty()))
    line.Wrong = Localized("--guide takes nothing else");
  else if (line.Convert + line.FromCsv + line.ToCsv > 1)
    line.Wrong = Localized("one of --to-cp1251, --from-csv and --to-csv at a time");
  else if (line.FromCsv && line.Operands.size() != 2)
    line.Wrong = Localized("--from-csv takes a TABLE and a TARGET");
  else if (line.ToCsv && line.Operands.size() != 2)
    line.Wrong = Localized("--to-csv takes a SOURCE and a TABLE");
  else if (line.Convert && line.Operands.size() != 2)
    line.Wrong = Localized("--to-cp1251 takes a SOURCE and a TARGET");
  else if (!line.Convert && !line.FromCsv && !line.ToCsv && line.Operands.size() > 1)
    line.Wrong = Localized("one FILE at most");
  return line;
}

// The command that runs this program in the shell at hand: by name where that finds
// this very program, by its full name otherwise (as from an unpacked zip). In the
// current folder, where cmd finds it by name and PowerShell does not, it is named
// .\roster-check, which both take.
text::CommandStyle CommandStyleHere() {
  text::CommandStyle style;
  style.Kind = platform::CommandsAreForCmd() ? text::Shell::Cmd : text::Shell::Sh;
  std::string self = platform::ProgramPath();
  platform::Found found = platform::FoundByName(style.Program.c_str());
  if (found == platform::Found::InCurrentFolder) style.Program = ".\\" + style.Program;
  if (!self.empty() && found == platform::Found::No) style.Program = self;
  return style;
}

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

// Whether a command that wrote nothing left a file of that name as it was, or made
// none where there was none. A name that cannot be looked at counts as a file, and so
// does a link that leads nowhere: the link stays.
bool FileIsThere(const std::string& name) {
  platform::FileFacts facts;
  if (platform::LookAtFile(name.c_str(), &facts) != 0 || facts.Type != platform::FileType::Missing)
    return true;
  std::string file;
  return platform::FollowLinks(name, &file) == 0 && file != name;
}

// What a command that writes a file did: its exit status, and whether it wrote.
struct Outcome {
  int Status;
  bool Wrote;
};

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

// What standard output could not take is lost: standard error says so, and whether
// the file asked for was written all the same.
int ReportLostOutput(const TextOutput& out, const Request& line, const Outcome& written,
                     TextOutput& errors) {
  PrintLine(errors, platform::StreamMissing(platform::StdStream::Output)
                        ? std::string(Localized("roster-check: standard output is missing"))
                        : Format(Localized("roster-check: standard output cannot be written: %s"),
                                 {platform::SystemMessage(out.Error)}));
  if (!line.Convert && !line.FromCsv && !line.ToCsv) return OutputLost;
  if (!written.Wrote) return Unusable;
  PrintLine(errors,
            Format(Localized("roster-check: %s was written all the same"), {line.Operands[1]}));
  return OutputLost;
}

// A table command: its findings on either file, then what it wrote, or why nothing.
Outcome Table(files::TableCommand command, const std::string& from, const std::string& to,
              const findings::CheckOptions& options, TextOutput& out) {
  auto print = [&](const std::string& file, const diagnostics::Finding& finding) {
    PrintLine(out, FormatFinding(file, finding));
  };
  files::TableCommandResult result;
  try {
    result = command(from, to, options, print);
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

// The user guide in the language of these texts, where the packages install it: opened
// in the browser, or named where the system opens no documents for a console program.
int ShowGuide(TextOutput& out, TextOutput& errors) {
  // The page's name is the catalogue's, so that the guide's language is the one that
  // the texts are chosen in.
  std::string guide = platform::DocumentPath(Localized("user-guide.html"));
  platform::Handle file;
  int error =
      guide.empty() ? platform::ErrorFileNotFound : platform::OpenNamedFile(guide.c_str(), &file);
  if (error == 0) {
    platform::CloseFile(file);
    error = platform::OpenDocument(guide.c_str());
    if (error == platform::ErrorNotSupported) {
      PrintLine(out, guide);
      return Usable;
    }
  }
  if (error == 0) return Usable;
  PrintLine(errors, Format(Localized("roster-check: the user guide %s cannot be opened: %s"),
                           {guide, platform::SystemMessage(error)}));
  return Unusable;
}

int Run(const Request& line, TextOutput& out, TextOutput& errors) {
  if (!line.Wrong.empty()) {
    PrintLine(errors, "roster-check: " + line.Wrong);
    PrintLine(errors, Localized("Try 'roster-check --help' for more information."));
    return WrongUse;
  }
  Outcome written{Usable, false};
  int status = Usable;
  findings::CheckOptions options{.Command = CommandStyleHere(), .ShowAll = line.ShowAll};
  if (line.Help)
    PrintLine(out, Help());
  else if (line.Version)
    PrintLine(out, "roster-check " ROSTER_VERSION);
  else if (line.Guide)
    status = ShowGuide(out, errors);
  else if (line.Convert)
    status = (written = Convert(line.Operands[0], line.Operands[1], out)).Status;
  else if (line.FromCsv)
    status =
        (written = Table(files::ImportCsvFile, line.Operands[0], line.Operands[1], options, out))
            .Status;
  else if (line.ToCsv)
    status =
        (written = Table(files::ExportCsvFile, line.Operands[0], line.Operands[1], options, out))
            .Status;
  else
    status = Check(line.Operands.empty() ? "input.txt" : line.Operands[0], options, out);
  Flush(out);
  return out.Error != 0 ? ReportLostOutput(out, line, written, errors) : status;
}

// Started by a double click, the window would close before anybody read it.
void WaitForEnter(TextOutput& out) {
  PrintLine(out, Localized("Press Enter to close this window."));
  Flush(out);
  char line[256];
  std::uint32_t got = 0;
  platform::ReadBlock(platform::StandardHandle(platform::StdStream::Input), line, sizeof line,
                      &got);
}

int Main(int argc, char** argv) {
  TextOutput out{.Stream = platform::StdStream::Output};
  TextOutput errors{.Stream = platform::StdStream::Error};
  // A failed write is then an error to report, not a signal that ends the process.
  platform::StartProcess();
  platform::StartChecker();
  std::string language =
      diagnostics::ChooseLanguage([](const char* name) -> const char* { return std::getenv(name); },
                                  platform::UserInterfaceLanguage());
  diagnostics::SelectLanguage(language);
  platform::UseLanguageForSystemMessages(language);
  Request request = Parse(platform::CommandLineArguments(argc, argv));
  int status = Run(request, out, errors);
  Flush(errors);
  // The guide, once open, is read in a window of its own.
  bool guideOpened = request.Guide && status == Usable;
  if (platform::StartedInAWindowOfItsOwn() && !guideOpened) WaitForEnter(out);
  return status;
}

}  // namespace

}  // namespace check::cli

int main(int argc, char** argv) { return check::cli::Main(argc, argv); }
