// Reading input.txt into the roster list: a test of the I/O code follows each
// step, so the first failure ends the run before anything is printed.

#include "roster/reader.h"

#include <cstddef>
#include <cstdint>

#include "support/heap.h"
#include "support/io_code.h"

namespace {

// A word of the full-name line: where it starts in the line, and its length.
struct Word {
  const char* Bytes;
  std::size_t Length;
};

// The first space from at on, or end when there is none.
const char* FindSpace(const char* at, const char* end) {
  while (at != end && *at != ' ') ++at;
  return at;
}

// The bytes before the first space, which is consumed with them. Without a
// space the word is empty and everything stays for the next field.
Word TakeWord(const char*& at, const char* end) {
  const char* space = FindSpace(at, end);
  if (space == end) return {at, 0};
  Word word{at, static_cast<std::size_t>(space - at)};
  at = space + 1;
  return word;
}

}  // namespace

void SplitFullName(const Text& line, TStudent& student) {
  const char* at = line.Bytes;
  const char* end = line.Bytes + line.Length;
  Word surname = TakeWord(at, end);
  Word firstName = TakeWord(at, end);
  StoreCounted(student.Surname, surname.Bytes, surname.Length);
  StoreCounted(student.FirstName, firstName.Bytes, firstName.Length);
  StoreCounted(student.Patronymic, at, static_cast<std::size_t>(end - at));
}

bool ReadStudent(TextInput& in, TStudent& student) {
  {
    Text line;
    ReadLineText(in, line);
    SkipToNextLine(in);
    TestIoCode();
    SplitFullName(line, student);
  }
  student.Course = static_cast<std::uint8_t>(ReadInteger(in));
  SkipToNextLine(in);
  TestIoCode();
  student.Group = static_cast<std::uint8_t>(ReadInteger(in));
  SkipToNextLine(in);
  TestIoCode();
  for (std::uint8_t& grade : student.Grades) {
    grade = static_cast<std::uint8_t>(ReadInteger(in));
    TestIoCode();
  }
  SkipToNextLine(in);
  TestIoCode();
  bool atEnd = AtEndOfFile(in);
  TestIoCode();
  return atEnd;
}

std::uint32_t ReadStudents(TextInput& in, TStudent& first) {
  // One call site for every student, so that a test that fires has one location
  // whichever student it fires for.
  TStudent* student = &first;
  std::uint32_t count = 0;
  for (;;) {
    // Emptied before the student is read, so that the list ends well-formed at
    // every moment, also when a failure abandons it halfway.
    student->Next = nullptr;
    bool atEnd = ReadStudent(in, *student);
    ++count;
    if (atEnd) break;
    auto* next = static_cast<TStudent*>(NewBlock(sizeof(TStudent)));
    student->Next = next;
    student = next;
  }
  return count;
}

std::uint32_t LoadRoster(const char* fileName, TStudent& first) {
  TextInput in;
  OpenTextInput(in, fileName);
  TestIoCode();
  std::uint32_t count = ReadStudents(in, first);
  CloseTextInput(in);
  TestIoCode();
  return count;
}
