// roster-check in a console window of its own (a double click on it, a file dropped
// on it, a Start menu entry): the check as in any console, then, where one action of
// its own mends what it found, that action offered in one line and carried out on
// Enter, the result checked again and the next step said in words; where nothing
// stops roster, its list saved for paper. Closing the window at an offer, or typing
// anything before Enter, changes nothing. Any other command runs as it would
// anywhere, then waits for Enter before the window closes.
#pragma once

#include "check/cli/arguments.h"
#include "check/cli/text_output.h"

namespace check::cli {

// Carries out the request in a window of its own; returns the exit status.
int RunInAWindow(const Request& line, TextOutput& out, TextOutput& errors);

}  // namespace check::cli
