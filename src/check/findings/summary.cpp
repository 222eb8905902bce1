// The summary line: what roster will do with the file, and how many findings
// there are.

#include "check/diagnostics/localize.h"
#include "check/findings/number_findings.h"
#include "check/findings/roster_check.h"

namespace check::findings {

using diagnostics::Format;
using diagnostics::Localized;
using diagnostics::LocalizedPlural;

std::string SummaryLine(const std::string& file, const CheckResult& result) {
  std::string errors =
      Format(LocalizedPlural("%d error", "%d errors", result.Errors), {result.Errors});
  std::string warnings =
      Format(LocalizedPlural("%d warning", "%d warnings", result.Warnings), {result.Warnings});
  if (!result.Stops)
    return Format(
        Localized("%1$s: %2$s, %3$s, %4$s"),
        {file,
         Format(LocalizedPlural("%d student", "%d students", result.Students), {result.Students}),
         errors, warnings});
  if (result.Unjudged)
    return Format(Localized("%1$s: roster-check cannot tell what roster will make of it; %2$s, "
                            "%3$s"),
                  {file, errors, warnings});
  if (result.StopsAtClose)
    return Format(LocalizedPlural("%1$s: roster stops with \"%2$s\" when it closes the file, "
                                  "after reading %3$d student; %4$s, %5$s",
                                  "%1$s: roster stops with \"%2$s\" when it closes the file, "
                                  "after reading %3$d students; %4$s, %5$s",
                                  result.Students),
                  {file, result.StopMessage, result.Students, errors, warnings});
  if (result.FailedStudent == 0)
    return Format(Localized("%1$s: roster stops with \"%2$s\" at once; %3$s, %4$s"),
                  {file, result.StopMessage, errors, warnings});
  std::string place =
      result.FailedNumber < 0
          ? Format(Localized("line %d"), {result.FailedLine})
          : Format(Localized("%s, line %d"), {NumberName(result.FailedNumber), result.FailedLine});
  std::uint64_t before = result.FailedStudent - 1;
  if (before == 0)
    return Format(Localized("%1$s: roster stops with \"%2$s\" at the first student (%3$s); %4$s, "
                            "%5$s"),
                  {file, result.StopMessage, place, errors, warnings});
  return Format(LocalizedPlural("%1$s: roster stops with \"%2$s\" at student %3$d (%4$s), after "
                                "%5$d student; %6$s, %7$s",
                                "%1$s: roster stops with \"%2$s\" at student %3$d (%4$s), after "
                                "%5$d students; %6$s, %7$s",
                                before),
                {file, result.StopMessage, result.FailedStudent, place, before, errors, warnings});
}

}  // namespace check::findings
