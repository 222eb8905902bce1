// A command that a finding tells the person to type: roster-check named so that the
// shell at hand finds it, and each argument quoted for that shell.
#pragma once

#include <initializer_list>
#include <string>

namespace check::text {

enum class Shell { Sh, Cmd, PowerShell };

struct CommandStyle {
  std::string Program = "roster-check";  // the bare name, or the full path when PATH lacks it
  Shell Kind = Shell::Sh;
};

// The command line that runs the program with these arguments, as the person types it
// at the shell's prompt.
std::string CommandLine(const CommandStyle& style, std::initializer_list<std::string> arguments);

}  // namespace check::text
