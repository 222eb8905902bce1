// The choice of a mend's rule, and the reading on that it makes.

#include "check/reading/mended_reading.h"

#include <optional>
#include <string>
#include <string_view>

#include "check/text/characters.h"
#include "check/text/cp1251.h"

namespace check::reading {

namespace {

using reference::LineRead;
using reference::NumberRead;
using reference::Position;
using reference::StudentRead;

bool IsLetter(unsigned char byte) {
  if (byte == text::NoCharacterByte) return true;  // a letter that Windows-1251 lacks, as a rule
  char32_t character = text::Cp1251Character(byte);
  return text::IsCyrillic(character) || text::IsLatinLetter(character);
}

// Two letters at least, and hyphens or apostrophes between: what a name begins
// with, and what no number is.
bool IsWord(std::string_view text) {
  std::size_t letters = 0;
  for (char c : text) {
    if (IsLetter(static_cast<unsigned char>(c)))
      ++letters;
    else if (c != '-' && c != '\'')
      return false;
  }
  return letters >= 2;
}

// Two words of letters, with a space between: a name line, not a line of numbers.
bool LooksLikeNameLine(std::string_view line) {
  std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return false;
  std::string_view rest = line.substr(space + 1);
  return IsWord(line.substr(0, space)) && IsWord(rest.substr(0, rest.find_first_of(" \t\r\n")));
}

// The pieces of a token that bytes which separate nothing cut into numbers
// ("5,4,5"), or none when a piece is no number.
std::vector<std::string> NumbersIn(const std::string& token) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = start;
    while (end < token.size() && !SeparatesNothing(token[end])) ++end;
    if (end == token.size()) end = std::string::npos;
    pieces.push_back(token.substr(start, end - start));
    std::int32_t value = 0;
    if (!reference::ParseInteger(pieces.back(), value)) return {};
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return pieces.size() > 1 ? pieces : std::vector<std::string>{};
}

// The rest of a malformed number's line: its bytes behind the token, up to and
// including its line feed, or to the end of the file and the byte 26 there.
struct Rest {
  std::string Bytes;
  bool Kept = false;  // no longer than RestKeptMost: all of it is in Bytes
};

// The skip after the course and after the group has passed over the rest of their
// line, and says what it passed; behind a grade the rest is still ahead.
Rest RestOfLine(reference::Input& in, const StudentRead& read, int index) {
  Rest rest;
  if (index == reference::CourseNumber || index == reference::GroupNumber) {
    const reference::Passed& passed =
        (index == reference::CourseNumber ? read.AfterCourse : read.AfterGroup).Bytes;
    rest.Bytes = passed.Kept;
    std::uint64_t count = passed.Count;
    if (reference::AtEndOfFileMark(in)) {
      rest.Bytes += static_cast<char>(reference::EndOfFileMark);
      ++count;
    }
    rest.Kept = count <= RestKeptMost;
    return rest;
  }
  rest.Bytes = reference::LookAhead(in, RestKeptMost + 1);
  std::size_t end = rest.Bytes.find_first_of(
      {static_cast<char>(reference::LineFeed), static_cast<char>(reference::EndOfFileMark)});
  if (end != std::string::npos) rest.Bytes.resize(end + 1);
  rest.Kept = rest.Bytes.size() <= RestKeptMost;
  return rest;
}

// Only a word at the start of a line can begin a name line.
bool MayBeginALine(const NumberRead& number) {
  return number.Start.Column == 1 && IsWord(number.Token);
}

// The rule for the malformed number index of a student whose name line is name;
// rest is there when the number may begin a line.
MendRule Choose(const LineRead& name, const NumberRead& number, int index,
                const std::optional<Rest>& rest) {
  if (!rest)
    return index >= reference::FirstGrade && !NumbersIn(number.Token).empty()
               ? MendRule::SeparatedGrades
               : MendRule::TakenAsNumber;
  if (!rest->Kept) return MendRule::LineTooLong;
  if (index == reference::CourseNumber)
    return IsBlankLine(name.Text) ? MendRule::EmptyLine : MendRule::TakenAsNumber;
  if (index > reference::FirstGrade && number.LinesPassed > 0) return MendRule::MissingGrades;
  return LooksLikeNameLine(number.Token + rest->Bytes) ? MendRule::MissingLine
                                                       : MendRule::TakenAsNumber;
}

// A line read by the plain reader's own rule from bytes that stood at start.
LineRead LineAt(const Position& start, const std::string& bytes) {
  reference::StringSource source{&bytes};
  reference::Input in{.Source = reference::SourceOf(source), .Where = start};
  return reference::ReadLineText(in);
}

// Grades written with commas (or the like) between them, as the grades that they
// are: the pieces after the first fill the grades that follow.
void TakeGradesFrom(StudentRead& read, const NumberRead& token) {
  std::vector<std::string> pieces = NumbersIn(token.Token);
  std::size_t at = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0 && read.NumbersRead < reference::NumberCount) {
      NumberRead& number = read.Numbers[read.NumbersRead++];
      number = NumberRead{};
      number.Start = token.Start;
      number.Start.Column += at;
      number.Start.Offset += at;
      number.Token = pieces[i];
      reference::ParseInteger(number.Token, number.Value);
    }
    at += pieces[i].size() + 1;
  }
}

