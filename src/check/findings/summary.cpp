// The summary line: what roster will do with the file, and how many findings
// there are.

#include "check/findings/messages.h"
#include "check/findings/roster_check.h"
#include "reference/reader.h"

namespace check::findings {

using diagnostics::Message;
using diagnostics::Quoted;
using diagnostics::Say;

namespace {

// Where roster stops: the number that it stops at and its line, or the line alone.
Message Place(const CheckResult& result) {
  int number = result.FailedNumber;
  if (number < 0) return Say(msg::AtLine, result.FailedLine);
  if (number == reference::CourseNumber) return Say(msg::AtCourse, result.FailedLine);
  if (number == reference::GroupNumber) return Say(msg::AtGroup, result.FailedLine);
  return Say(msg::AtGrade, number - reference::FirstGrade + 1, result.FailedLine);
}

}  // namespace

Message Summary(const std::string& file, const CheckResult& result) {
  Message errors = Say(msg::Errors, result.Errors);
  Message warnings = Say(msg::Warnings, result.Warnings);
  if (!result.Stops)
    return Say(msg::Reads, file, Say(msg::Students, result.Students), errors, warnings);
  if (result.Unjudged) return Say(msg::Unjudged, file, errors, warnings);
  Quoted stop{result.StopMessage};
  if (result.StopsAtClose)
    return Say(msg::StopsAtClose, file, stop, result.Students, errors, warnings);
  if (result.FailedStudent == 0) return Say(msg::StopsAtOnce, file, stop, errors, warnings);
  std::uint64_t before = result.FailedStudent - 1;
  if (before == 0) return Say(msg::StopsAtFirst, file, stop, Place(result), errors, warnings);
  return Say(msg::StopsAt, file, stop, result.FailedStudent, Place(result), before, errors,
             warnings);
}

}  // namespace check::findings
