// The main flow of a run: code pages, load, count line, print, wait for Enter, end.
#pragma once

// Runs the program from its first step to the end of the process. A failure
// leaves it as a raised Exception, for the trap.
[[noreturn]] void RunRoster();
