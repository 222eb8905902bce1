// The findings of one student: those of its name line and those of its numbers,
// every fact from the plain reader's account of the read and from the mends of the
// reading on.

#include "check/findings/student_findings.h"

#include "check/findings/name_findings.h"
#include "check/findings/number_findings.h"
#include "check/findings/student_report.h"

namespace check::findings {

void ReportMalformed(const reference::StudentRead& read, const reading::Mend& mend,
                     const StudentContext& context, const FindingTaker& take) {
  ReportMend(Reporting{read, context, take}, mend);
}

void ReportStudent(const reference::StudentRead& read, const std::vector<reading::Mend>& mends,
                   const StudentContext& context, const FindingTaker& take) {
  Reporting r{read, context, take};
  for (const reading::Mend& mend : mends)
    if (KindOf(mend.Rule) == reading::MendKind::RestartStudent) ReportMend(r, mend);
  ReportNameLine(r);
  ReportNumbers(r, mends);
}

}  // namespace check::findings
