// The reader: four lines per student, the full-name line cut into three names,
// every number stored by its low 8 bits, one record per student until the end.

#include <cstdint>
#include <string>

#include "reference.h"
#include "text_input.h"

namespace reference {

namespace {

constexpr std::size_t SurnameMost = 30;
constexpr std::size_t FirstNameMost = 20;
constexpr std::size_t PatronymicMost = 20;

// The position of the first space, counted from 1; 0 when there is none.
std::size_t FirstSpacePosition(const std::string& line) {
  std::size_t index = line.find(' ');
  return index == std::string::npos ? 0 : index + 1;
}

// The bytes in front of the space at position p, cut to most bytes; empty when
// there is no space (p is 0) or the space comes first (p is 1).
std::string WordBefore(const std::string& line, std::size_t p, std::size_t most) {
  if (p <= 1) return "";
  return line.substr(0, p - 1).substr(0, most);
}

// Only the space separates; the patronymic takes the rest, further spaces included.
void SplitFullName(std::string line, Student& student) {
  std::size_t p = FirstSpacePosition(line);
  student.Surname = WordBefore(line, p, SurnameMost);
  line.erase(0, p);
  p = FirstSpacePosition(line);
  student.FirstName = WordBefore(line, p, FirstNameMost);
  line.erase(0, p);
  student.Patronymic = line.substr(0, PatronymicMost);
}

// A number is stored by its low 8 bits: the 32-bit value modulo 256.
std::uint8_t LowEightBits(std::int32_t value) {
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) % 256);
}

// One student's four lines; true when the file is at its end behind them.
bool ReadStudent(Input& in, Student& student) {
  std::string text = ReadLineText(in);
  SkipToNextLine(in);
  TestIoCode(in);
  SplitFullName(text, student);
  student.Course = LowEightBits(ReadInteger(in));
  SkipToNextLine(in);
  TestIoCode(in);
  student.Group = LowEightBits(ReadInteger(in));
  SkipToNextLine(in);
  TestIoCode(in);
  for (std::uint8_t& grade : student.Grades) {
    grade = LowEightBits(ReadInteger(in));
    TestIoCode(in);
  }
  SkipToNextLine(in);
  TestIoCode(in);
  bool atEnd = AtEndOfFile(in);
  TestIoCode(in);
  return atEnd;
}

}  // namespace

// Always at least one record; the count is the true number of records.
Run LoadRoster(const std::string& file) {
  Input in{file};
  Run run;
  try {
    bool atEnd = false;
    while (!atEnd) {
      run.Students.emplace_back();
      atEnd = ReadStudent(in, run.Students.back());
    }
  } catch (const BadNumberFailure&) {
    run.BadNumber = true;
    run.Students.clear();
  }
  run.Count = static_cast<std::uint32_t>(run.Students.size());
  return run;
}

}  // namespace reference
