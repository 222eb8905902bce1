// The checks of a name cell and of a number cell. A cell's text is first taken as
// roster-check's own table writes it (without the formula guard) and put into
// Windows-1251; what fails there (a line break, a character that the code page
// lacks) is a problem of any cell. Names and numbers are then judged by the plain
// reference's rules: its field sizes, and its number syntax.

#include "check/csv_checks.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "check/cp1251.h"
#include "check/csv_cell.h"
#include "check/localize.h"
#include "check/quote.h"
#include "check/utf8.h"
#include "reference/reader.h"
#include "reference/text_input.h"

namespace {

// The fields of the surname, the first name and the patronymic, in that order.
constexpr std::size_t NameFields[] = {reference::SurnameMost, reference::FirstNameMost,
                                      reference::PatronymicMost};

// A problem whose kind is its message's English text, with the message in the
// user's language.
void Report(const ProblemSink& report, const reference::Position& where, const char* message,
            std::initializer_list<MessageArgument> arguments) {
  report(message, {Severity::Error, true, where, Format(Localized(message), arguments)});
}

// What a finding calls the cell: "D7", and its column's heading.
std::string Name(const CellAt& at) { return CellName(at.Column, at.Row); }
std::string Heading(const CellAt& at) { return HeadingOf(at.Columns, at.Column); }

// The cell's text, quoted as typed.
std::string Shown(const CellAt& at) { return QuoteCell(TextOfCell(at.Cell.Text), at.Encoding); }

// The cell's text in Windows-1251, or a problem of any cell.
bool Converted(const CellAt& at, std::string& text, const ProblemSink& report) {
  if (at.Cell.LineBreak) {
    Report(report, at.Cell.Break,
           MarkedText("cell %1$s (%2$s) holds a line break, which would end the line of "
                      "input.txt there: %3$s"),
           {Name(at), Heading(at), Shown(at)});
    return false;
  }
  Cp1251Text converted = CellInCp1251(TextOfCell(at.Cell.Text), at.Encoding);
  if (converted.Lacking != 0) {
    Report(report, at.Cell.Start,
           MarkedText("cell %1$s (%2$s) holds \"%3$s\" (%4$s), which Windows-1251 lacks: "
                      "%5$s; replace it"),
           {Name(at), Heading(at), Utf8Of(converted.Lacking), CodePointName(converted.Lacking),
            Shown(at)});
    return false;
  }
  text = std::move(converted.Bytes);
  return true;
}

// A tab, a no-break space or a control character, which roster keeps inside a
// name; false when the name holds none.
bool StrayCharacter(const CellAt& at, const std::string& name, const ProblemSink& report) {
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    if (byte == '\t') {
      Report(report, at.Cell.Start,
             MarkedText("cell %1$s (%2$s) holds a tab, which roster would keep inside "
                        "the name: %3$s"),
             {Name(at), Heading(at), Shown(at)});
    } else if (Cp1251Character(byte) == 0xA0) {
      Report(report, at.Cell.Start,
             MarkedText("cell %1$s (%2$s) holds a no-break space, which roster would keep "
                        "inside the name: %3$s"),
             {Name(at), Heading(at), Shown(at)});
    } else if (byte < 0x20 || byte == 0x7F) {
      Report(report, at.Cell.Start,
             MarkedText("cell %1$s (%2$s) holds the control character %3$s, which roster "
                        "would keep inside the name: %4$s"),
             {Name(at), Heading(at), CodePointName(byte), Shown(at)});
    } else {
      continue;
    }
    return true;
  }
  return false;
}

bool FitsItsField(const CellAt& at, const std::string& name, std::size_t most,
                  const ProblemSink& report) {
  if (name.size() <= most) return true;
  Report(report, at.Cell.Start,
         MarkedText("cell %1$s (%2$s) holds a name of %3$d letters: %4$s; roster keeps "
                    "only its first %5$d"),
         {Name(at), Heading(at), name.size(), Shown(at), most});
  return false;
}

