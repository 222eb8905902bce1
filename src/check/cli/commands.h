// The commands that roster-check carries out, each with its findings and then the
// last line that says what it made of the file, or what it wrote and why nothing.
#pragma once

#include <string>

#include "check/cli/text_output.h"
#include "check/files/csv_files.h"
#include "check/findings/roster_check.h"

namespace check::cli {

// Checks a roster file: its findings, then the summary; returns the exit status.
int Check(const std::string& file, const findings::CheckOptions& options, TextOutput& out);

// What a command that writes a file did: its exit status, and whether it wrote.
struct Outcome {
  int Status;
  bool Wrote;
};

// --to-cp1251 SOURCE TARGET.
Outcome Convert(const std::string& source, const std::string& target, TextOutput& out);

// --from-csv and --to-csv, by the command given.
Outcome Table(files::TableCommand command, const std::string& from, const std::string& to,
              const findings::CheckOptions& options, TextOutput& out);

}  // namespace check::cli
