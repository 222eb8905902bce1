// The findings of one student: the shape of its full-name line and what roster
// stores of it, names cut at their field's length, characters in a name that a
// person did not mean, numbers that are malformed (with their cause) or out of
// range, and text that the skips pass over. Every fact comes from the plain
// reader's account of the read, and from the mends of the reading on.

#include "check/student_findings.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "check/characters.h"
#include "check/cp1251.h"
#include "check/localize.h"
#include "check/quote.h"
#include "check/text_decoder.h"

namespace {

using reference::LineRead;
using reference::NamePart;
using reference::NumberRead;
using reference::Position;
using reference::StudentRead;

constexpr std::size_t None = std::string::npos;

// The three fields of a name, each with its part of the line and its length.
struct Field {
  const char* Name;
  NamePart Part;
  std::size_t Most;
  const std::string* Stored;
};

using Fields = std::array<Field, 3>;

Fields FieldsOf(const StudentRead& read) {
  return {{{Localized("surname"), read.Split.Surname, reference::SurnameMost, &read.Stored.Surname},
           {Localized("first name"), read.Split.FirstName, reference::FirstNameMost,
            &read.Stored.FirstName},
           {Localized("patronymic"), read.Split.Patronymic, reference::PatronymicMost,
            &read.Stored.Patronymic}}};
}

struct Reporting {
  const StudentRead& Read;
  const StudentContext& Context;
  const FindingTaker& Take;
  Fields Names = FieldsOf(Read);
};

// Where a byte of the name line's text stood in the file: the carriage returns
// that the text leaves out came in between.
Position PlaceInName(const LineRead& name, std::size_t index) {
  const auto& dropped = name.DroppedReturns;
  auto before = static_cast<std::size_t>(std::upper_bound(dropped.begin(), dropped.end(), index) -
                                         dropped.begin());
  Position where = name.Start;
  where.Column += index + before;
  where.Offset += index + before;
  return where;
}

// The place count bytes further on the same line.
Position Further(Position where, std::size_t count) {
  where.Column += count;
  where.Offset += count;
  return where;
}

std::string QuoteName(const Reporting& r, std::size_t at, const std::string& bytes) {
  const LineRead& name = r.Read.Name;
  return Quote(bytes, StandInsBetween(*r.Context.Text, PlaceInName(name, at).Offset,
                                      PlaceInName(name, at + bytes.size()).Offset));
}

std::string QuoteAt(const Reporting& r, const Position& start, const std::string& bytes) {
  return Quote(bytes, StandInsBetween(*r.Context.Text, start.Offset, start.Offset + bytes.size()));
}

// The field whose part of the line holds the byte at index; the patronymic for a
// byte that no part holds (there is none but a separating space).
const Field& FieldAt(const Reporting& r, std::size_t index) {
  for (const Field& field : r.Names)
    if (index >= field.Part.At && index < field.Part.At + field.Part.Length) return field;
  return r.Names.back();
}

bool PastTheCut(const Field& field, std::size_t index) {
  return index >= field.Part.At + field.Most;
}

// The stored names, quoted as typed.
std::string StoredName(const Reporting& r, const Field& field) {
  return QuoteName(r, field.Part.At, *field.Stored);
}

void ReportShapeProblem(const Reporting& r, const char* message, std::size_t at) {
  const Fields& f = r.Names;
  r.Take(Warning(PlaceInName(r.Read.Name, at),
                 Format(message, {StoredName(r, f[0]), StoredName(r, f[1]), StoredName(r, f[2])}),
                 Topic::NameShape));
}

// Spaces at the start, the end or twice in a row, and other than three words: each
// its own finding, with what roster stores.
void ReportShape(const Reporting& r) {
  const std::string& text = r.Read.Name.Text;
  if (text.empty()) {
    r.Take(Warning(r.Read.Name.Start,
                   Format(Localized("the name line of student %d is empty: roster stores three "
                                    "empty names"),
                          {r.Context.Index}),
                   Topic::NameShape));
    return;
  }
  std::size_t words = 0, firstWord = None, fourthWord = None, lastWord = None;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ' || (i > 0 && text[i - 1] != ' ')) continue;
    if (++words == 1) firstWord = i;
    if (words == 4) fourthWord = i;
    lastWord = i;
  }
  if (words == 0) {
    r.Take(Warning(r.Read.Name.Start,
                   Localized("the name line holds only spaces: roster stores three empty names"),
                   Topic::NameShape));
    return;
  }
  if (text.front() == ' ')
    ReportShapeProblem(r,
                       Localized("the name line starts with a space: roster stores surname %s, "
                                 "first name %s, patronymic %s; delete the space"),
                       0);
  std::size_t doubled = text.find("  ", firstWord);
  if (doubled != None && doubled < lastWord)
    ReportShapeProblem(r,
                       Localized("the name line has two spaces in a row: roster stores surname "
                                 "%s, first name %s, patronymic %s; remove one of the two"),
                       doubled + 1);
  if (text.back() == ' ')
    ReportShapeProblem(r,
                       Localized("the name line ends with a space: roster stores surname %s, "
                                 "first name %s, patronymic %s; delete the space"),
                       text.size() - 1);
  if (words > 3) {
    const Fields& f = r.Names;
    r.Take(Warning(PlaceInName(r.Read.Name, fourthWord),
                   Format(LocalizedPlural("the name line has %d word: roster stores surname %s, "
                                          "first name %s, patronymic %s",
                                          "the name line has %d words: roster stores surname "
                                          "%s, first name %s, patronymic %s",
                                          words),
                          {words, StoredName(r, f[0]), StoredName(r, f[1]), StoredName(r, f[2])}),
                   Topic::NameShape));
  }
  if (words == 2)
    ReportShapeProblem(r,
                       Localized("the name line has only 2 words: roster stores surname %s, "
                                 "first name %s, patronymic %s"),
                       firstWord);
  if (words == 1)
    ReportShapeProblem(r,
                       Localized("the name line has only 1 word: roster stores surname %s, "
                                 "first name %s, patronymic %s"),
                       firstWord);
}

