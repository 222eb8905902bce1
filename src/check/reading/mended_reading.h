// Reading on past a malformed number, so that one run finds every mistake. roster
// stops at the first; roster-check goes on as if each had been mended where it
// stands, in the one way that keeps one mistake from making false errors after it:
// - a word where the course belongs, after an empty name line: the empty line is
//   taken away, and the word's line is the student's name line;
// - a word at the start of a line where a grade belongs: the student ends at its
//   line before, and the next student begins with the word's line (a grade line
//   with too few grades, or a student that lacks a line);
// - grades with commas, semicolons or no-break spaces between them ("5,4,5,3,4"):
//   the grades that they are;
// - anything else: the token is taken for the number it should be.
// Up to the first malformed number it reads exactly as the plain reader does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reference/reader.h"
#include "reference/text_input.h"

namespace check::reading {

enum class MendKind { InPlace, RestartStudent, EndStudent };

struct Mend {
  MendKind Kind = MendKind::InPlace;
  int Number = 0;                   // which of the student's numbers was malformed
  reference::NumberRead Token{};    // as it was read
  reference::Position At{};         // where the reader stood when the test after it came
  reference::LineRead EmptyName{};  // RestartStudent: the blank line read as the name line
};

struct MendedReading {
  reference::Input* In = nullptr;
  reference::StudentRead Read;
  std::vector<Mend> Mends;  // of the student read last, in the order of the file
  bool HaveNext = false;    // EndStudent: the next student begins with Next
  reference::LineRead Next;
  std::uint64_t NextStart = 0;  // where in the text the next student begins
  std::string Rest;             // what followed the last malformed number on its line
  bool RestKept = false;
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