bool Filled(const CellAt& at, const std::string& text, const char* problem,
            const ProblemSink& report) {
  if (text.find_first_not_of(' ') != std::string::npos) return true;
  Report(report, at.Cell.Start, problem, {Name(at), Heading(at)});
  return false;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  for (std::size_t at = 0; at <= text.size();) {
    std::size_t space = std::min(text.find(' ', at), text.size());
    words.push_back(text.substr(at, space - at));
    at = space + 1;
  }
  return words;
}

// Digits and letters that look like them, a letter among them: the letter.
struct Lookalike {
  char32_t Letter;
  int Digit;
  const char* Name;
};
constexpr Lookalike Lookalikes[] = {{U'\u043E', 0, "CYRILLIC SMALL LETTER O"},
                                    {U'\u041E', 0, "CYRILLIC CAPITAL LETTER O"},
                                    {U'\u0417', 3, "CYRILLIC CAPITAL LETTER ZE"},
                                    {U'\u0437', 3, "CYRILLIC SMALL LETTER ZE"},
                                    {U'\u0431', 6, "CYRILLIC SMALL LETTER BE"},
                                    {U'O', 0, "LATIN CAPITAL LETTER O"},
                                    {U'o', 0, "LATIN SMALL LETTER O"},
                                    {U'l', 1, "LATIN SMALL LETTER L"},
                                    {U'I', 1, "LATIN CAPITAL LETTER I"}};

// The first letter of text that looks like a digit, when every other character is a
// digit; nullptr otherwise.
const Lookalike* LetterForDigit(const std::string& text) {
  const Lookalike* found = nullptr;
  for (char c : text) {
    char32_t character = Cp1251Character(static_cast<unsigned char>(c));
    if (character >= '0' && character <= '9') continue;
    const Lookalike* match = nullptr;
    for (const Lookalike& l : Lookalikes)
      if (l.Letter == character) match = &l;
    if (match == nullptr) return nullptr;
    if (found == nullptr) found = match;
  }
  return found;
}

// A number with a decimal comma or point: "5,0". Whole is what stands in front of
// it, when nothing but zeros follows it; empty otherwise.
bool IsFraction(const std::string& text, std::string& whole) {
  std::size_t mark = text.find_first_of(",.");
  if (mark == std::string::npos || mark == 0 || mark + 1 == text.size()) return false;
  std::string before = text.substr(0, mark), after = text.substr(mark + 1);
  std::size_t digits = before.front() == '-' || before.front() == '+' ? 1 : 0;
  if (digits == before.size() ||
      before.find_first_not_of("0123456789", digits) != std::string::npos ||
      after.find_first_not_of("0123456789") != std::string::npos)
    return false;
  whole = after.find_first_not_of('0') == std::string::npos ? before : "";
  return true;
}

void ReportNoNumber(const CellAt& at, const std::string& text, const ProblemSink& report) {
  std::string whole;
  const reference::Position& where = at.Cell.Start;
  if (const Lookalike* letter = LetterForDigit(text)) {
    Report(report, where,
           MarkedText("cell %1$s (%2$s) holds %3$s: \"%4$s\" is a letter that looks like the "
                      "digit %5$d (%6$s %7$s); type the digit"),
           {Name(at), Heading(at), Shown(at), Utf8Of(letter->Letter), letter->Digit,
            CodePointName(letter->Letter), letter->Name});
  } else if (IsFraction(text, whole) && !whole.empty()) {
    Report(report, where,
           MarkedText("cell %1$s (%2$s) holds %3$s, a number with a fraction; roster reads "
                      "whole numbers only: write %4$s"),
           {Name(at), Heading(at), Shown(at), whole});
  } else if (IsFraction(text, whole)) {
    Report(report, where,
           MarkedText("cell %1$s (%2$s) holds %3$s, a number with a fraction; roster reads "
                      "whole numbers only"),
           {Name(at), Heading(at), Shown(at)});
  } else if (text.size() > reference::TokenMost) {
    Report(report, where,
           MarkedText("cell %1$s (%2$s) holds %3$s, longer than the %4$d characters that roster "
                      "reads as one number"),
           {Name(at), Heading(at), Shown(at), reference::TokenMost});
  } else {
    Report(report, where,
           MarkedText("cell %1$s (%2$s) holds %3$s, which is not a whole number from 0 to 255"),
           {Name(at), Heading(at), Shown(at)});
  }
}