void ReportCuts(const Reporting& r) {
  for (const Field& field : r.Names) {
    if (field.Part.Length <= field.Most) continue;
    r.Take(Warning(PlaceInName(r.Read.Name, field.Part.At),
                   Format(LocalizedPlural("the %s is %d character long; roster keeps its first "
                                          "%d: %s",
                                          "the %s is %d characters long; roster keeps its first "
                                          "%d: %s",
                                          field.Part.Length),
                          {field.Name, field.Part.Length, field.Most, StoredName(r, field)}),
                   Topic::NameCut));
  }
}

void ReportTab(const Reporting& r, std::size_t at) {
  const Field& field = FieldAt(r, at);
  r.Take(Warning(PlaceInName(r.Read.Name, at),
                 PastTheCut(field, at)
                     ? Format(Localized("a tab does not separate names, only a space does: "
                                        "roster takes it into the %s, and drops it with all "
                                        "past the first %d characters"),
                              {field.Name, field.Most})
                     : Format(Localized("a tab does not separate names, only a space does: it "
                                        "stays in the %s"),
                              {field.Name}),
                 Topic::Tab));
}

// A character of the name that roster keeps and a person does not see: a control,
// byte 0x98 of a file read as it is, or one that shows as nothing.
const char* OddCharacterMessage(const Reporting& r, unsigned char byte) {
  bool converted = r.Context.Text->Kind.Kind != Encoding::Cp1251;
  if (byte == NoCharacterByte)
    return converted ? nullptr
                     : Localized(
                           "a byte that Windows-1251 has no character for, %s, in the %s; "
                           "delete it");
  char32_t character = Cp1251Character(byte);
  if (byte < 0x20 || byte == 0x7F)
    return Localized("a control character, %s, in the %s; delete it");
  if (ShowsAsNothing(character))
    return Localized("a character that shows as nothing, %s, in the %s; delete it");
  return nullptr;
}

