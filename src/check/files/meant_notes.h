// What a finding says of the file that was meant when a name names none: the notes on
// a missing roster, and on a missing source of a command, over the one search.
#pragma once

#include <string>
#include <vector>

#include "check/diagnostics/finding.h"

namespace check::files {

// The notes on name, which names no file: the file probably meant, how to rename it to
// name, and (where name is a roster to be, so that tables count) the command that makes
// name of a table or a workbook found in its stead. None when no file fits.
std::vector<diagnostics::Finding> MeantNotes(const std::string& name, bool tables);

}  // namespace check::files
