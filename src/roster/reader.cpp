// Reading input.txt into the roster list: a test of the I/O code follows each
// step, so the first failure ends the run before anything is printed.

#include "roster/reader.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "support/io_code.h"
#include "support/heap.h"

namespace {

struct Piece {
  const char* Bytes;
  std::size_t Length;
};

// The lowest byte of eight that is a space has the lowest high bit set in the
// result; the bits above it may be wrong, and none is set when no byte is a space.
// The lowest byte is the first in memory on a little-endian machine.
std::uint64_t SpaceBits(const char* at) {
  constexpr std::uint64_t Ones = 0x0101010101010101;
  std::uint64_t eight;
  std::memcpy(&eight, at, sizeof eight);
  std::uint64_t spacesZero = eight ^ (Ones * ' ');
  return (spacesZero - Ones) & ~spacesZero & (Ones * 0x80);
}

// The first space from at on, or end when there is none. Names are passed over
// eight bytes at a time while eight remain; the byte loop finds the space within
// the eight on a machine that is not little-endian.
const char* FindSpace(const char* at, const char* end) {
  while (end - at >= 8) {
    if (std::uint64_t spaces = SpaceBits(at)) {
      if constexpr (std::endian::native == std::endian::little)
        return at + std::countr_zero(spaces) / 8;
      break;
    }
    at += 8;
  }
  while (at != end && *at != ' ') ++at;
  return at;
}

// FindSpace for a line whose block goes on for at least ReadAhead bytes behind
// end: the first sixteen bytes are looked at together, so that where a short word
// ends takes no branch; only a longer word goes on by FindSpace.
constexpr std::size_t ReadAhead = 16;

[[gnu::always_inline]] inline const char* FindSpaceReadingAhead(const char* at, const char* end) {
  if constexpr (std::endian::native != std::endian::little) {
    return FindSpace(at, end);
  } else {
    std::uint64_t low = SpaceBits(at), high = SpaceBits(at + 8);
    if ((low | high) == 0)
      return static_cast<std::size_t>(end - at) <= ReadAhead ? end : FindSpace(at + ReadAhead, end);
    // The place of the first space among the first eight bytes, or 7 when there is
    // none there, and then the count runs on into the next eight: no branch on
    // which. The top bit stands for the eighth byte and keeps the counts below 64.
    constexpr std::uint64_t Top = std::uint64_t{1} << 63;
    std::size_t place = std::countr_zero(low | Top) / 8;
    place += (low == 0) * (1 + std::countr_zero(high | Top) / 8);
    // A space found behind the line is none.
    const char* found = at + place;
    return found < end ? found : end;
  }
}

// The bytes before the first space, which is consumed with them. Without a
// space the word is empty and everything stays for the next field. Built into
// SplitFullName with its search: called twice there, the compiler would otherwise
// keep both as functions of their own and set up their constants at every call.
template <const char* (*Find)(const char*, const char*)>
[[gnu::always_inline]] inline Piece TakeWord(const char*& at, const char* end) {
  const char* space = Find(at, end);
  if (space == end) return {at, 0};
  Piece word{at, static_cast<std::size_t>(space - at)};
  at = space + 1;
  return word;
}

}  // namespace

void SplitFullName(const Text& line, TStudent& student) {
  const char* at = line.Bytes;
  const char* end = line.Bytes + line.Length;
  // Each piece starts within the line, so when the line's block has a whole
  // surname's capacity behind the line, the words can be looked for reading ahead
  // and every field can take its whole capacity. A name line nearly always leaves
  // that much of its first block unused.
  constexpr std::size_t Behind = sizeof student.Surname.Bytes;
  static_assert(Behind >= sizeof student.FirstName.Bytes &&
                Behind >= sizeof student.Patronymic.Bytes && Behind >= ReadAhead);
  if (line.Capacity - line.Length >= Behind) {
    Piece surname = TakeWord<FindSpaceReadingAhead>(at, end);
    Piece firstName = TakeWord<FindSpaceReadingAhead>(at, end);
    StoreCountedWhole(student.Surname, surname.Bytes, surname.Length);
    StoreCountedWhole(student.FirstName, firstName.Bytes, firstName.Length);
    StoreCountedWhole(student.Patronymic, at, static_cast<std::size_t>(end - at));
  } else {
    Piece surname = TakeWord<FindSpace>(at, end);
    Piece firstName = TakeWord<FindSpace>(at, end);
    StoreCounted(student.Surname, surname.Bytes, surname.Length);
    StoreCounted(student.FirstName, firstName.Bytes, firstName.Length);
    StoreCounted(student.Patronymic, at, static_cast<std::size_t>(end - at));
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