// The bytes of Windows-1251 whose characters a person does not see as they are (the
// controls, byte 0x98, the no-break space and the soft hyphen), looked up in a table
// made once from the rules for characters.
bool MayBeOdd(unsigned char byte) {
  static const std::array<bool, 256> odd = [] {
    std::array<bool, 256> table{};
    for (int b = 0; b < 256; ++b) {
      char32_t character = Cp1251Character(static_cast<unsigned char>(b));
      table[b] = ShowsAsNothing(character) || IsOtherSpace(character);
    }
    return table;
  }();
  return odd[byte];
}

// Tabs, characters that show as nothing and spaces that separate nothing, each in
// the field that holds it. What lies past a field's cut roster does not keep, and
// only a tab is worth saying there: it was meant to separate.
void ReportOddCharacters(const Reporting& r) {
  const std::string& text = r.Read.Name.Text;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (!MayBeOdd(byte)) continue;
    if (byte == '\t') {
      ReportTab(r, i);
      continue;
    }
    const Field& field = FieldAt(r, i);
    if (PastTheCut(field, i)) continue;
    if (IsOtherSpace(Cp1251Character(byte))) {
      r.Take(Warning(PlaceInName(r.Read.Name, i),
                     Format(Localized("a no-break space (%s) separates no names, only a plain "
                                      "space does: roster keeps the words around it together "
                                      "in the %s; type a plain space instead"),
                            {NamedCodePoint(Cp1251Character(byte)), field.Name}),
                     Topic::OtherSpace));
      continue;
    }
    if (const char* message = OddCharacterMessage(r, byte))
      r.Take(Warning(PlaceInName(r.Read.Name, i),
                     Format(message, {QuoteName(r, i, text.substr(i, 1)), field.Name}),
                     Topic::OddCharacter));
  }
}

// Carriage returns with no line feed behind them, which end no line.
void ReportLoneReturns(const Reporting& r) {
  const LineRead& name = r.Read.Name;
  std::size_t count = name.DroppedReturns.size();
  if (count == 0) return;
  Position first = name.Start;
  first.Column += name.DroppedReturns.front();
  first.Offset += name.DroppedReturns.front();
  r.Take(Warning(first,
                 count == 1
                     ? std::string(Localized("a carriage return without a line feed does not end "
                                             "a line: roster leaves it out of the name line"))
                     : Format(LocalizedPlural("%d carriage return without a line feed ends no "
                                              "line: roster leaves them out and reads all of "
                                              "this as one name line",
                                              "%d carriage returns without a line feed end no "
                                              "line: roster leaves them out and reads all of "
                                              "this as one name line",
                                              count),
                              {count}),
                 Topic::LoneReturn));
}

// The three bytes of a UTF-8 byte-order mark at the start of a file read as it is.
void ReportByteOrderMark(const Reporting& r) {
  const LineRead& name = r.Read.Name;
  if (name.Start.Offset != 0 || !name.Text.starts_with(Utf8Of(ByteOrderMark))) return;
  const char* field = FieldAt(r, 0).Name;
  r.Take(Warning(
      name.Start,
      r.Context.ConvertCommand.empty()
          ? Format(Localized("the file starts with a UTF-8 byte-order mark, which roster reads "
                             "as three bytes at the start of the %s; save the file without it"),
                   {field})
          : Format(Localized("the file starts with a UTF-8 byte-order mark, which roster reads "
                             "as three bytes at the start of the %s; remove it with: %s"),
                   {field, r.Context.ConvertCommand}),
      Topic::ByteOrderMark));
}

Position After(const NumberRead& number) { return Further(number.Start, number.Token.size()); }

