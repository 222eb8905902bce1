// Why the source of a command that writes a file cannot be read, in one finding for
// both the converter and the table commands: no such file (with the file probably
// meant, where a rename mends the name), a folder, or the system's own words.
#pragma once

#include <string>

#include "check/diagnostics/finding.h"

namespace check::files {

// The finding on source, which opening or reading failed with error; its notes follow
// it.
diagnostics::Finding SourceUnreadable(const std::string& source, int error);

}  // namespace check::files
