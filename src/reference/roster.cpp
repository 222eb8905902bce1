// The whole roster: one student after another until the end of the file, always
// at least one, with the count as the true number of records.

#include <cstdint>
#include <string>

#include "reference/reference.h"

namespace reference {

RosterRead ReadRoster(Input& in, const std::function<void(const StudentRead&)>& visit) {
  RosterRead roster;
  StudentRead read;
  ReadEnd end = ReadEnd::More;
  while (end == ReadEnd::More) {
    ++roster.Students;
    end = ReadStudent(in, read);
    roster.BadNumber = end == ReadEnd::BadNumber;
    visit(read);
  }
  roster.Stopped = in.Where;
  return roster;
}

Run LoadRoster(const std::string& file) {
  StringSource bytes{&file};
  Input in{.Source = SourceOf(bytes)};
  Run run;
  RosterRead roster =
      ReadRoster(in, [&](const StudentRead& read) { run.Students.push_back(read.Stored); });
  if (roster.BadNumber) {
    run.BadNumber = true;
    run.Students.clear();
  }
  run.Count = static_cast<std::uint32_t>(run.Students.size());
  return run;
}

}  // namespace reference
