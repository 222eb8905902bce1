// The reader: four lines per student, the full-name line cut into three names,
// every number stored by its low 8 bits.

#include "reference/reader.h"

#include <cstdint>
#include <string>

#include "reference/text_input.h"

namespace reference {

namespace {

// The word at the start of what remains of the line (from rest on), and what is
// taken with it. Let p be the position of the first space there, counted from 1,
// and 0 when there is none: the word is the bytes in front of that space, empty
// when p is 0 or 1; then the first p bytes are removed.
NamePart TakeWord(const std::string& line, std::size_t& rest) {
  std::size_t space = line.find(' ', rest);
  std::size_t p = space == std::string::npos ? 0 : space - rest + 1;
  NamePart word{rest, p <= 1 ? 0 : p - 1};
  rest += p;
  return word;
}

// A name keeps the first most bytes of its part of the line.
std::string Cut(const std::string& line, NamePart part, std::size_t most) {
  return line.substr(part.At, part.Length).substr(0, most);
}

// A number is stored by its low 8 bits: the 32-bit value modulo 256.
std::uint8_t LowEightBits(std::int32_t value) {
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) % 256);
}

}  // namespace

// Only the space separates; the patronymic takes the rest, further spaces included.
NameSplit SplitFullName(const std::string& line, Student& student) {
  NameSplit split;
  std::size_t rest = 0;
  split.Surname = TakeWord(line, rest);
  split.FirstName = TakeWord(line, rest);
  split.Patronymic = {rest, line.size() - rest};
  student.Surname = Cut(line, split.Surname, SurnameMost);
  student.FirstName = Cut(line, split.FirstName, FirstNameMost);
  student.Patronymic = Cut(line, split.Patronymic, PatronymicMost);
  return split;
}

// The line, and the skip of its line end; the test after them finds nothing, since
// only a number can be malformed.
void ReadNameLine(Input& in, StudentRead& read) {
  read.Name = ReadLineText(in);
  SkipToNextLine(in);
  read.Split = SplitFullName(read.Name.Text, read.Stored);
}

// A test follows each step, as in the program: a malformed number ends the read
// at the test after it, which for the course and the group comes after the skip
// of the rest of their line. The tests after the last skip and after the look for
// the end find nothing.
ReadEnd ReadNumbers(Input& in, StudentRead& read) {
  Student& student = read.Stored;
  while (read.NumbersRead < NumberCount) {
    int index = read.NumbersRead++;
    NumberRead& number = read.Numbers[index] = ReadInteger(in);
    std::uint8_t value = LowEightBits(number.Value);
    if (index == CourseNumber) {
      student.Course = value;
      read.AfterCourse = SkipToNextLine(in);
    } else if (index == GroupNumber) {
      student.Group = value;
      read.AfterGroup = SkipToNextLine(in);
    } else {
      student.Grades[index - FirstGrade] = value;
    }
    if (number.Malformed) return ReadEnd::BadNumber;
  }
  read.AfterGrades = SkipToNextLine(in);
  return AtEndOfFile(in) ? ReadEnd::AtEnd : ReadEnd::More;
}

ReadEnd ReadStudent(Input& in, StudentRead& read) {
  read = StudentRead{};
  ReadNameLine(in, read);
  return ReadNumbers(in, read);
}

}  // namespace reference
