// A request of the command line carried out: the command it names, then standard
// output written out, and the exit status.
#pragma once

#include "check/cli/arguments.h"
#include "check/cli/text_output.h"

namespace check::cli {

// Carries out the request, printing to out and, for a wrong command line or lost
// output, to errors; returns the exit status.
int Run(const Request& line, TextOutput& out, TextOutput& errors);

}  // namespace check::cli
