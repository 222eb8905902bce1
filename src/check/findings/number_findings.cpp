// The numbers' findings, each where its token stands.

#include "check/findings/number_findings.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "check/diagnostics/localize.h"
#include "check/text/characters.h"
#include "check/text/cp1251.h"
#include "check/text/quote.h"

namespace check::findings {

using diagnostics::Error;
using diagnostics::Finding;
using diagnostics::Format;
using diagnostics::Localized;
using diagnostics::LocalizedPlural;
using diagnostics::Note;
using diagnostics::Topic;
using reading::Mend;
using reading::MendKind;
using reading::MendRule;
using text::Cp1251Character;

namespace {

using reference::NumberRead;
using reference::Position;
using reference::StudentRead;

constexpr std::size_t None = std::string::npos;

Position After(const NumberRead& number) { return Further(number.Start, number.Token.size()); }

// The first character of a token that looks like a digit, when every character of
// it but signs and digits looks like one: then the person meant a number.
void NoteLookalike(const Reporting& r, const NumberRead& number, Finding& error) {
  std::string corrected;
  std::size_t first = None;
  for (std::size_t i = 0; i < number.Token.size(); ++i) {
    char c = number.Token[i];
    int digit = text::LookalikeDigit(Cp1251Character(static_cast<unsigned char>(c)));
    if (digit >= 0 && !(c >= '0' && c <= '9')) {
      if (first == None) first = i;
      corrected += static_cast<char>('0' + digit);
    } else if ((c >= '0' && c <= '9') || ((c == '-' || c == '+') && i == 0)) {
      corrected += c;
    } else {
      return;
    }
  }
  if (first == None) return;
  char32_t letter = Cp1251Character(static_cast<unsigned char>(number.Token[first]));
  int digit = text::LookalikeDigit(letter);
  std::int32_t value = 0;
  bool fits = reference::ParseInteger(corrected, value);
  std::string shown = text::Quote(std::string(1, number.Token[first]));
  const char* message =
      text::IsCyrillic(letter)
          ? fits ? Localized(
                       "%1$s is the Cyrillic letter %2$s, which looks like the digit %3$d; "
                       "type %4$s instead of %5$s")
                 : Localized("%1$s is the Cyrillic letter %2$s, which looks like the digit %3$d")
      : fits ? Localized(
                   "%1$s is the Latin letter %2$s, which looks like the digit %3$d; type "
                   "%4$s instead of %5$s")
             : Localized("%1$s is the Latin letter %2$s, which looks like the digit %3$d");
  error.Notes.push_back(Note(Further(number.Start, first),
                             Format(message, {shown, text::NamedCodePoint(letter), digit, corrected,
                                              QuoteAt(r, number.Start, number.Token)})));
}

// Numbers with commas, semicolons or no-break spaces between them, which separate
// nothing, or a no-break space before or after a number, which is part of it.
void NoteSeparators(const NumberRead& number, Finding& error) {
  const std::string& token = number.Token;
  std::size_t separator = None;
  std::string spaced;
  for (std::size_t i = 0; i < token.size(); ++i) {
    char c = token[i];
    bool nothing = reading::SeparatesNothing(c);
    if (nothing && separator == None) separator = i;
    if (!nothing && std::string_view("+-0123456789$xXabcdefABCDEF").find(c) == None) return;
    spaced += nothing ? ' ' : c;
  }
  if (separator == None) return;
  auto byte = static_cast<unsigned char>(token[separator]);
  std::size_t first = spaced.find_first_not_of(' '), last = spaced.find_last_not_of(' ');
  if (first == None) return;
  spaced = spaced.substr(first, last - first + 1);
  std::string text;
  if (byte == ',' || byte == ';')
    text = Format(Localized("only spaces separate numbers, not commas or semicolons: type %s"),
                  {text::Quote(spaced)});
  else if (spaced.find(' ') != None)
    text = Format(Localized("a no-break space (%1$s) separates no numbers, only a plain space "
                            "does: type %2$s"),
                  {text::NamedCodePoint(Cp1251Character(byte)), text::Quote(spaced)});
  else
    text = Format(Localized("a no-break space (%s) is not a plain space: roster reads it as "
                            "part of the number; delete it"),
                  {text::NamedCodePoint(Cp1251Character(byte))});
  error.Notes.push_back(Note(Further(number.Start, separator), text));
}

void ReportBadNumber(const Reporting& r, int index, const NumberRead& number) {
  Finding error =
      Error(number.Start,
            Format(Localized("%s of student %d is not a number: %s"),
                   {NumberName(index), r.Context.Index, QuoteAt(r, number.Start, number.Token)}),
            Topic::BadNumber);
  NoteLookalike(r, number, error);
  NoteSeparators(number, error);
  r.Take(std::move(error));
}

// The next student's name line where a number of this one belongs.
void ReportEndedStudent(const Reporting& r, const Mend& mend) {
  const NumberRead& number = mend.Token;
  std::string word = QuoteAt(r, number.Start, number.Token);
  int grade = mend.Number - reference::FirstGrade + 1;
  if (mend.Rule == MendRule::MissingGrades) {
    std::uint64_t missing = reference::NumberCount - static_cast<std::uint64_t>(mend.Number);
    Finding error = Error(
        After(r.Read.Numbers[mend.Number - 1]),
        Format(LocalizedPlural("%1$d grade is missing at the end of this line: student %2$d has "
                               "%3$d of 5; roster takes the first word of the next line, %4$s, "
                               "as grade %5$d; add the missing grade",
                               "%1$d grades are missing at the end of this line: student %2$d "
                               "has %3$d of 5; roster takes the first word of the next line, "
                               "%4$s, as grade %5$d; add the missing grades",
                               missing),
               {missing, r.Context.Index, grade - 1, word, grade}),
        Topic::MissingGrades);
    error.Notes.push_back(Note(
        number.Start, Format(Localized("here roster reads %s as grade %d, which is not a number"),
                             {word, grade})));
    r.Take(std::move(error));
    return;
  }
  r.Take(Error(number.Start,
               Format(Localized("%1$s of student %2$d is not a number: %3$s; this looks like the "
                                "name line of the next student, so a line of student %2$d is "
                                "probably missing"),
                      {NumberName(mend.Number), r.Context.Index, word}),
               Topic::BadNumber));
}

// An empty line read as the name line, with the name line after it where the
// course belongs.
void ReportEmptyLines(const Reporting& r, const Mend& mend) {
  const NumberRead& number = mend.Token;
  std::uint64_t lines = number.Start.Line - mend.EmptyName.Start.Line;
  std::string word = QuoteAt(r, number.Start, number.Token);
  Finding error =
      Error(mend.EmptyName.Start,
            Format(LocalizedPlural("%1$d empty line before the name line of student %2$d: "
                                   "roster reads it as the name line, and the name line as the "
                                   "course, %3$s, which is not a number; delete the empty line",
                                   "%1$d empty lines before the name line of student %2$d: "
                                   "roster reads the first as the name line, and the name line "
                                   "as the course, %3$s, which is not a number; delete the "
                                   "empty lines",
                                   lines),
                   {lines, r.Context.Index, word}),
            Topic::EmptyLine);
  error.Notes.push_back(
      Note(number.Start,
           Format(Localized("here roster reads the course of student %d"), {r.Context.Index})));
  r.Take(std::move(error));
}

void ReportSkip(const Reporting& r, const reference::SkipRead& skip, int after) {
  if (!skip.PassedText) return;
  std::string shown = skip.Text.substr(0, std::min<std::uint64_t>(skip.Length, skip.Text.size()));
  r.Take(diagnostics::Warning(skip.TextStart,
                              Format(Localized("text after %s is passed over: %s"),
                                     {NumberName(after), QuoteAt(r, skip.TextStart, shown)}),
                              Topic::PassedOver));
}

// What the skip after a number passed over: after the course, the group and the
// fifth grade, each skip the rest of its line.
const reference::SkipRead* SkipAfter(const StudentRead& read, int number) {
  if (number == reference::CourseNumber) return &read.AfterCourse;
  if (number == reference::GroupNumber) return &read.AfterGroup;
  if (number == reference::NumberCount - 1) return &read.AfterGrades;
  return nullptr;
}

const Mend* MendOf(const std::vector<Mend>& mends, int number) {
  for (const Mend& mend : mends)
    if (mend.Number == number && KindOf(mend.Rule) != MendKind::RestartStudent) return &mend;
  return nullptr;
}

void ReportLongToken(const Reporting& r, int i, const NumberRead& number) {
  std::string token = QuoteAt(r, number.Start, number.Token);
  bool next = i >= reference::FirstGrade && i + 1 < reference::NumberCount;
  r.Take(diagnostics::Warning(
      number.Start,
      next ? Format(Localized("a token longer than 32 characters: roster reads %s from "
                              "its first 32, %s, and the rest as %s"),
                    {NumberName(i), token, NumberName(i + 1)})
           : Format(Localized("a token longer than 32 characters: roster reads %s from "
                              "its first 32, %s"),
                    {NumberName(i), token}),
      Topic::LongToken));
}

}  // namespace

std::string NumberName(int number) {
  if (number == reference::CourseNumber) return Localized("the course");
  if (number == reference::GroupNumber) return Localized("the group");
  return Format(Localized("grade %d"), {number - reference::FirstGrade + 1});
}

void ReportMend(const Reporting& r, const Mend& mend) {
  if (KindOf(mend.Rule) == MendKind::RestartStudent)
    ReportEmptyLines(r, mend);
  else if (KindOf(mend.Rule) == MendKind::EndStudent)
    ReportEndedStudent(r, mend);
  else
    ReportBadNumber(r, mend.Number, mend.Token);
}

void ReportNumbers(const Reporting& r, const std::vector<Mend>& mends) {
  const StudentRead& read = r.Read;
  for (int i = 0; i < read.NumbersRead; ++i) {
    const NumberRead& number = read.Numbers[i];
    if (number.Missing) continue;  // the end of the file says so
    if (number.Malformed) {
      const Mend* mend = MendOf(mends, i);
      if (mend != nullptr && KindOf(mend->Rule) == MendKind::EndStudent)
        ReportEndedStudent(r, *mend);
      else
        ReportBadNumber(r, i, number);
    } else {
      if (number.Cut) ReportLongToken(r, i, number);
      if (number.Value < 0 || number.Value > 255) {
        std::string value = std::to_string(number.Value);
        std::string written = number.Token == value ? value : number.Token + " (" + value + ")";
        r.Take(diagnostics::Warning(
            number.Start,
            Format(Localized("%s is %s, outside 0 to 255; roster stores %d"),
                   {NumberName(i), written, static_cast<std::uint8_t>(number.Value)}),
            Topic::OutOfRange));
      }
    }
    if (const reference::SkipRead* skip = SkipAfter(read, i)) ReportSkip(r, *skip, i);
  }
}

}  // namespace check::findings
