// What roster-check --help and --version print.
#pragma once

#include <string>

namespace check::cli {

// The usage and what each command and option does, in the user's language.
std::string Help();

// "roster-check 1.0".
const char* VersionLine();

}  // namespace check::cli
