// The summary line: what roster will do with the file, and how many findings
// there are. Of a file that roster would show garbled, what it does with the file as
// it is, and then once the file is converted.

#include "check/diagnostics/localize.h"
#include "check/findings/number_findings.h"
#include "check/findings/roster_check.h"
#include "check/findings/verdict_messages.h"

namespace check::findings {

using diagnostics::Format;
using diagnostics::Localized;
using diagnostics::LocalizedPlural;

namespace {

std::string Students(std::uint64_t count) {
  return Format(LocalizedPlural("%d student", "%d students", count), {count});
}

// Where and how roster stops.
std::string Stop(const RosterVerdict& verdict) {
  if (verdict.StopsAtClose)
    return Format(msg::StopsAtClose(verdict.Students), {verdict.StopMessage, verdict.Students});
  if (verdict.FailedStudent == 0) return Format(Localized(msg::StopsAtOnce), {verdict.StopMessage});
  std::string place = verdict.FailedNumber < 0
                          ? Format(Localized("line %d"), {verdict.FailedLine})
                          : Format(Localized("%s, line %d"),
                                   {NumberName(verdict.FailedNumber), verdict.FailedLine});
  std::uint64_t before = verdict.FailedStudent - 1;
  if (before == 0) return Format(Localized(msg::StopsAtFirst), {verdict.StopMessage, place});
  return Format(msg::StopsAt(before), {verdict.StopMessage, verdict.FailedStudent, place, before});
}

// What roster prints of a file that it reads as it is: the count, garbled.
std::string Garbled(const CheckResult& result) {
  const RosterVerdict& asIs = result.AsIs;
  if (asIs.Stops) return Stop(asIs);
  return Format(result.Misread == Misreading::Text ? msg::GarbledText(asIs.Students)
                                                   : msg::GarbledLetters(asIs.Students),
                {asIs.Students});
}

}  // namespace

std::string SummaryLine(const std::string& file, const CheckResult& result) {
  std::string errors =
      Format(LocalizedPlural("%d error", "%d errors", result.Errors), {result.Errors});
  std::string warnings =
      Format(LocalizedPlural("%d warning", "%d warnings", result.Warnings), {result.Warnings});
  if (result.Unjudged)
    return Format(Localized("%1$s: roster-check cannot tell what roster will make of it; %2$s, "
                            "%3$s"),
                  {file, errors, warnings});
  if (result.Misread == Misreading::Letters || result.Misread == Misreading::Text)
    return Format(Localized(msg::GarbledSummary),
                  {file, Garbled(result), result.Stops ? Stop(result) : Students(result.Students),
                   errors, warnings});
  if (!result.Stops)
    return Format(Localized("%1$s: %2$s, %3$s, %4$s"),
                  {file, Students(result.Students), errors, warnings});
  return Format(Localized(msg::StopSummary), {file, Stop(result), errors, warnings});
}

}  // namespace check::findings
