// The entry point of roster-check: what roster will make of a roster file, one
// finding a line, or a UTF-8 text converted into a file that roster reads.

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "check/check.h"
#include "check/convert.h"
#include "check/csv_files.h"
#include "check/file_check.h"
#include "check/finding.h"
#include "check/localize.h"
#include "check/text_output.h"
#include "platform/checker_system.h"
#include "support/failure.h"

namespace {

constexpr int Usable = 0;    // roster reads the file without a failure; the work is done
constexpr int Unusable = 1;  // roster would stop on it, or it cannot be read or written
constexpr int WrongUse = 2;  // the command line is wrong

constexpr char Help[] = R"(Usage: roster-check [--all] [FILE]
       roster-check --to-cp1251 SOURCE TARGET
       roster-check --from-csv TABLE TARGET
       roster-check --to-csv SOURCE TABLE

Tells what roster will make of FILE (input.txt when none is given). It reads
the file exactly as roster reads input.txt and prints one line per finding,
  FILE:LINE:COLUMN: error: TEXT      roster would stop here
  FILE:LINE:COLUMN: warning: TEXT    roster reads on, but not as meant
then a summary: FILE: N students, E errors, W warnings, where N is the number
that roster prints in its count line, or where roster stops. Lines and columns
count from 1, columns in characters. A file in UTF-8 or UTF-16 is judged as
roster will read it once it is converted.

Exit status: 0 when roster reads the file without a failure, with or without
warnings; 1 when roster would stop on it or it cannot be read; 2 for a wrong
command line. So "roster-check && roster" runs roster only when it will not fail.

  --to-cp1251 SOURCE TARGET   convert SOURCE, UTF-8 text with or without a
                              byte-order mark or UTF-16 text with its mark,
                              into TARGET in Windows-1251, keeping its line
                              ends. A character that Windows-1251 lacks is
                              refused with its line and column, and nothing
                              is written. TARGET is replaced whole or not at
                              all; it may be SOURCE.
  --from-csv TABLE TARGET     make TARGET, a roster file such as input.txt,
                              from TABLE, a spreadsheet saved as CSV: one
                              student a row, in 10 columns (surname, first
                              name, patronymic, course, group, five grades)
                              or 8 (the full name in one). Every cell is
                              checked first; with any problem, each is named
                              by its cell ("D7") and nothing is written.
  --to-csv SOURCE TABLE       make TABLE, a CSV file that a spreadsheet opens
                              by a double click, from SOURCE, a roster file.
  --all                       show every finding: without it, a kind of finding
                              that repeats is shown 10 times, then counted
  --guide                     open the user guide, in the language of these
                              texts, in the browser (elsewhere than on
                              Windows: show where it is installed)
  --help                      show this help
  --version                   show the version)";

struct CommandLine {
  bool Help = false;
  bool Version = false;
  bool Convert = false;
  bool FromCsv = false, ToCsv = false;  // the table commands
  bool ShowAll = false;
  bool Guide = false;
  std::vector<std::string> Operands;
  std::string Wrong;  // what is wrong with it, when anything is
};

CommandLine Parse(const std::vector<std::string>& arguments) {
  CommandLine line;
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
      if (line.Wrong.empty()) line.Wrong = "unknown option '" + argument + "'";
    } else {
      line.Operands.push_back(argument);
    }
  }
  if (!line.Wrong.empty() || line.Help || line.Version) return line;
  if (line.Guide && (line.Convert || line.FromCsv || line.ToCsv || !line.Operands.empty()))
    line.Wrong = "--guide takes nothing else";
  else if (line.Convert + line.FromCsv + line.ToCsv > 1)
    line.Wrong = Localized("one of --to-cp1251, --from-csv and --to-csv at a time");
  else if (line.FromCsv && line.Operands.size() != 2)
    line.Wrong = Localized("--from-csv takes a TABLE and a TARGET");
  else if (line.ToCsv && line.Operands.size() != 2)
    line.Wrong = Localized("--to-csv takes a SOURCE and a TABLE");
  else if (line.Convert && line.Operands.size() != 2)
    line.Wrong = "--to-cp1251 takes a SOURCE and a TARGET";
  else if (!line.Convert && !line.FromCsv && !line.ToCsv && line.Operands.size() > 1)
    line.Wrong = "one FILE at most";
  return line;
}

