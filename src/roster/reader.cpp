// Reading input.txt into the roster list: a test of the I/O code follows each
// step, so the first failure ends the run before anything is printed.

#include "roster/reader.h"

#include <cstddef>
#include <cstdint>

#include "roster/word_scan.h"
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

// How far behind a word's start a search and a store read when reading ahead: the
// search two words, a store its field's whole capacity, a surname's the most.
constexpr std::size_t ReadAhead = 2 * ScanWordBytes;
constexpr std::size_t ReadBehindWordStart = sizeof TStudent::Surname.Bytes;
static_assert(ReadBehindWordStart >= ReadAhead &&
              ReadBehindWordStart >= sizeof TStudent::FirstName.Bytes &&
              ReadBehindWordStart >= sizeof TStudent::Patronymic.Bytes);

// FindSpace where ReadAhead bytes may be read from at: they are looked at together,
// so that where a short word ends takes no branch; only a longer word goes on by
// FindSpace.
[[gnu::always_inline]] inline const char* FindSpaceReadingAhead(const char* at, const char* end) {
  ScanWord low = BytesEqual(LoadScanWord(at), ' ');
  ScanWord high = BytesEqual(LoadScanWord(at + ScanWordBytes), ' ');
  if ((low | high) == 0)
    return static_cast<std::size_t>(end - at) <= ReadAhead ? end : FindSpace(at + ReadAhead, end);
  // The place of the first space in the first word, or its last byte when there is
  // none there, and then the count runs on into the second: no branch on which.
  std::size_t place = FirstFlaggedOrLast(low) + (low == 0) * (1 + FirstFlaggedOrLast(high));
  const char* found = at + place;
  return found < end ? found : end;  // a space found behind the line is none
}

// The bytes before the first space, which is consumed with them. Without a
// space the word is empty and everything stays for the next field.
template <bool ReadingAhead>
[[gnu::always_inline]] inline Word TakeWord(const char*& at, const char* end) {
  const char* space = ReadingAhead ? FindSpaceReadingAhead(at, end) : FindSpace(at, end);
  if (space == end) return {at, 0};
  Word word{at, static_cast<std::size_t>(space - at)};
  at = space + 1;
  return word;
}

template <bool ReadingAhead, std::size_t Capacity>
void StoreName(CountedString<Capacity>& field, Word word) {
  if constexpr (ReadingAhead)
    StoreCountedWhole(field, word.Bytes, word.Length);
  else
    StoreCounted(field, word.Bytes, word.Length);
}

// Cuts the line from at to end at its first two spaces. Reading ahead, the spaces
// are looked for two words at a time past the line's end, and each field takes its
// whole capacity in one move; the caller makes sure that the bytes there were
// written. Built into SplitFullName with its searches, whose constants are then
// set up once for both.
template <bool ReadingAhead>
[[gnu::always_inline]] inline void SplitWords(const char* at, const char* end, TStudent& student) {
  Word surname = TakeWord<ReadingAhead>(at, end);
  Word firstName = TakeWord<ReadingAhead>(at, end);
  StoreName<ReadingAhead>(student.Surname, surname);
  StoreName<ReadingAhead>(student.FirstName, firstName);
  StoreName<ReadingAhead>(student.Patronymic, Word{at, static_cast<std::size_t>(end - at)});
}

}  // namespace

// Every word starts within the line, so when the line's block has ReadBehindWordStart
// written bytes behind the line, every search and store may read ahead: a name line
// nearly always leaves that much of its first block, which is written whole.
void SplitFullName(const Text& line, TStudent& student) {
  const char* end = line.Bytes + line.Length;
  if (line.Length + ReadBehindWordStart <= WrittenLineBytes(line))
    SplitWords<true>(line.Bytes, end, student);
  else
    SplitWords<false>(line.Bytes, end, student);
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
