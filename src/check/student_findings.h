// What roster-check says of one student's read: its name line, its numbers, the
// text that the skips after them pass over, and each malformed number with the
// cause that it finds for it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "check/finding.h"
#include "check/judged_text.h"
#include "check/mended_reading.h"
#include "reference/reader.h"

// What the findings on a student need besides its read.
struct StudentContext {
  std::uint64_t Index = 0;  // from 1
  const JudgedText* Text = nullptr;
  std::string ConvertCommand;  // the command that converts the file, where one can
};

using FindingTaker = std::function<void(Finding)>;

void ReportStudent(const reference::StudentRead& read, const std::vector<Mend>& mends,
                   const StudentContext& context, const FindingTaker& take);

// What a finding calls a number of a student: "the course", "the group", "grade 3".
std::string NumberName(int number);
