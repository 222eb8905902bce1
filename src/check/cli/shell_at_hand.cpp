// The parent's file name against PowerShell's.

#include "check/cli/shell_at_hand.h"

#include <cctype>

namespace check::cli {

text::Shell ShellOnWindows(const std::string& parent) {
  std::string name;
  // tolower is undefined for negative values, which bytes above 127 are where char is signed.
  for (char c : parent) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Whole names are compared: "pwsh" or "" gives Cmd.
  return name == "powershell.exe" || name == "pwsh.exe" ? text::Shell::PowerShell
                                                        : text::Shell::Cmd;
}

}  // namespace check::cli
