// What roster-check says of one student's read: its name line, its numbers, the
// text that the skips after them pass over, and each malformed number with the
// cause that it finds for it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "check/findings/student_report.h"
#include "check/reading/mended_reading.h"
#include "reference/reader.h"

namespace check::findings {

void ReportStudent(const reference::StudentRead& read, const std::vector<reading::Mend>& mends,
                   const StudentContext& context, const FindingTaker& take);

// The finding of one malformed number alone, for a student whose read a failure
// cut short.
void ReportMalformed(const reference::StudentRead& read, const reading::Mend& mend,
                     const StudentContext& context, const FindingTaker& take);

}  // namespace check::findings
