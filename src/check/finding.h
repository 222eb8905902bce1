// A finding of roster-check: an error, which roster would stop at, or a warning,
// for what roster reads on past but a person probably did not mean; at a place in
// the file, with its text in UTF-8.
#pragma once

#include <functional>
#include <string>

#include "reference/text_input.h"

enum class Severity { Error, Warning };

struct Finding {
  Severity Kind = Severity::Warning;
  bool Placed = true;  // false for a finding about the whole file
  reference::Position Where;
  std::string Text;  // lower case first, no full stop at the end
};

using FindingSink = std::function<void(const Finding&)>;

// "FILE:LINE:COLUMN: error: TEXT", the form that editors jump to, or "FILE: error:
// TEXT" for a finding about the whole file; no line end.
std::string FormatFinding(const std::string& file, const Finding& finding);

// "1 student", "2 students": a count with its noun, in the singular for one.
std::string Counted(std::uint64_t count, const char* noun);
