// The summary line: what roster will do with the file, and how many findings
// there are. Of a file that roster would show garbled, what it does with the file as
// it is, and then once the file is converted.

#include "check/findings/messages.h"
#include "check/findings/roster_check.h"
#include "reference/reader.h"

namespace check::findings {

using diagnostics::Message;
using diagnostics::Quoted;
using diagnostics::Say;

namespace {

// Where roster stops: the number that it stops at and its line, or the line alone.
Message Place(const RosterVerdict& verdict) {
  int number = verdict.FailedNumber;
  if (number < 0) return Say(msg::AtLine, verdict.FailedLine);
  if (number == reference::CourseNumber) return Say(msg::AtCourse, verdict.FailedLine);
  if (number == reference::GroupNumber) return Say(msg::AtGroup, verdict.FailedLine);
  return Say(msg::AtGrade, number - reference::FirstGrade + 1, verdict.FailedLine);
}

// Where and how roster stops.
Message Stop(const RosterVerdict& verdict) {
  Quoted stop{verdict.StopMessage};
  if (verdict.StopsAtClose) return Say(msg::StopsAtClose, stop, verdict.Students);
  if (verdict.FailedStudent == 0) return Say(msg::StopsAtOnce, stop);
  std::uint64_t before = verdict.FailedStudent - 1;
  if (before == 0) return Say(msg::StopsAtFirst, stop, Place(verdict));
  return Say(msg::StopsAt, stop, verdict.FailedStudent, Place(verdict), before);
}

// What roster does with a file that it reads as it is: its count, or where it stops.
Message Reading(const RosterVerdict& verdict) {
  return verdict.Stops ? Stop(verdict) : Say(msg::Students, verdict.Students);
}

// What roster prints of a file that it would show garbled, read as it is.
Message Garbled(const CheckResult& result) {
  const RosterVerdict& asIs = result.AsIs;
  if (asIs.Stops) return Stop(asIs);
  return result.Misread == Misreading::Text ? Say(msg::GarbledText, asIs.Students)
                                            : Say(msg::GarbledLetters, asIs.Students);
}

}  // namespace

Message Summary(const std::string& file, const CheckResult& result) {
  Message errors = Say(msg::Errors, result.Errors);
  Message warnings = Say(msg::Warnings, result.Warnings);
  if (result.Unjudged) return Say(msg::Unjudged, file, errors, warnings);
  if (result.Misread == Misreading::Letters || result.Misread == Misreading::Text)
    return Say(msg::ReadsGarbled, file, Garbled(result), Reading(result), errors, warnings);
  if (!result.Stops)
    return Say(msg::Reads, file, Say(msg::Students, result.Students), errors, warnings);
  return Say(msg::Stops, file, Stop(result), errors, warnings);
}

}  // namespace check::findings
