// The roster file reader: input.txt, four lines per student, into the roster list.
#pragma once

#include <cstddef>
#include <cstdint>

#include "roster/student.h"
#include "roster/text.h"
#include "roster/text_input.h"

// Cuts a full-name line at its first two spaces into surname, first name and
// patronymic; changes nothing else in the record.
void SplitFullName(const Text& line, TStudent& student);

// Reads one student's four lines into every field but Next. Returns whether
// the input is at its end afterwards.
bool ReadStudent(TextInput& in, TStudent& student);

// Reads the whole file into the list that starts at first, which the caller
// allocated; appends a record per further student. Returns the number of records.
std::uint32_t LoadRoster(const char* fileName, TStudent& first);
