// What the findings on one student share: the student's read with what the check
// knows besides it, the three fields of its name, and the places and quotes of its
// text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "check/diagnostics/finding.h"
#include "check/diagnostics/message.h"
#include "check/findings/messages.h"
#include "check/reading/judged_text.h"
#include "reference/reader.h"
#include "reference/text_input.h"

namespace check::findings {

// What the findings on a student need besides its read.
struct StudentContext {
  std::uint64_t Index = 0;  // from 1
  const reading::JudgedText* Text = nullptr;
  // The converter would take the file's byte-order mark away, with this command.
  bool Convertible = false;
  diagnostics::Suggestion Conversion{};
};

using FindingTaker = std::function<void(diagnostics::Finding)>;

// A field of the name, with its part of the line and the length roster keeps.
struct Field {
  const msg::FieldTexts* Says;  // what the findings on it say
  reference::NamePart Part;
  std::size_t Most;
  const std::string* Stored;
};

using Fields = std::array<Field, 3>;

Fields FieldsOf(const reference::StudentRead& read);

struct Reporting {
  const reference::StudentRead& Read;
  const StudentContext& Context;
  const FindingTaker& Take;
  Fields Names = FieldsOf(Read);
};

// Where a byte of the name line's text stood in the file: the carriage returns that
// the text leaves out came in between.
reference::Position PlaceInName(const reference::LineRead& name, std::size_t index);

// The place count bytes further on the same line.
reference::Position Further(reference::Position where, std::size_t count);

// Bytes of the name line from index at, or bytes of the text from start, quoted as
// typed.
diagnostics::Quoted QuoteName(const Reporting& r, std::size_t at, const std::string& bytes);
diagnostics::Quoted QuoteAt(const Reporting& r, const reference::Position& start,
                            const std::string& bytes);

}  // namespace check::findings
