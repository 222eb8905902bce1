// Whether a command that names roster-check by name alone, typed into the shell at
// hand in the current folder, runs this very program: the shell's own search.
#pragma once

#include <string>

namespace check::cli {

// No: the search finds another program or none; InCurrentFolder: cmd finds it there,
// before PATH, where PowerShell, which does not look there, would not; OnPath: the
// first such file on PATH is this program.
enum class Found { No, InCurrentFolder, OnPath };

// As the shell looks name up: sh, the first runnable file of that name in PATH's
// folders (an empty entry is the current folder; no PATH, /usr/bin:/bin); cmd, the
// current folder first and then PATH's folders, each with the extensions of PATHEXT
// in turn. The file found is this program when the system says it is the same file.
Found FoundByName(const std::string& name);

}  // namespace check::cli
