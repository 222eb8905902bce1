// Whether roster-check runs in a console window of its own, which closes when it
// ends: then it waits for Enter, so that its text can be read first.
#pragma once

#include "platform/checker_system.h"

namespace check::cli {

// Only when the console was made for this program, as Windows makes one for a
// console program started by a double click: no other process shares it (a console
// already open, in which the command was typed, has its shell too), and both
// standard input and standard output are that console (not a file, not a pipe, as
// when another program started it to read what it prints).
bool InAWindowOfItsOwn(const platform::ConsoleFacts& console);

}  // namespace check::cli
