// Reading input.txt into the roster list: a test of the I/O code follows each
// step, so the first failure ends the run before anything is printed.

#include "roster/reader.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "shell/failure.h"
#include "shell/heap.h"

namespace {

struct Piece {
  const char* Bytes;
  std::size_t Length;
};

// The first space from at on, or end when there is none. Names are passed over
// eight bytes at a time while eight remain.
const char* FindSpace(const char* at, const char* end) {
  constexpr std::uint64_t Ones = 0x0101010101010101;
  constexpr std::uint64_t HighBits = Ones * 0x80;
  while (end - at >= 8) {
    std::uint64_t eight;
    std::memcpy(&eight, at, sizeof eight);
    std::uint64_t spacesZero = eight ^ (Ones * ' ');
    // Some byte is zero exactly when this leaves a high bit set; the lowest one set
    // marks the first zero byte, which is the first in memory on a little-endian
    // machine. The byte loop below finds it on any other.
    std::uint64_t zero = (spacesZero - Ones) & ~spacesZero & HighBits;
    if (zero != 0) {
      if constexpr (std::endian::native == std::endian::little)
        return at + std::countr_zero(zero) / 8;
      break;
    }
    at += 8;
  }
  while (at != end && *at != ' ') ++at;
  return at;
}

// The bytes before the first space, which is consumed with them. Without a
// space the word is empty and everything stays for the next field.
Piece TakeWord(const char*& at, const char* end) {
  const char* space = FindSpace(at, end);
  if (space == end) return {at, 0};
  Piece word{at, static_cast<std::size_t>(space - at)};
  at = space + 1;
  return word;
}

}  // namespace

void SplitFullName(const Text& line, TStudent& student) {
  const char* at = line.Bytes;
  const char* end = line.Bytes + line.Length;
  Piece surname = TakeWord(at, end);
  Piece firstName = TakeWord(at, end);
  Piece patronymic{at, static_cast<std::size_t>(end - at)};
  // Each piece starts within the line, so when the line's block has a whole
  // surname's capacity behind the line, every field can take its whole capacity.
  // A name line nearly always leaves that much of its first block unused.
  constexpr std::size_t Behind = sizeof student.Surname.Bytes;
  static_assert(Behind >= sizeof student.FirstName.Bytes &&
                Behind >= sizeof student.Patronymic.Bytes);
  if (line.Capacity - line.Length >= Behind) {
    StoreCountedWhole(student.Surname, surname.Bytes, surname.Length);
    StoreCountedWhole(student.FirstName, firstName.Bytes, firstName.Length);
    StoreCountedWhole(student.Patronymic, patronymic.Bytes, patronymic.Length);
  } else {
    StoreCounted(student.Surname, surname.Bytes, surname.Length);
    StoreCounted(student.FirstName, firstName.Bytes, firstName.Length);
    StoreCounted(student.Patronymic, patronymic.Bytes, patronymic.Length);
  }
}

bool ReadStudent(TextInput& in, TStudent& student) {
  {
    Text line;
    ReadLineText(in, line);
    SkipToNextLine(in);
    TestIoCode();
    SplitFullName(line, student);
  }
  // A number line taken whole could record no code, so its tests have nothing to find.
  if (!TakeSmallNumberLine<1>(in, &student.Course)) {
    student.Course = static_cast<std::uint8_t>(ReadInteger(in));
    SkipToNextLine(in);
    TestIoCode();
  }
  if (!TakeSmallNumberLine<1>(in, &student.Group)) {
    student.Group = static_cast<std::uint8_t>(ReadInteger(in));
    SkipToNextLine(in);
    TestIoCode();
  }
  if (!TakeSmallNumberLine<sizeof TStudent::Grades>(in, student.Grades)) {
    for (std::uint8_t& grade : student.Grades) {
      grade = static_cast<std::uint8_t>(ReadInteger(in));
      TestIoCode();
    }
    SkipToNextLine(in);
    TestIoCode();
  }
  bool atEnd = AtEndOfFile(in);
  TestIoCode();
  return atEnd;
}

std::uint32_t LoadRoster(const char* fileName, TStudent& first) {
  TextInput in;
  OpenTextInput(in, fileName);
  TestIoCode();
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
  CloseTextInput(in);
  TestIoCode();
  return count;
}
