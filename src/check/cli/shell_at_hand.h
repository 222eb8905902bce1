// Which shell the commands that findings give are typed into, told by the program
// that started roster-check: Windows PowerShell and PowerShell take a quoted program
// only after "&", cmd takes it as it is.
#pragma once

#include <string>

#include "check/text/shell_words.h"

namespace check::cli {

// The shell of a parent named so ("powershell.exe", "pwsh.exe", "cmd.exe", in any
// case of its letters): PowerShell for PowerShell's two programs, cmd for any other
// parent on Windows (Explorer, a Start menu entry, cmd itself), which shows a
// command's window or runs it through cmd.
text::Shell ShellOnWindows(const std::string& parent);

}  // namespace check::cli
