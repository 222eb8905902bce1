// What roster-check says of one student's read: its name line, its numbers and the
// text that the skips after them pass over.
#pragma once

#include <cstdint>

#include "check/finding.h"
#include "reference/reader.h"

// The findings of the student with this index (from 1). A malformed number, which
// can only be the last one read, is an error: roster reads no further. utf8 says
// that the file has been found to be UTF-8.
void ReportStudent(const reference::StudentRead& read, std::uint64_t index, bool utf8,
                   const FindingSink& report);

// What the finding calls a number of a student: "the course", "the group", "grade 3".
std::string NumberName(int number);
