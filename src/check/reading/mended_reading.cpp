// The choice of a mend, and the reading on that it makes.

#include "check/reading/mended_reading.h"

#include <string>
#include <string_view>

#include "check/text/characters.h"
#include "check/text/cp1251.h"

namespace check::reading {

namespace {

using reference::LineRead;
using reference::NumberRead;
using reference::StudentRead;

// A line longer than this after a malformed number is not taken for a name line.
constexpr std::size_t RestKeptMost = 4096;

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

MendKind Choose(const MendedReading& reading, const NumberRead& number, int index) {
  if (!reading.RestKept || number.Start.Column != 1 || !IsWord(number.Token))
    return MendKind::InPlace;
  if (index == reference::CourseNumber)
    return IsBlankLine(reading.Read.Name.Text) ? MendKind::RestartStudent : MendKind::InPlace;
  if (index > reference::FirstGrade && number.LinesPassed > 0) return MendKind::EndStudent;
  return LooksLikeNameLine(number.Token + reading.Rest) ? MendKind::EndStudent : MendKind::InPlace;
}

// The malformed token and the rest of its line as a name line, read by the plain
// reader's own rule.
LineRead LineFrom(const NumberRead& number, const std::string& rest) {
  std::string bytes = number.Token + rest;
  reference::StringSource source{&bytes};
  reference::Input in{.Source = reference::SourceOf(source)};
  in.Where = number.Start;
  LineRead line;
  reference::ReadLineText(in, line);
  return line;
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

}  // namespace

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
  reference::BeginStudent(read);
  if (reading.HaveNext) {
    reading.HaveNext = false;
    TakeName(read, std::move(reading.Next));
  } else {
    reference::ReadNameLine(in, read);
  }
  // The rest of a malformed number's line, looked at before the skip after the
  // course or the group passes over it.
  auto seen = [&](reference::Input& input, const StudentRead& now, int index) {
    const NumberRead& number = now.Numbers[index];
    if (!number.Malformed || number.Start.Column != 1) return;
    reading.Rest = reference::PeekLine(input, RestKeptMost + 1);
    reading.RestKept = reading.Rest.size() <= RestKeptMost;
  };
  for (;;) {
    try {
      bool atEnd = reference::ReadNumbers(in, read, seen);
      reading.NextStart = in.Where.Offset;
      return atEnd;
    } catch (const reference::BadNumberFailure&) {
      in.BadNumber = false;
      int index = read.NumbersRead - 1;
      Mend mend{.Number = index, .Token = read.Numbers[index], .At = in.Where};
      mend.Kind = Choose(reading, mend.Token, index);
      reading.RestKept = false;
      if (mend.Kind == MendKind::InPlace) {
        if (index >= reference::FirstGrade) TakeGradesFrom(read, mend.Token);
        reading.Mends.push_back(std::move(mend));
        continue;
      }
      LineRead line = LineFrom(mend.Token, reading.Rest);
      if (index >= reference::FirstGrade) {  // no skip has passed over the rest of the line yet
        LineRead passed;
        reference::ReadLineText(in, passed);
        reference::SkipToNextLine(in);
      }
      if (mend.Kind == MendKind::RestartStudent) {
        mend.EmptyName = read.Name;
        reading.Mends.push_back(std::move(mend));
        reference::BeginStudent(read);
        TakeName(read, std::move(line));
        continue;
      }
      reading.NextStart = mend.Token.Start.Offset;
      reading.Mends.push_back(std::move(mend));
      reading.Next = std::move(line);
      reading.HaveNext = true;
      return false;
    }
  }
}

}  // namespace check::reading