// The first character of a token that looks like a digit, when every character of
// it but signs and digits looks like one: then the person meant a number.
void NoteLookalike(const Reporting& r, const NumberRead& number, Finding& error) {
  std::string corrected;
  std::size_t first = None;
  for (std::size_t i = 0; i < number.Token.size(); ++i) {
    char c = number.Token[i];
    int digit = LookalikeDigit(Cp1251Character(static_cast<unsigned char>(c)));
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
  int digit = LookalikeDigit(letter);
  std::int32_t value = 0;
  bool fits = reference::ParseInteger(corrected, value);
  std::string shown = Quote(std::string(1, number.Token[first]));
  const char* message =
      IsCyrillic(letter)
          ? fits ? Localized(
                       "%1$s is the Cyrillic letter %2$s, which looks like the digit %3$d; "
                       "type %4$s instead of %5$s")
                 : Localized("%1$s is the Cyrillic letter %2$s, which looks like the digit %3$d")
      : fits ? Localized(
                   "%1$s is the Latin letter %2$s, which looks like the digit %3$d; type "
                   "%4$s instead of %5$s")
             : Localized("%1$s is the Latin letter %2$s, which looks like the digit %3$d");
  error.Notes.push_back(Note(Further(number.Start, first),
                             Format(message, {shown, NamedCodePoint(letter), digit, corrected,
                                              QuoteAt(r, number.Start, number.Token)})));
}

// Numbers with commas or semicolons between them, which separate nothing.
void NoteSeparators(const NumberRead& number, Finding& error) {
  std::size_t separator = number.Token.find_first_of(",;");
  if (separator == None || number.Token.find_first_not_of("+-0123456789$xXabcdefABCDEF,;") != None)
    return;
  std::string spaced = number.Token;
  std::replace_if(
      spaced.begin(), spaced.end(), [](char c) { return c == ',' || c == ';'; }, ' ');
  error.Notes.push_back(
      Note(Further(number.Start, separator),
           Format(Localized("only spaces separate numbers, not commas or semicolons: type %s"),
                  {Quote(spaced)})));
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
  if (mend.Number > reference::FirstGrade && number.LinesPassed > 0) {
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
  r.Take(Warning(skip.TextStart,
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
    if (mend.Number == number && mend.Kind != MendKind::RestartStudent) return &mend;
  return nullptr;
}

void ReportLongToken(const Reporting& r, int i, const NumberRead& number) {
  std::string token = QuoteAt(r, number.Start, number.Token);
  bool next = i >= reference::FirstGrade && i + 1 < reference::NumberCount;
  r.Take(Warning(number.Start,
                 next ? Format(Localized("a token longer than 32 characters: roster reads %s from "
                                         "its first 32, %s, and the rest as %s"),
                               {NumberName(i), token, NumberName(i + 1)})
                      : Format(Localized("a token longer than 32 characters: roster reads %s from "
                                         "its first 32, %s"),
                               {NumberName(i), token}),
                 Topic::LongToken));
}

void ReportNumbers(const Reporting& r, const std::vector<Mend>& mends) {
  const StudentRead& read = r.Read;
  for (int i = 0; i < read.NumbersRead; ++i) {
    const NumberRead& number = read.Numbers[i];
    if (number.Missing) continue;  // the end of the file says so
    if (number.Malformed) {
      const Mend* mend = MendOf(mends, i);
      if (mend != nullptr && mend->Kind == MendKind::EndStudent)
        ReportEndedStudent(r, *mend);
      else
        ReportBadNumber(r, i, number);
    } else {
      if (number.Cut) ReportLongToken(r, i, number);
      if (number.Value < 0 || number.Value > 255) {
        std::string value = std::to_string(number.Value);
        std::string written = number.Token == value ? value : number.Token + " (" + value + ")";
        r.Take(Warning(number.Start,
                       Format(Localized("%s is %s, outside 0 to 255; roster stores %d"),
                              {NumberName(i), written, static_cast<std::uint8_t>(number.Value)}),
                       Topic::OutOfRange));
      }
    }
    if (const reference::SkipRead* skip = SkipAfter(read, i)) ReportSkip(r, *skip, i);
  }
}

}  // namespace

std::string NumberName(int number) {
  if (number == reference::CourseNumber) return Localized("the course");
  if (number == reference::GroupNumber) return Localized("the group");
  return Format(Localized("grade %d"), {number - reference::FirstGrade + 1});
}

void ReportStudent(const StudentRead& read, const std::vector<Mend>& mends,
                   const StudentContext& context, const FindingTaker& take) {
  Reporting r{read, context, take};
  for (const Mend& mend : mends)
    if (mend.Kind == MendKind::RestartStudent) ReportEmptyLines(r, mend);
  ReportByteOrderMark(r);
  ReportShape(r);
  ReportCuts(r);
  ReportOddCharacters(r);
  ReportLoneReturns(r);
  ReportNumbers(r, mends);
}
