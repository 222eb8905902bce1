// A message's words in the user's language: its pattern looked up in the catalogue
// (localize.h), the form for its count chosen, and each argument put in as its kind
// is shown. The renderer at the edge (check/cli/render.h) gives the command lines.
#pragma once

#include <functional>
#include <string>

#include "check/diagnostics/finding.h"
#include "check/diagnostics/message.h"

namespace check::diagnostics {

// The command line of a suggestion, for the shell at hand: the renderer's.
using CommandWords = std::function<std::string(const Suggestion&)>;

// The message in the chosen language.
std::string Words(const Message& message, const CommandWords& commands);

// "FILE:LINE:COLUMN: error: TEXT", the form that editors jump to, or "FILE: error:
// TEXT" for a finding about the whole file; the severity word in the user's
// language; no line end.
std::string LineOf(const std::string& file, const Finding& finding, const CommandWords& commands);

// A quotation as the catalogue's marks show it: between them, and each of them
// inside escaped (a backslash before an ASCII mark, \uNNNN for another).
std::string QuotationWords(const std::string& shown);

}  // namespace check::diagnostics
