// The roster printer: one labelled block of seven lines per record, in list order,
// through the standard output stream.
#pragma once

#include <cstdint>

#include "roster/student.h"
#include "roster/text.h"

// The five grades in decimal, each followed by one space.
void GradesText(const TStudent& student, Text& grades);

// One block as one output statement, then one test of the I/O code.
void PrintStudent(const TStudent& student);

// The block of first and of every record reached through Next.
void PrintRoster(const TStudent& first);

// The count line: its label and the count, CR LF, then the empty line that follows
// it by end line. One output statement; the caller tests the I/O code.
void WriteCountLine(std::uint32_t count);
