// roster-check on a named file: opened, read as roster reads input.txt, closed.
#pragma once

#include <string>

#include "check/diagnostics/finding.h"
#include "check/findings/roster_check.h"

namespace check::files {

// A file that cannot be opened or read stops roster too, and is an error. A file
// that cannot be read again from its start (a pipe) is kept in a scratch file that
// the system deletes, while it is read the first time, up to a limit past which it
// is not judged; a device is not judged at all.
findings::CheckResult CheckFile(const std::string& name, findings::CheckOptions options,
                                const diagnostics::FindingSink& report);

}  // namespace check::files