// A name cell's text, with none of the problems that every name can have: empty
// (whenEmpty says so), or with a character that roster keeps inside a name.
bool NameText(const CellAt& at, const char* whenEmpty, std::string& name,
              const ProblemSink& report) {
  return Converted(at, name, report) && Filled(at, name, whenEmpty, report) &&
         !StrayCharacter(at, name, report);
}

}  // namespace

bool TakeName(const CellAt& at, std::string& out, const ProblemSink& report) {
  std::size_t most = NameFields[static_cast<std::size_t>(KindOf(at.Columns, at.Column))];
  std::string name;
  if (!NameText(at,
                MarkedText("cell %1$s (%2$s) is empty; roster needs every name (type \"-\" for a "
                           "name that a student has not)"),
                name, report))
    return false;
  if (name.find(' ') != std::string::npos) {
    Report(report, at.Cell.Start,
           MarkedText("cell %1$s (%2$s) holds a space: %3$s; roster would split the name "
                      "line there, so keep one word in the cell (join words with \"-\")"),
           {Name(at), Heading(at), Shown(at)});
    return false;
  }
  if (!FitsItsField(at, name, most, report)) return false;
  out += name;
  return true;
}

bool TakeFullName(const CellAt& at, std::string& out, const ProblemSink& report) {
  std::string name;
  if (!NameText(at,
                MarkedText("cell %1$s (%2$s) is empty; roster needs the surname, first name and "
                           "patronymic there"),
                name, report))
    return false;
  std::vector<std::string> words = Words(name);
  for (const std::string& word : words) {
    if (!word.empty()) continue;
    Report(report, at.Cell.Start,
           MarkedText("cell %1$s (%2$s) starts or ends with a space, or has two in a row: "
                      "%3$s; roster splits the names at every space"),
           {Name(at), Heading(at), Shown(at)});
    return false;
  }
  if (words.size() != 3) {
    const char* message = LocalizedPlural(
        "cell %1$s (%2$s) holds %3$d word: %4$s; roster needs three, the surname, first name "
        "and patronymic",
        "cell %1$s (%2$s) holds %3$d words: %4$s; roster needs three, the surname, first name "
        "and patronymic",
        words.size());
    report("cell holds other than three words",
           {Severity::Error, true, at.Cell.Start,
            Format(message, {Name(at), Heading(at), words.size(), Shown(at)})});
    return false;
  }
  for (std::size_t i = 0; i < words.size(); ++i)
    if (!FitsItsField(at, words[i], NameFields[i], report)) return false;
  out += name;
  return true;
}

bool TakeNumber(const CellAt& at, std::string& out, const ProblemSink& report) {
  std::string text;
  if (!Converted(at, text, report) ||
      !Filled(at, text,
              MarkedText("cell %1$s (%2$s) is empty; roster needs a whole number from 0 to 255 "
                         "there"),
              report))
    return false;
  text = text.substr(text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  std::int32_t value = 0;
  if (text.size() > reference::TokenMost || !reference::ParseInteger(text, value)) {
    ReportNoNumber(at, text, report);
    return false;
  }
  if (value < 0 || value > 255) {
    Report(report, at.Cell.Start,
           MarkedText("cell %1$s (%2$s) holds %3$s, outside 0 to 255; roster would store "
                      "%4$d"),
           {Name(at), Heading(at), Shown(at), static_cast<std::uint8_t>(value)});
    return false;
  }
  out += text;
  return true;
}
