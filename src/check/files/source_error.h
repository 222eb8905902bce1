// Why the source of a command that writes a file cannot be read, in one message for
// both the converter and the table commands: no such file, a folder, or the system's
// own words.
#pragma once

#include <string>

#include "check/diagnostics/message.h"

namespace check::files {

// The message for source, which opening or reading failed with error.
diagnostics::Message SourceUnreadable(const std::string& source, int error);

}  // namespace check::files
