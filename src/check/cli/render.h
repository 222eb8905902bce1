// The renderer: what roster-check prints is made here, at the edge, from findings and
// messages as data: their words in the user's language, and each suggested command
// as the command line for the shell at hand.
#pragma once

#include <string>

#include "check/diagnostics/finding.h"
#include "check/diagnostics/message.h"
#include "check/text/shell_words.h"

namespace check::cli {

// The command line that carries out a suggestion, typed into the shell of style.
std::string CommandLineOf(const diagnostics::Suggestion& suggestion,
                          const text::CommandStyle& style);

// A message in words, its commands for the shell of style.
std::string Rendered(const diagnostics::Message& message, const text::CommandStyle& style);

// A finding's line: "FILE:LINE:COLUMN: error: TEXT", or "FILE: error: TEXT".
std::string RenderedLine(const std::string& file, const diagnostics::Finding& finding,
                         const text::CommandStyle& style);

}  // namespace check::cli
