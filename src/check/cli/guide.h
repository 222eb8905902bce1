// roster-check --guide: the user guide in the language of roster-check's texts.
#pragma once

#include "check/cli/text_output.h"

namespace check::cli {

// Opens the guide in the browser, or names it where the system opens no documents
// for a console program; returns the exit status.
int ShowGuide(TextOutput& out, TextOutput& errors);

}  // namespace check::cli
