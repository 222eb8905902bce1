// Printing the roster list. The labels are Windows-1251 bytes; names and numbers
// are written exactly as stored, with CR LF after every line.
//
// A block is one output statement of these appends, in this order (a failed write
// drops the rest of the append it falls in; see output.h):
//   line 1  the surname line: label, name, CR LF                  one append
//   line 2  the first-name line                                   one append
//   line 3  the patronymic line                                   one append
//   line 4  the course label; the course; CR LF                   three appends
//   line 5  the group label; the group; CR LF                     three appends
//   line 6  the grades line, a heap text: label, grades, CR LF    one append
//   line 7  CR LF, by end line                                    one append
//
// Lines 1 to 5 are composed in place one behind another and counted in as one run,
// lines 6 and 7 as another (CountAppendsIn): the same appends, each counted in as
// it would be alone, with a test of the buffer's room per run instead of per append.

#include "roster/printer.h"

#include <cstring>

#include "roster/output.h"
#include "support/io_code.h"
#include "support/number_text.h"

namespace {

// "Прочитано записей: " (19 bytes), "Фамилия:  ", "Имя:      ", "Отчество: " (10
// bytes each), "Курс:   ", "Группа: " (8 bytes each) and "Оценки за экзамен: " (19
// bytes), in Windows-1251.
constexpr char CountLabel[] = "\xCF\xF0\xEE\xF7\xE8\xF2\xE0\xED\xEE \xE7\xE0\xEF\xE8\xF1\xE5\xE9: ";
constexpr char SurnameLabel[] = "\xD4\xE0\xEC\xE8\xEB\xE8\xFF:  ";
constexpr char FirstNameLabel[] = "\xC8\xEC\xFF:      ";
constexpr char PatronymicLabel[] = "\xCE\xF2\xF7\xE5\xF1\xF2\xE2\xEE: ";
constexpr char CourseLabel[] = "\xCA\xF3\xF0\xF1:   ";
constexpr char GroupLabel[] = "\xC3\xF0\xF3\xEF\xEF\xE0: ";
constexpr char GradesLabel[] = "\xCE\xF6\xE5\xED\xEA\xE8 \xE7\xE0 \xFD\xEA\xE7\xE0\xEC\xE5\xED: ";

constexpr std::size_t NameLabelLength = 10;
constexpr std::size_t NumberLabelLength = 8;
constexpr std::size_t GradesLabelLength = sizeof GradesLabel - 1;
constexpr std::size_t GradesTextMost = 5 * 4;  // three digits and a space per grade
constexpr std::size_t GradesLineMost = GradesLabelLength + GradesTextMost + 2;

// A name line: the label, the length stored bytes of the name, CR LF; at most 42 bytes.
// All the name's Capacity bytes are copied, in one fixed-size move with no branch on
// the length, and CR LF goes over those past the length: they are no part of the line.
// The length is read once: the line's bytes may for all the compiler knows be the
// record's. Returns the line's length.
template <std::size_t Capacity>
inline std::size_t ComposeNameLine(char* line, const char (&label)[NameLabelLength + 1],
                                   const CountedString<Capacity>& name) {
  static_assert(NameLabelLength + Capacity + 2 <= InPlaceAppendMost);
  std::size_t length = name.Length;
  std::memcpy(line, label, NameLabelLength);
  std::memcpy(line + NameLabelLength, name.Bytes, Capacity);
  std::memcpy(line + NameLabelLength + length, "\r\n", 2);
  return NameLabelLength + length + 2;
}

// A number line's three appends, the label, the value in decimal, CR LF, composed
// at room + at; notes where each ends and returns where the last does.
inline std::size_t ComposeNumberLine(char* room, std::size_t at,
                                     const char (&label)[NumberLabelLength + 1], std::uint8_t value,
                                     std::uint8_t* ends) {
  std::memcpy(room + at, label, NumberLabelLength);
  ends[0] = static_cast<std::uint8_t>(at += NumberLabelLength);
  ends[1] = static_cast<std::uint8_t>(at += FormatDecimal(value, room + at));
  std::memcpy(room + at, "\r\n", 2);
  ends[2] = static_cast<std::uint8_t>(at += 2);
  return at;
}

// Lines 1 to 5, nine appends: the three name lines one each, the two number lines
// three each, composed in place one behind another and counted in as a run.
constexpr std::size_t NameAndNumberLinesMost = 42 + 32 + 32 + 2 * (NumberLabelLength + 3 + 2);

inline void AppendNameAndNumberLines(OutputStream& out, const TStudent& student) {
  static_assert(NameAndNumberLinesMost <= InPlaceRunMost);
  char* room = AppendRoom(out);
  std::uint8_t ends[9];
  std::size_t at = ComposeNameLine(room, SurnameLabel, student.Surname);
  ends[0] = static_cast<std::uint8_t>(at);
  at += ComposeNameLine(room + at, FirstNameLabel, student.FirstName);
  ends[1] = static_cast<std::uint8_t>(at);
  at += ComposeNameLine(room + at, PatronymicLabel, student.Patronymic);
  ends[2] = static_cast<std::uint8_t>(at);
  at = ComposeNumberLine(room, at, CourseLabel, student.Course, ends + 3);
  ComposeNumberLine(room, at, GroupLabel, student.Group, ends + 6);
  CountAppendsIn(out, ends);
}

// The grades line as one heap text: the label, the grades text, CR LF. Its block
// is asked for at the most that the line takes, so that the line is composed
// straight in it by fixed-size moves: the grades text's whole block, then CR LF
// over what lies past the text.
void GradesLineText(const Text& grades, Text& line) {
  ReserveText(line, GradesLineMost);
  std::memcpy(line.Bytes, GradesLabel, GradesLabelLength);
  std::memcpy(line.Bytes + GradesLabelLength, grades.Bytes, GradesTextMost);
  std::memcpy(line.Bytes + GradesLabelLength + grades.Length, "\r\n", 2);
  line.Length = GradesLabelLength + grades.Length + 2;
}

// Line 6, copied in place from its heap text, and line 7, the end line: two
// appends, counted in as a run.
inline void AppendGradesLineAndEndLine(OutputStream& out, const Text& line) {
  static_assert(GradesLineMost + 2 <= InPlaceAppendMost);
  char* room = AppendRoom(out);
  std::memcpy(room, line.Bytes, GradesLineMost);
  std::memcpy(room + line.Length, "\r\n", 2);
  const std::uint8_t ends[] = {static_cast<std::uint8_t>(line.Length),
                               static_cast<std::uint8_t>(line.Length + 2)};
  CountAppendsIn(out, ends);
  FinishEndLine(out);
}

}  // namespace

