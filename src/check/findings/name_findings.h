// The findings on a student's full-name line: its spaces and words, names cut at
// their field's length, tabs and characters that a person does not see, carriage
// returns that end no line, and a byte-order mark at the start of the file.
#pragma once

#include "check/findings/student_report.h"

namespace check::findings {

void ReportNameLine(const Reporting& r);

}  // namespace check::findings
