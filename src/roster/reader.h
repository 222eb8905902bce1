// The roster file reader: input.txt, four lines per student, into the roster list.
#pragma once

#include <cstddef>
#include <cstdint>

#include "roster/student.h"
#include "roster/text.h"
#include "roster/text_input.h"

// Cuts a full-name line at its first two spaces into surname, first name and
// patronymic; changes nothing else in the record. It may read the line's block
// past its end as far as WrittenLineBytes says.
void SplitFullName(const Text& line, TStudent& student);

// Reads one student's four lines into every field but Next. Returns whether
// the input is at its end afterwards.
bool ReadStudent(TextInput& in, TStudent& student);

// Reads the students of an open input, to its end, into the list that starts at
// first, which the caller allocated; appends a record per further student. Returns
// the number of records. The list is well-formed at every moment: when a failure
// ends the reading halfway, it ends with the student that was being read.
std::uint32_t ReadStudents(TextInput& in, TStudent& first);

// Reads the whole file into the list that starts at first, which the caller
// allocated: opens it, reads its students (ReadStudents) and closes it. Returns
// the number of records.
std::uint32_t LoadRoster(const char* fileName, TStudent& first);
