// The plain reader: four lines per student, the full-name line cut into three
// names, every number stored by its low 8 bits, one record per student until the
// end. Besides the record, each student's read says what each step took and where.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "reference/text_input.h"

namespace reference {

inline constexpr std::size_t SurnameMost = 30;
inline constexpr std::size_t FirstNameMost = 20;
inline constexpr std::size_t PatronymicMost = 20;

// One student as the reader stores it: names already cut to their fields.
struct Student {
  std::string Surname;     // at most 30 bytes
  std::string FirstName;   // at most 20 bytes
  std::string Patronymic;  // at most 20 bytes
  std::uint8_t Course = 0;
  std::uint8_t Group = 0;
  std::array<std::uint8_t, 5> Grades{};
};

// A name as it stands in the full-name line, before it is cut to its field.
struct NamePart {
  std::size_t At = 0;  // in the line's text
  std::size_t Length = 0;
};

struct NameSplit {
  NamePart Surname, FirstName, Patronymic;
};

// The seven numbers of a student, in the order they are read.
enum NumberIndex { CourseNumber, GroupNumber, FirstGrade, NumberCount = FirstGrade + 5 };

// One student's read: the record and what each step took.
struct StudentRead {
  Student Stored;
  LineRead Name;
  NameSplit Split;
  std::array<NumberRead, NumberCount> Numbers;
  int NumbersRead = 0;  // how many of them were read: all seven unless one was malformed
  // What the skips after the course, the group and the fifth grade passed over.
  SkipRead AfterCourse, AfterGroup, AfterGrades;
};

// How a student's read ended: behind it the file goes on or is at its end, or the
// test after a malformed number raised I/O code 106, which ends the run.
enum class ReadEnd { More, AtEnd, BadNumber };

// Cuts a full-name line at its first two spaces; returns where the three names
// stood in it before they were cut.
NameSplit SplitFullName(const std::string& line, Student& student);

// Reads one student's four lines into a fresh read. At BadNumber, read holds
// everything read up to the test that raised it: Numbers up to NumbersRead, the
// malformed one last.
ReadEnd ReadStudent(Input& in, StudentRead& read);

// ReadStudent's two steps, the name line and the numbers. ReadNumbers reads the
// numbers that read does not hold yet, from NumbersRead on, so that a read whose
// numbers are set right can be read on from where it stands.
void ReadNameLine(Input& in, StudentRead& read);
ReadEnd ReadNumbers(Input& in, StudentRead& read);

}  // namespace reference
