// Where the commands that findings suggest put what they make: input.txt in the folder of
// the file named, and, for what has no folder of its own that a person keeps files in (a
// pipe, a device, a file named through /dev or /proc), the current folder.
#pragma once

#include <string>
#include <vector>

#include "check/findings/roster_check.h"

namespace check::files {

// Sets the options' file name to name, and where the suggestions' files go: into
// the options' InputFolder where one is set.
void PlaceHints(findings::CheckOptions& options, const std::string& name);

// The folder from which a double click on roster.exe reads input.txt, and into which
// a file dropped on roster-check.exe is made input.txt: the programs' own folder, as
// the zip unpacks them, or, for programs installed into the system's folder of
// programs (the MSI), which is not the user's to write, the user's Documents folder,
// where the Start menu's entries run them. Named with its separator at the end; ""
// when neither is known.
std::string FolderForInputTxt();

// The user's Documents folder, named with its separator at the end; "" when the system
// does not know it.
std::string DocumentsFolder();

// Whether roster-check lies in the system's folder of programs, as the MSI installs
// it: her input.txt is then in her Documents folder, and roster runs from the Start
// menu.
bool ProgramsAreInstalled();

// Whether folder lies inside one of the folders of installed programs, told apart by
// their names (in any case of the ASCII letters, as Windows names them).
bool IsInstalledInto(const std::string& folder, const std::vector<std::string>& programFolders);

}  // namespace check::files
