// The help of roster-check, one text of the catalogue, and its version line, the
// version that the build gives (project() in CMakeLists.txt).

#include "check/cli/help.h"

#include "check/cli/messages.h"
#include "check/diagnostics/words.h"

namespace check::cli {

std::string Help() { return diagnostics::Words(diagnostics::Say(msg::Help), nullptr); }

const char* VersionLine() { return "roster-check " ROSTER_VERSION; }

}  // namespace check::cli