void TakeName(StudentRead& read, LineRead line) {
  read.Name = std::move(line);
  read.Split = reference::SplitFullName(read.Name.Text, read.Stored);
}

// The blanks in front of the word of a MissingGrades mend, when more than its
// line feed: the first line behind that line feed, which roster will read as the
// next student's name line once the grades are added, and, at the course that the
// word then is, the mend that it takes. None when the blanks kept do not hold
// that line whole, or the word's line takes no EmptyLine mend there.
std::optional<Mend> MendAfterMissingGrades(const Mend& missing, const Rest& rest) {
  const reference::Passed& blanks = missing.Token.Blanks;
  if (missing.Token.LinesPassed < 2) return std::nullopt;
  std::size_t first = blanks.Kept.find(static_cast<char>(reference::LineFeed));
  std::size_t second = blanks.Kept.find(static_cast<char>(reference::LineFeed), first + 1);
  if (second == std::string::npos) return std::nullopt;
  Position start = blanks.Start;
  for (std::size_t i = 0; i <= first; ++i)
    reference::Advance(start, static_cast<unsigned char>(blanks.Kept[i]));
  Mend mend{.Number = reference::CourseNumber,
            .Token = missing.Token,
            .EmptyName = LineAt(start, blanks.Kept.substr(first + 1, second - first))};
  mend.Rule = Choose(mend.EmptyName, mend.Token, reference::CourseNumber, rest);
  if (mend.Rule != MendRule::EmptyLine) return std::nullopt;
  // As the course, the word comes behind the skip of the blank name line's end.
  mend.Token.LinesPassed -= 2;
  Position behind = mend.EmptyName.Start;
  for (std::size_t i = first + 1; i <= second; ++i)
    reference::Advance(behind, static_cast<unsigned char>(blanks.Kept[i]));
  mend.Token.Blanks = {behind, blanks.Kept.substr(second + 1), blanks.Count - (second + 1)};
  return mend;
}

// An EndStudent or RestartStudent mend: the word's line is a name line.
bool TakeLine(MendedReading& reading, Mend mend, const Rest& rest) {
  reference::Input& in = *reading.In;
  StudentRead& read = reading.Read;
  LineRead line = LineAt(mend.Token.Start, mend.Token.Token + rest.Bytes);
  if (mend.Number >= reference::FirstGrade) {  // no skip has passed over the rest of the line yet
    reference::ReadLineText(in);
    reference::SkipToNextLine(in);
  }
  if (KindOf(mend.Rule) == MendKind::RestartStudent) {
    mend.EmptyName = read.Name;
    reading.Mends.push_back(std::move(mend));
    read = StudentRead{};
    TakeName(read, std::move(line));
    return false;
  }
  reading.NextStart = mend.Token.Start.Offset;
  if (mend.Rule == MendRule::MissingGrades) {
    reading.NextMend = MendAfterMissingGrades(mend, rest);
    if (reading.NextMend) {
      reading.NextMend->At = in.Where;
      reading.NextStart = reading.NextMend->EmptyName.Start.Offset;
    }
  }
  reading.Mends.push_back(std::move(mend));
  reading.Next = std::move(line);
  reading.HaveNext = true;
  return true;
}

}  // namespace

MendKind KindOf(MendRule rule) {
  switch (rule) {
    case MendRule::MissingGrades:
    case MendRule::MissingLine: return MendKind::EndStudent;
    case MendRule::EmptyLine: return MendKind::RestartStudent;
    default: return MendKind::InPlace;
  }
}

bool SeparatesNothing(char byte) {
  return byte == ',' || byte == ';' ||
         text::IsOtherSpace(text::Cp1251Character(static_cast<unsigned char>(byte)));
}

bool IsBlankLine(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

bool ReadMended(MendedReading& reading) {
  reference::Input& in = *reading.In;
  StudentRead& read = reading.Read;
  reading.Mends.clear();
  read = StudentRead{};
  if (reading.HaveNext) {
    reading.HaveNext = false;
    TakeName(read, std::move(reading.Next));
    if (reading.NextMend) reading.Mends.push_back(std::move(*reading.NextMend));
    reading.NextMend.reset();
  } else {
    reference::ReadNameLine(in, read);
  }
  for (;;) {
    reference::ReadEnd end = reference::ReadNumbers(in, read);
    if (end != reference::ReadEnd::BadNumber) {
      reading.NextStart = in.Where.Offset;
      return end == reference::ReadEnd::AtEnd;
    }
    int index = read.NumbersRead - 1;
    Mend mend{.Number = index, .Token = read.Numbers[index], .At = in.Where};
    std::optional<Rest> rest;
    if (MayBeginALine(mend.Token)) rest = RestOfLine(in, read, index);
    mend.Rule = Choose(read.Name, mend.Token, index, rest);
    if (KindOf(mend.Rule) != MendKind::InPlace) {
      if (TakeLine(reading, std::move(mend), *rest)) return false;
      continue;
    }
    if (mend.Rule == MendRule::SeparatedGrades) TakeGradesFrom(read, mend.Token);
    reading.Mends.push_back(std::move(mend));
  }
}

}  // namespace check::reading
