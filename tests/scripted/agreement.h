// What roster-check says roster will do with a file, against what roster's own
// reader does with it over the scripted system: the count, whether it stops, and
// where, to the byte. A file in UTF-8 or UTF-16 is held against what roster does
// with it converted, which is the file that roster is given.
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

// Empty when roster-check says of the file what roster does with the text that
// roster-check judges (the file itself, or what converting it gives); otherwise
// what differs.
inline std::string Disagreement(const std::string& file) {
  Verdict roster = RosterVerdict(check::reading::JudgedBytes(file));
  reference::StringSource bytes{&file};
  check::findings::CheckResult check = check::findings::CheckRoster(
      check::findings::SourceOfString(bytes), {}, [](const check::diagnostics::Finding&) {});
  auto said = [](bool stops, std::uint64_t students, std::uint64_t at) {
    return stops ? "stops in student " + std::to_string(students) + " at byte " + std::to_string(at)
                 : "reads " + std::to_string(students) + " students";
  };
  std::string program = said(roster.Stops, roster.Students, roster.FailedAt);
  std::string checker = check.Stops ? said(true, check.FailedStudent, check.FailedAt)
                                    : said(false, check.Students, 0);
  return program == checker ? "" : "roster " + program + ", roster-check says it " + checker;
}

}  // namespace agreement
