// The checks of a name cell and of a number cell. A cell's text is first taken as
// roster-check's own table writes it (without the formula guard) and put into
// Windows-1251; what fails there (a line break, a character that the code page
// lacks) is a problem of any cell. Names and numbers are then judged by the plain
// reference's rules: its field sizes, and its number syntax.

#include "check/table/cell_checks.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "check/table/csv_cell.h"
#include "check/table/messages.h"
#include "check/text/characters.h"
#include "check/text/cp1251.h"
#include "check/text/quote.h"
#include "reference/reader.h"
#include "reference/text_input.h"

namespace check::table {

using diagnostics::CodePoint;
using diagnostics::FindingSink;
using diagnostics::Message;
using diagnostics::Quoted;
using diagnostics::Say;
using diagnostics::Topic;

namespace {

// The fields of the surname, the first name and the patronymic, in that order.
constexpr std::size_t NameFields[] = {reference::SurnameMost, reference::FirstNameMost,
                                      reference::PatronymicMost};

// A problem of the cell, at where in a CSV file.
void Report(const FindingSink& report, const CellAt& at, Topic about,
            const reference::Position& where, Message message) {
  diagnostics::Finding finding = diagnostics::Error(where, std::move(message), about);
  finding.Placed = at.Table.Placed;
  report(finding);
}
void Report(const FindingSink& report, const CellAt& at, Topic about, Message message) {
  Report(report, at, about, at.Cell.Start, std::move(message));
}

// What a finding calls the cell: "D7", and its slot's heading.
std::string Name(const CellAt& at) { return CellNameIn(at.Table, at.Row, at.Column); }
Message Heading(const CellAt& at) { return HeadingOf(at.Columns, at.Slot); }

// The cell's text, quoted as typed.
Quoted Shown(const CellAt& at) { return QuoteCell(TextOfCell(at.Cell.Text), at.Table.Encoding); }

// What a person types for a name that a student has not, and to join words.
const Quoted Dash{"-"};

// The cell's text in Windows-1251, or a problem of any cell.
bool Converted(const CellAt& at, std::string& text, const FindingSink& report) {
  if (at.Cell.LineBreak) {
    Report(report, at, Topic::CellLineBreak, at.Cell.Break,
           Say(msg::CellLineBreak, Name(at), Heading(at), Shown(at)));
    return false;
  }
  Cp1251Text converted = CellInCp1251(TextOfCell(at.Cell.Text), at.Table.Encoding);
  if (converted.Lacking != 0) {
    Report(report, at, Topic::CannotConvert,
           Say(msg::CellLacking, Name(at), Heading(at),
               Quoted{text::ShownCharacter(converted.Lacking)},
               text::CodePointName(converted.Lacking), Shown(at)));
    return false;
  }
  text = std::move(converted.Bytes);
  return true;
}

// A tab, a space other than the plain one, a character that shows as nothing (a
// control character too), or byte 0x98 of a Windows-1251 table, which is no
// character: each of them roster keeps inside a name. False when the name holds none.
bool StrayCharacter(const CellAt& at, const std::string& name, const FindingSink& report) {
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    if ((byte > ' ' && byte < 0x7F) || byte >= 0xC0) continue;  // a letter, a digit, a sign
    char32_t character = text::Cp1251Character(byte);
    if (byte == text::NoCharacterByte) {
      Report(report, at, Topic::OddCharacter,
             Say(msg::CellNoCharacter, Name(at), Heading(at), Shown(at)));
    } else if (character == '\t') {
      Report(report, at, Topic::Tab, Say(msg::CellTab, Name(at), Heading(at), Shown(at)));
    } else if (text::IsOtherSpace(character)) {
      Report(report, at, Topic::OtherSpace,
             Say(msg::CellOtherSpace, Name(at), Heading(at), CodePoint{character}, Shown(at)));
    } else if (text::ShowsAsNothing(character)) {
      Report(report, at, Topic::OddCharacter,
             Say(msg::CellInvisible, Name(at), Heading(at), CodePoint{character}, Shown(at)));
    } else {
      continue;
    }
    return true;
  }
  return false;
}

bool FitsItsField(const CellAt& at, std::string_view name, std::size_t most,
                  const FindingSink& report) {
  if (name.size() <= most) return true;
  Report(report, at, Topic::NameCut,
         Say(msg::CellNameTooLong, Name(at), Heading(at), name.size(), Shown(at), most));
  return false;
}

// Whether the cell holds more than spaces; its problem, made only when it does not,
// otherwise.
template <class Problem>
bool Filled(const CellAt& at, const std::string& text, Problem problem, const FindingSink& report) {
  if (text.find_first_not_of(' ') != std::string::npos) return true;
  Report(report, at, Topic::EmptyCell, problem());
  return false;
}

std::vector<std::string_view> Words(const std::string& text) {
  std::vector<std::string_view> words;
  for (std::size_t at = 0; at <= text.size();) {
    std::size_t space = std::min(text.find(' ', at), text.size());
    words.push_back(std::string_view(text).substr(at, space - at));
    at = space + 1;
  }
  return words;
}

// The first letter of text that looks like a digit, when every other character is a
// digit; 0 otherwise.
char32_t LetterForDigit(const std::string& text) {
  char32_t found = 0;
  for (char c : text) {
    char32_t character = text::Cp1251Character(static_cast<unsigned char>(c));
    if (character >= '0' && character <= '9') continue;
    if (text::LookalikeDigit(character) < 0) return 0;
    if (found == 0) found = character;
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

void ReportNoNumber(const CellAt& at, const std::string& text, const FindingSink& report) {
  std::string whole;
  if (char32_t letter = LetterForDigit(text); letter != 0) {
    Report(
        report, at, Topic::BadNumber,
        Say(msg::CellLookalike, Name(at), Heading(at), Shown(at),
            Quoted{text::ShownCharacter(letter)}, text::LookalikeDigit(letter), CodePoint{letter}));
  } else if (IsFraction(text, whole) && !whole.empty()) {
    Report(report, at, Topic::BadNumber,
           Say(msg::CellFractionOfWhole, Name(at), Heading(at), Shown(at), whole));
  } else if (IsFraction(text, whole)) {
    Report(report, at, Topic::BadNumber, Say(msg::CellFraction, Name(at), Heading(at), Shown(at)));
  } else if (text.size() > reference::TokenMost) {
    Report(report, at, Topic::LongToken,
           Say(msg::CellLongToken, Name(at), Heading(at), Shown(at), reference::TokenMost));
  } else {
    Report(report, at, Topic::BadNumber,
           Say(msg::CellNotANumber, Name(at), Heading(at), Shown(at)));
  }
}

// A name cell's text, with none of the problems that every name can have: empty
// (whenEmpty says so), or with a character that roster keeps inside a name.
template <class Problem>
bool NameText(const CellAt& at, Problem whenEmpty, std::string& name, const FindingSink& report) {
  return Converted(at, name, report) && Filled(at, name, whenEmpty, report) &&
         !StrayCharacter(at, name, report);
}

}  // namespace

bool TakeName(const CellAt& at, std::string& out, const FindingSink& report) {
  std::size_t most = NameFields[static_cast<std::size_t>(KindOf(at.Columns, at.Slot))];
  std::string name;
  auto empty = [&] { return Say(msg::CellNameEmpty, Name(at), Heading(at), Dash); };
  if (!NameText(at, empty, name, report)) return false;
  if (name.find(' ') != std::string::npos) {
    Report(report, at, Topic::NameShape,
           Say(msg::CellNameSpace, Name(at), Heading(at), Shown(at), Dash));
    return false;
  }
  if (!FitsItsField(at, name, most, report)) return false;
  out += name;
  return true;
}

bool TakeFullName(const CellAt& at, std::string& out, const FindingSink& report) {
  std::string name;
  auto empty = [&] { return Say(msg::CellFullNameEmpty, Name(at), Heading(at)); };
  if (!NameText(at, empty, name, report)) return false;
  std::vector<std::string_view> words = Words(name);
  for (std::string_view word : words) {
    if (!word.empty()) continue;
    Report(report, at, Topic::NameShape,
           Say(msg::CellFullNameSpaces, Name(at), Heading(at), Shown(at)));
    return false;
  }
  if (words.size() != 3) {
    Report(report, at, Topic::NameShape,
           Say(msg::CellWords, Name(at), Heading(at), words.size(), Shown(at)));
    return false;
  }
  for (std::size_t i = 0; i < words.size(); ++i)
    if (!FitsItsField(at, words[i], NameFields[i], report)) return false;
  out += name;
  return true;
}

bool TakeNumber(const CellAt& at, std::string& out, const FindingSink& report) {
  std::string text;
  auto empty = [&] { return Say(msg::CellNumberEmpty, Name(at), Heading(at)); };
  if (!Converted(at, text, report) || !Filled(at, text, empty, report)) return false;
  text.erase(text.find_last_not_of(' ') + 1);
  text.erase(0, text.find_first_not_of(' '));
  std::int32_t value = 0;
  if (text.size() > reference::TokenMost || !reference::ParseInteger(text, value)) {
    ReportNoNumber(at, text, report);
    return false;
  }
  if (value < 0 || value > 255) {
    Report(report, at, Topic::OutOfRange,
           Say(msg::CellOutOfRange, Name(at), Heading(at), Shown(at),
               static_cast<std::uint8_t>(value)));
    return false;
  }
  out += text;
  return true;
}

}  // namespace check::table