int Check(const std::string& file, const CheckOptions& options, TextOutput& out) {
  CheckResult result = CheckFile(
      file, options, [&](const Finding& finding) { PrintLine(out, FormatFinding(file, finding)); });
  PrintLine(out, SummaryLine(file, result));
  return result.Stops ? Unusable : Usable;
}

int Convert(const std::string& source, const std::string& target, TextOutput& out) {
  ConvertResult result = ConvertToCp1251(source, target, [&](const Finding& finding) {
    PrintLine(out, FormatFinding(source, finding));
  });
  PrintLine(out, result.Written ? source + ": converted to Windows-1251 in " + target
                                : source + ": not converted, " + Counted(result.Errors, "error") +
                                      "; " + target + " is left as it was");
  return result.Written ? Usable : Unusable;
}

// A table command: its findings on from, then what it wrote, or why nothing.
int Table(TableCommandResult (*command)(const std::string&, const std::string&, bool,
                                        const FindingSink&),
          const std::string& from, const std::string& to, bool showAll, TextOutput& out) {
  TableCommandResult result = command(from, to, showAll, [&](const Finding& finding) {
    PrintLine(out, FormatFinding(from, finding));
  });
  PrintLine(out,
            result.Written
                ? Format(LocalizedPlural("%1$s: %2$d student written to %3$s",
                                         "%1$s: %2$d students written to %3$s", result.Students),
                         {from, result.Students, to})
                : Format(LocalizedPlural("%1$s: nothing written, %2$d error; %3$s is left as "
                                         "it was",
                                         "%1$s: nothing written, %2$d errors; %3$s is left "
                                         "as it was",
                                         result.Errors),
                         {from, result.Errors, to}));
  return result.Written ? Usable : Unusable;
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
                           {guide, RosterMessage(error)}));
  return Unusable;
}

int Run(const CommandLine& line, TextOutput& out, TextOutput& errors) {
  if (!line.Wrong.empty()) {
    PrintLine(errors, "roster-check: " + line.Wrong);
    PrintLine(errors, "Try 'roster-check --help' for more information.");
    return WrongUse;
  }
  if (line.Help) {
    PrintLine(out, Help);
    return Usable;
  }
  if (line.Version) {
    PrintLine(out, "roster-check " ROSTER_VERSION);
    return Usable;
  }
  if (line.Guide) return ShowGuide(out, errors);
  if (line.Convert) return Convert(line.Operands[0], line.Operands[1], out);
  if (line.FromCsv)
    return Table(ImportCsvFile, line.Operands[0], line.Operands[1], line.ShowAll, out);
  if (line.ToCsv)
    return Table(ExportCsvFile, line.Operands[0], line.Operands[1], line.ShowAll, out);
  CheckOptions options{.ShowAll = line.ShowAll};
  return Check(line.Operands.empty() ? "input.txt" : line.Operands[0], options, out);
}

}  // namespace

int main(int argc, char** argv) {
  TextOutput out{.Stream = platform::StdStream::Output};
  TextOutput errors{.Stream = platform::StdStream::Error};
  // A failed write is then an error to report, not a signal that ends the process.
  platform::StartProcess();
  SelectLanguage(ChooseLanguage([](const char* name) -> const char* { return std::getenv(name); },
                                platform::UserInterfaceLanguage()));
  int status;
  struct CommandLine line;  // the struct above, not the hint's CommandLine()
  try {
    line = Parse(platform::CommandLineArguments(argc, argv));
    status = Run(line, out, errors);
  } catch (const std::bad_alloc&) {
    // Only a line of the file longer than the memory there is can take it all.
    PrintLine(errors, std::string("roster-check: out of memory; roster stops with \"") +
                          EOutOfMemory().Message + "\" too");
    status = Unusable;
  }
  Flush(out);
  if (out.Error != 0) {
    PrintLine(errors,
              "roster-check: standard output cannot be written: " + RosterMessage(out.Error));
    status = Unusable;
  }
  Flush(errors);
  // Started by a double click, the window would close before anybody read it; the
  // guide, once open, is read in a window of its own.
  bool guideOpened = line.Guide && status == Usable;
  if (platform::OwnsItsConsole() && !guideOpened) {
    PrintLine(out, Localized("Press Enter to close this window."));
    Flush(out);
    char line[256];
    std::uint32_t got = 0;
    platform::ReadBlock(platform::StandardHandle(platform::StdStream::Input), line, sizeof line,
                        &got);
  }
  return status;
}
