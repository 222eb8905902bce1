// What roster-check says roster will do with a file, against what roster's own
// reader does with it over the scripted system: the count, whether it stops, and
// where, to the byte. A file that roster would show garbled (UTF-8, UTF-16) is held
// against what roster does with it as it is, and against what roster does with it
// converted, which is the file that roster is given then.
#pragma once

#include <cstdint>
#include <string>

#include "check/findings/roster_check.h"
#include "check/reading/judged_text.h"
#include "fake_system.h"
#include "reference/text_input.h"
#include "roster/reader.h"
#include "roster/text_input.h"
#include "roster_probe.h"
#include "support/failure.h"
#include "support/heap.h"

namespace agreement {

struct Verdict {
  bool Stops = false;
  std::uint64_t Students = 0;  // read, the one that a malformed number ends included
  std::uint64_t FailedAt = 0;  // the bytes taken from the file when the test fired
};

// Roster's reader on the file: LoadRoster's own reading of the students
// (ReadStudents), over an input that is kept in sight, so that where it stood when a
// test fired can be told. The list that it leaves ends with the student being read.
inline Verdict RosterVerdict(const std::string& file) {
  fake::Reset();
  fake::Sys().Files["input.txt"] = file;
  Verdict verdict;
  TStudent first;
  first.Next = nullptr;
  TextInput in;
  probe::Raised raised = probe::Run([&] {
    OpenTextInput(in, "input.txt");
    ReadStudents(in, first);
  });
  verdict.Stops = !raised.ClassName.empty();
  if (verdict.Stops) verdict.FailedAt = fake::Delivered(in.File) - (in.Count - in.Position);
  verdict.Students = probe::ReleaseRecords(first);
  return verdict;
}

// What roster-check's verdict and roster's say, in the same words.
inline std::string Said(bool stops, std::uint64_t students, std::uint64_t at) {
  return stops ? "stops in student " + std::to_string(students) + " at byte " + std::to_string(at)
               : "reads " + std::to_string(students) + " students";
}

inline std::string Compared(const std::string& file, const check::findings::RosterVerdict& check,
                            const char* what) {
  Verdict roster = RosterVerdict(file);
  std::string program = Said(roster.Stops, roster.Students, roster.FailedAt);
  std::string checker = check.Stops ? Said(true, check.FailedStudent, check.FailedAt)
                                    : Said(false, check.Students, 0);
  if (program == checker) return "";
  return std::string(what) + "roster " + program + ", roster-check says it " + checker;
}

// Empty when roster-check says of the file what roster does with it as it is, and,
// where it would show it garbled, with the text that converting it gives; otherwise
// what differs.
inline std::string Disagreement(const std::string& file) {
  using check::findings::Misreading;
  reference::StringSource bytes{&file};
  check::findings::CheckResult check = check::findings::CheckRoster(
      check::findings::SourceOfString(bytes), {}, [](const check::diagnostics::Finding&) {});
  if (check.Misread != Misreading::Letters && check.Misread != Misreading::Text)
    return Compared(file, check, "");
  std::string asIs = Compared(file, check.AsIs, "as it is, ");
  if (!asIs.empty()) return asIs;
  return Compared(check::reading::JudgedBytes(file), check, "converted, ");
}

}  // namespace agreement
