// A request of the command line carried out: the command it names, then standard
// output written out, and the exit status.
#pragma once

#include <optional>
#include <string>

#include "check/cli/arguments.h"
#include "check/cli/text_output.h"
#include "check/text/shell_words.h"

namespace check::cli {

// The command that runs this program in the shell at hand (on Windows, the parent's:
// cmd or PowerShell): by name where that finds this very program, by its full name
// otherwise (as from an unpacked zip). In the current folder, where cmd finds it by
// name and PowerShell does not, it is named .\roster-check, which both take.
text::CommandStyle CommandStyleHere();

// The Start menu's entries run in the user's Documents folder: makes it the current
// folder, or says on errors why it cannot be.
bool EnterDocuments(TextOutput& errors);

// The table in a folder that input.txt is to be made from (the Start menu's entry): the
// one that files::FindMeantTable takes, named with the folder, or none, with why said
// on out.
std::optional<std::string> TableToCheck(const std::string& folder, TextOutput& out);

// Carries out the request, printing to out and, for a wrong command line or lost
// output, to errors; returns the exit status.
int Run(const Request& line, TextOutput& out, TextOutput& errors);

}  // namespace check::cli