// The text starts empty and grows by each grade's digits and a space, and so runs
// out of memory as a lengthened text does. It is lengthened once, at its first
// piece, to the most that five grades take, and every piece goes straight into
// it: a lengthening at each piece, ten requests, made whole runs 5 to 12% slower
// (bench/RESULTS.md).
void GradesText(const TStudent& student, Text& grades) {
  LengthenText(grades, GradesTextMost);
  std::size_t length = 0;
  for (std::uint8_t grade : student.Grades) {
    length += FormatDecimal(grade, grades.Bytes + length);
    grades.Bytes[length++] = ' ';
  }
  grades.Length = length;
}

// Everything that the block calls is built into its code, as far as the compiler
// can: measured, that made printing to a pipe some 2.5% faster (bench/RESULTS.md).
[[gnu::flatten]] void PrintStudent(const TStudent& student) {
  OutputStream& out = StandardOutput();
  AppendNameAndNumberLines(out, student);
  // Two heap texts for a line of at most 41 bytes, which a fixed buffer would hold:
  // they keep the program's failure behaviour. When the heap runs out at either,
  // EOutOfMemory is raised, from the lengthening routine for the grades text and from
  // the new-block routine for line 6, with lines 1 to 5 of this block in the stream
  // and line 6 not, so a redirected output ends with those five lines before the
  // report; and each block makes two requests of the heap, which a heap sweep fails
  // in turn.
  Text grades;
  GradesText(student, grades);
  Text line;
  GradesLineText(grades, line);
  AppendGradesLineAndEndLine(out, line);
  TestIoCode();
}

void PrintRoster(const TStudent& first) {
  for (const TStudent* student = &first; student != nullptr; student = student->Next)
    PrintStudent(*student);
}

void WriteCountLine(std::uint32_t count) {
  OutputStream& out = StandardOutput();
  AppendBytes(out, CountLabel, sizeof CountLabel - 1);
  AppendNumber(out, count);
  AppendBytes(out, "\r\n", 2);
  EndLine(out);
}
