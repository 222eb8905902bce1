// Reading on past a malformed number, so that one run finds every mistake. roster
// stops at the first; roster-check goes on as if each had been mended where it
// stands, in the one way that keeps one mistake from making false errors after it.
// Each way is a rule of its own (MendRule); up to the first malformed number it
// reads exactly as the plain reader does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "reference/reader.h"
#include "reference/text_input.h"

namespace check::reading {

// A line longer than this, its line end included, after a malformed word is not
// taken for a name line: the rest of a line that a skip passes over is kept only so
// far.
inline constexpr std::size_t RestKeptMost = 4096;
static_assert(RestKeptMost <= reference::PassedKept, "the skips keep the whole of such a rest");

enum class MendRule {
  // A word at the start of a line where grade 2 to 5 belongs, the grades before it
  // on a line above: grades are missing at the end of that line. The student ends
  // there, and the next one begins with the word's line; when blank lines stand
  // between, it begins with the first of them, as roster will read it once the
  // grades are added, and EmptyLine takes them away at once.
  MissingGrades,
  // A word at the start of a line that reads as a name line (two words) where the
  // group or grade 1 belongs: a line of the student is missing, and the next
  // student begins with the word's line.
  MissingLine,
  // A word where the course belongs, after a name line of nothing but spaces: the
  // empty lines are taken away, and the word's line is the student's name line.
  EmptyLine,
  // A word at the start of a line whose rest is longer than RestKeptMost: no line
  // so long is taken for a name line, and the word is taken for the number.
  LineTooLong,
  // Grades with commas, semicolons or no-break spaces between them ("5,4,5,3,4"):
  // the grades that they are, the pieces after the first filling those that follow.
  SeparatedGrades,
  // Anything else: the token is taken for the number that it should be.
  TakenAsNumber,
};

// What a rule does to the reading: reads on in the student, takes the student's
// name line away and reads it again from the word's line, or ends the student.
enum class MendKind { InPlace, RestartStudent, EndStudent };
MendKind KindOf(MendRule rule);

struct Mend {
  MendRule Rule = MendRule::TakenAsNumber;
  int Number = 0;                   // which of the student's numbers was malformed
  reference::NumberRead Token{};    // as it was read
  reference::Position At{};         // where the reader stood when the test after it came
  reference::LineRead EmptyName{};  // EmptyLine: the blank line read as the name line
};

struct MendedReading {
  reference::Input* In = nullptr;
  reference::StudentRead Read{};
  std::vector<Mend> Mends{};  // of the student read last, in the order of the file
  // EndStudent: the next student begins with Next as its name line, and with the
  // mend that its first line takes when it begins with blank lines.
  bool HaveNext = false;
  reference::LineRead Next{};
  std::optional<Mend> NextMend{};
  std::uint64_t NextStart = 0;  // where in the text the next student begins
};

// A byte that people put between numbers but that separates none for roster, which
// reads it as part of the token: a comma, a semicolon, or a space other than the
// plain one (the no-break space that a word processor puts in).
bool SeparatesNothing(char byte);

// A name line of nothing but spaces, which roster reads as three empty names.
bool IsBlankLine(const std::string& text);

// Reads the next student into reading.Read, going on past each malformed number;
// returns whether the file is at its end behind it.
bool ReadMended(MendedReading& reading);

}  // namespace check::reading
