// The commands that roster-check carries out, each with its findings and then the
// last line that says what it made of the file, or what it wrote and why nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "check/cli/text_output.h"
#include "check/files/table_files.h"
#include "check/findings/roster_check.h"
#include "check/text/shell_words.h"

namespace check::cli {

// Each command prints its findings and its last line, the commands in them for the
// shell of style.

// Checks a roster file: its findings, then the summary; returns the exit status.
int Check(const std::string& file, const findings::CheckOptions& options,
          const text::CommandStyle& style, TextOutput& out);

// What a check found, for what a window of its own offers after it.
struct Seen {
  int Status = 0;
  // No error, and no command suggested that mends it: roster reads the file through,
  // as it is meant.
  bool Clean = false;
  std::vector<diagnostics::Suggestion> Suggested{};  // by its findings, in their order
};

// The same check, with what it found.
Seen CheckAndSee(const std::string& file, const findings::CheckOptions& options,
                 const text::CommandStyle& style, TextOutput& out);

// Runs roster, the program beside this one, in the current folder on this console,
// once what was printed is out; its exit status, or what is said when it cannot be
// started and 1.
int RunRosterBeside(TextOutput& out);

// What a command that writes a file did: its exit status, and whether it wrote.
struct Outcome {
  int Status;
  bool Wrote;
};

// --to-cp1251 SOURCE TARGET.
Outcome Convert(const std::string& source, const std::string& target,
                const text::CommandStyle& style, TextOutput& out);

// A table command, --from-table or --to-csv, run with the sink of its findings.
using TableCommand = std::function<files::TableCommandResult(const files::FileFindingSink&)>;

// The table command, from the file from into the file to.
Outcome Table(const TableCommand& command, const std::string& from, const std::string& to,
              const text::CommandStyle& style, TextOutput& out);

}  // namespace check::cli
