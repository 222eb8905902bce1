// The findings on a student's numbers: each malformed one with the cause that the
// reading on found for it (a grade line with too few grades, an empty line before a
// name line, a student that lacks a line, a letter that looks like a digit, commas),
// tokens cut at 32 characters, numbers outside 0 to 255, and the text that the skips
// after them pass over.
#pragma once

#include <string>
#include <vector>

#include "check/findings/student_report.h"
#include "check/reading/mended_reading.h"

namespace check::findings {

void ReportNumbers(const Reporting& r, const std::vector<reading::Mend>& mends);

// The finding of one malformed number, by the mend that the reading on made of it.
void ReportMend(const Reporting& r, const reading::Mend& mend);

}  // namespace check::findings
