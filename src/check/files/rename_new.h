// A file renamed to a name that no file has yet, as the file that a person meant
// (input.txt.txt) becomes input.txt: one rename that never replaces a file.
#pragma once

#include <string>
#include <vector>

#include "check/diagnostics/finding.h"

namespace check::files {

// Renames from to to; the findings about from when it cannot be, none when it is.
std::vector<diagnostics::Finding> RenameToNewName(const std::string& from, const std::string& to);

}  // namespace check::files
