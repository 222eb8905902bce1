// The findings that only the whole file tells: what the file is (said first, with
// the command that converts it, or that makes input.txt of a spreadsheet's table),
// and how it ends (in the middle of a student, with blank lines, or at a byte 26
// with more behind it). What a file is, where roster would show it garbled or it is
// no roster at all, is an error.
#pragma once

#include <cstdint>
#include <string>

#include "check/diagnostics/finding.h"
#include "check/diagnostics/message.h"
#include "check/findings/check_options.h"
#include "check/reading/judged_text.h"
#include "check/workbook/model.h"
#include "reference/reader.h"

namespace check::findings {

// The command that converts the file into the input.txt of the options' folder; when
// the file is that input.txt, the command converts it in place.
diagnostics::Suggestion ConvertSuggestion(const CheckOptions& options);

// Of a file whose first line reads as a row of a spreadsheet's CSV: the command that
// makes input.txt of the table.
diagnostics::Finding TableFinding(const CheckOptions& options);

// Of a file of a kind that is no text (a spreadsheet, an office document, a PDF, a
// zip): what it is, and what to do instead.
diagnostics::Finding NoTextFinding(workbook::FileKind kind, const CheckOptions& options);

// Of a file judged as converted: what it is, and the command that converts it or
// why none can yet.
diagnostics::Finding EncodingFinding(const reading::TextKind& kind, const CheckOptions& options);

// The first of the student's numbers that the end of the file took; NumberCount when
// none. A number read at the end means that nothing of the file is left.
int FirstMissing(const reference::StudentRead& read);

// The student of blank lines at the end, which roster reads as one more record: its
// name line holds nothing but spaces, and no number comes after it.
bool IsBlankTail(const reference::StudentRead& read);

// The last student, whom the end of the file (at end) cut short.
diagnostics::Finding EndFinding(const reference::StudentRead& last, std::uint64_t index,
                                const reference::Position& end);

// A byte 26 before the end of the text, with behind bytes behind it.
diagnostics::Finding EndMarkFinding(const reference::Position& mark, std::uint64_t behind);

}  // namespace check::findings
