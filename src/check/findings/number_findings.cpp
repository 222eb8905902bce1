// The numbers' findings, each where its token stands.

#include "check/findings/number_findings.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "check/findings/messages.h"
#include "check/text/characters.h"
#include "check/text/cp1251.h"
#include "check/text/quote.h"

namespace check::findings {

using diagnostics::CodePoint;
using diagnostics::Error;
using diagnostics::Finding;
using diagnostics::Message;
using diagnostics::Note;
using diagnostics::Quoted;
using diagnostics::Say;
using diagnostics::Topic;
using reading::Mend;
using reading::MendKind;
using reading::MendRule;
using text::Cp1251Character;

namespace {

using reference::NumberRead;
using reference::Position;
using reference::StudentRead;

// No position found yet. Being npos, it serves both the loops' own indexes and the results of
// find.
constexpr std::size_t None = std::string::npos;

// The place just behind the token's last character, where ReportEndedStudent lets the missing
// grades begin.
Position After(const NumberRead& number) { return Further(number.Start, number.Token.size()); }

// The first character of a token that looks like a digit, when every character of
// it but signs and digits looks like one: then the person meant a number.
void NoteLookalike(const Reporting& r, const NumberRead& number, Finding& error) {
  // The token as the person meant it, built one character for one: if O looks like 0, "1O2"
  // becomes "102", and first stays at 1, the place of the first letter replaced.
  std::string corrected;
  std::size_t first = None;
  for (std::size_t i = 0; i < number.Token.size(); ++i) {
    char c = number.Token[i];
    int digit = text::LookalikeDigit(Cp1251Character(static_cast<unsigned char>(c)));
    // The second test keeps a real digit from counting as a lookalike of itself, which would set
    // first and put a note on a token without any letter.
    if (digit >= 0 && !(c >= '0' && c <= '9')) {
      if (first == None) first = i;
      corrected += static_cast<char>('0' + digit);
    } else if ((c >= '0' && c <= '9') || ((c == '-' || c == '+') && i == 0)) {
      // A sign counts only in front: "-5" is copied as it is, while the minus in "5-3" ends the
      // search without a note.
      corrected += c;
    } else {
      // One character that is neither digit, lookalike nor leading sign is enough to drop the
      // guess. The error is still untouched here, as the note is added only at the end.
      return;
    }
  }
  if (first == None) return;
  char32_t letter = Cp1251Character(static_cast<unsigned char>(number.Token[first]));
  int digit = text::LookalikeDigit(letter);
  std::int32_t value = 0;
  // Only the answer matters, not the value: when the corrected token does not parse, as with too
  // many digits for 32 bits, the shorter message names the letter and its digit without offering
  // the corrected number.
  bool fits = reference::ParseInteger(corrected, value);
  Quoted shown{text::Shown(std::string(1, number.Token[first]))};
  bool cyrillic = text::IsCyrillic(letter);
  Message said =
      fits ? Say(cyrillic ? msg::CyrillicLookalike : msg::LatinLookalike, shown, CodePoint{letter},
                 digit, corrected, QuoteAt(r, number.Start, number.Token))
           : Say(cyrillic ? msg::CyrillicLookalikeAlone : msg::LatinLookalikeAlone, shown,
                 CodePoint{letter}, digit);
  error.Notes.push_back(Note(Further(number.Start, first), std::move(said)));
}

// Numbers with commas, semicolons or no-break spaces between them, which separate
// nothing, or a no-break space before or after a number, which is part of it.
void NoteSeparators(const NumberRead& number, Finding& error) {
  const std::string& token = number.Token;
  std::size_t separator = None;
  // The token with each separator turned into one space, so that its indexes match the token's
  // until the trimming below.
  std::string spaced;
  for (std::size_t i = 0; i < token.size(); ++i) {
    char c = token[i];
    bool nothing = reading::SeparatesNothing(c);
    if (nothing && separator == None) separator = i;
    // Anything but signs, digits, the $ and x marks and hexadecimal letters means that more than
    // separators is wrong, so the token gets no note of this kind.
    if (!nothing && std::string_view("+-0123456789$xXabcdefABCDEF").find(c) == None) return;
    spaced += nothing ? ' ' : c;
  }
  if (separator == None) return;
  auto byte = static_cast<unsigned char>(token[separator]);
  std::size_t first = spaced.find_first_not_of(' '), last = spaced.find_last_not_of(' ');
  // A token of separators alone, such as ",,", leaves only spaces. Without this return, substr
  // would be called with npos as its start and throw.
  if (first == None) return;
  // ",4,5," has become " 4 5 " and is trimmed to "4 5". The separator's index still counts in the
  // untrimmed token, which is why the note below can use it.
  spaced = spaced.substr(first, last - first + 1);
  CodePoint space{Cp1251Character(byte)};
  // The first separator alone chooses between commas and no-break spaces. For the latter, a space
  // left after trimming stands between two parts; with none left, the no-break space stood at an
  // edge of a single number.
  Message text = byte == ',' || byte == ';'
                     ? Say(msg::CommasBetweenNumbers, Quoted{text::Shown(spaced)})
                 : spaced.find(' ') != None
                     ? Say(msg::NoBreakSpaceBetweenNumbers, space, Quoted{text::Shown(spaced)})
                     : Say(msg::NoBreakSpaceInNumber, space);
  error.Notes.push_back(Note(Further(number.Start, separator), std::move(text)));
}

// From an index among the student's numbers to a grade counted from 1: FirstGrade itself gives 1.
// The result means something only for grade indexes.
int GradeOf(int number) { return number - reference::FirstGrade + 1; }

void ReportBadNumber(const Reporting& r, int index, const NumberRead& number) {
  Quoted token = QuoteAt(r, number.Start, number.Token);
  std::uint64_t student = r.Context.Index;
  Finding error = Error(
      number.Start,
      index == reference::CourseNumber  ? Say(msg::CourseNotANumber, student, token)
      : index == reference::GroupNumber ? Say(msg::GroupNotANumber, student, token)
                                        : Say(msg::GradeNotANumber, GradeOf(index), student, token),
      Topic::BadNumber);
  // Each of these two adds at most one note, and both must run before the error is moved into
  // Take.
  NoteLookalike(r, number, error);
  NoteSeparators(number, error);
  r.Take(std::move(error));
}

// The next student's name line where a number of this one belongs.
void ReportEndedStudent(const Reporting& r, const Mend& mend) {
  const NumberRead& number = mend.Token;
  Quoted word = QuoteAt(r, number.Start, number.Token);
  int grade = GradeOf(mend.Number);
  std::uint64_t student = r.Context.Index;
  if (mend.Rule == MendRule::MissingGrades) {
    // Counts from the number where the name line was met through the last one: at index
    // NumberCount - 1 just one grade is missing.
    std::uint64_t missing = reference::NumberCount - static_cast<std::uint64_t>(mend.Number);
    // The error stands behind the last grade that is there, so this rule needs a number before
    // mend.Number; the note then points to the word on the next line.
    Finding error =
        Error(After(r.Read.Numbers[mend.Number - 1]),
              missing == 1 ? Say(msg::OneGradeMissing, student, grade - 1, word, grade)
                           : Say(msg::GradesMissing, missing, student, grade - 1, word, grade),
              Topic::MissingGrades);
    error.Notes.push_back(Note(number.Start, Say(msg::ReadAsGrade, word, grade)));
    r.Take(std::move(error));
    return;
  }
  int index = mend.Number;
  r.Take(Error(number.Start,
               index == reference::CourseNumber ? Say(msg::CourseIsNextNameLine, student, word)
               : index == reference::GroupNumber
                   ? Say(msg::GroupIsNextNameLine, student, word)
                   : Say(msg::GradeIsNextNameLine, grade, student, word),
               Topic::BadNumber));
}

// An empty line read as the name line, with the name line after it where the
// course belongs.
void ReportEmptyLines(const Reporting& r, const Mend& mend) {
  const NumberRead& number = mend.Token;
  std::uint64_t lines = number.Start.Line - mend.EmptyName.Start.Line;
  Quoted word = QuoteAt(r, number.Start, number.Token);
  std::uint64_t student = r.Context.Index;
  Finding error = Error(mend.EmptyName.Start,
                        lines == 1 ? Say(msg::OneEmptyLine, student, word)
                                   : Say(msg::EmptyLines, lines, student, word),
                        Topic::EmptyLine);
  error.Notes.push_back(Note(number.Start, Say(msg::ReadsCourseHere, student)));
  r.Take(std::move(error));
}

void ReportSkip(const Reporting& r, const reference::SkipRead& skip, int after) {
  if (!skip.PassedText) return;
  // Length and the text held can differ, so the quote takes no more than the smaller of the two.
  std::string shown = skip.Text.substr(0, std::min<std::uint64_t>(skip.Length, skip.Text.size()));
  Quoted text = QuoteAt(r, skip.TextStart, shown);
  r.Take(diagnostics::Warning(
      skip.TextStart,
      after == reference::CourseNumber  ? Say(msg::PassedOverAfterCourse, text)
      : after == reference::GroupNumber ? Say(msg::PassedOverAfterGroup, text)
                                        : Say(msg::PassedOverAfterGrade5, text),
      Topic::PassedOver));
}

// What the skip after a number passed over: after the course, the group and the
// fifth grade, each skip the rest of its line.
const reference::SkipRead* SkipAfter(const StudentRead& read, int number) {
  if (number == reference::CourseNumber) return &read.AfterCourse;
  if (number == reference::GroupNumber) return &read.AfterGroup;
  if (number == reference::NumberCount - 1) return &read.AfterGrades;
  // After the other grades no skip is looked at, since the next grade may stand on the same line.
  return nullptr;
}

// The first mend of this number that did not restart the student; a restart tells of empty lines
// and not of the number. The pointer leads into mends and lasts no longer than it.
const Mend* MendOf(const std::vector<Mend>& mends, int number) {
  for (const Mend& mend : mends)
    if (mend.Number == number && KindOf(mend.Rule) != MendKind::RestartStudent) return &mend;
  return nullptr;
}

void ReportLongToken(const Reporting& r, int i, const NumberRead& number) {
  Quoted token = QuoteAt(r, number.Start, number.Token);
  // For a grade with another one after it, the message also names that next grade. The last grade
  // has none and gets its own message.
  bool next = i >= reference::FirstGrade && i + 1 < reference::NumberCount;
  r.Take(diagnostics::Warning(number.Start,
                              next ? Say(msg::LongGrade, GradeOf(i), token, GradeOf(i + 1))
                              : i == reference::CourseNumber ? Say(msg::LongCourse, token)
                              : i == reference::GroupNumber  ? Say(msg::LongGroup, token)
                                                             : Say(msg::LongGrade5, token),
                              Topic::LongToken));
}

}  // namespace

void ReportMend(const Reporting& r, const Mend& mend) {
  if (KindOf(mend.Rule) == MendKind::RestartStudent)
    ReportEmptyLines(r, mend);
  else if (KindOf(mend.Rule) == MendKind::EndStudent)
    ReportEndedStudent(r, mend);
  else
    ReportBadNumber(r, mend.Number, mend.Token);
}

// Goes through the numbers in the order read, and for each gives its own findings before those on
// the text passed over behind it.
void ReportNumbers(const Reporting& r, const std::vector<Mend>& mends) {
  const StudentRead& read = r.Read;
  for (int i = 0; i < read.NumbersRead; ++i) {
    const NumberRead& number = read.Numbers[i];
    if (number.Missing) continue;  // the end of the file says so
    if (number.Malformed) {
      // No mend, or one that does not end the student, leaves the plain finding on the token; only
      // the end of a student calls for the next name line to be named.
      const Mend* mend = MendOf(mends, i);
      if (mend != nullptr && KindOf(mend->Rule) == MendKind::EndStudent)
        ReportEndedStudent(r, *mend);
      else
        ReportBadNumber(r, i, number);
    } else {
      // Length and range are judged apart, so one token can get both warnings.
      if (number.Cut) ReportLongToken(r, i, number);
      if (number.Value < 0 || number.Value > 255) {
        std::string value = std::to_string(number.Value);
        // The value is added in brackets when the token spells it differently: "300" stays as it
        // is, while "+300" read as 300 is shown as "+300 (300)".
        std::string written = number.Token == value ? value : number.Token + " (" + value + ")";
        // The cast keeps the value modulo 256, which the warning shows as what is stored: 300
        // gives 44 and -1 gives 255.
        auto stored = static_cast<std::uint8_t>(number.Value);
        r.Take(diagnostics::Warning(
            number.Start,
            i == reference::CourseNumber  ? Say(msg::CourseOutOfRange, written, stored)
            : i == reference::GroupNumber ? Say(msg::GroupOutOfRange, written, stored)
                                          : Say(msg::GradeOutOfRange, GradeOf(i), written, stored),
            Topic::OutOfRange));
      }
    }
    // Done for malformed numbers too, as text can be passed over behind them just as well.
    if (const reference::SkipRead* skip = SkipAfter(read, i)) ReportSkip(r, *skip, i);
  }
}

}  // namespace check::findings
