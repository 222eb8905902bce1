// Where the commands that findings suggest put what they make: input.txt in the folder of
// the file named, and, for what has no folder of its own that a person keeps files in (a
// pipe, a device, a file named through /dev or /proc), the current folder.
#pragma once

#include <string>

#include "check/findings/roster_check.h"

namespace check::files {

// Sets the options' file name to name, and where the suggestions' files go.
void PlaceHints(findings::CheckOptions& options, const std::string& name);

}  // namespace check::files
