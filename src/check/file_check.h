// roster-check on a named file: opened, read as roster reads input.txt, closed.
#pragma once

#include <string>

#include "check/check.h"
#include "check/finding.h"

// A file that cannot be opened or read stops roster too, and is an error.
CheckResult CheckFile(const std::string& name, const FindingSink& report);
