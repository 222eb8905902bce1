// The findings of one student: the shape of its full-name line and what roster
// stores of it, names cut at their field's length, bytes in a name that a person
// did not mean, numbers that are malformed or out of range, and text that the
// skips pass over. Every fact comes from the plain reader's account of the read.

#include "check/student_findings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "check/quote.h"
#include "support/io_messages.h"

namespace {

using reference::LineRead;
using reference::NamePart;
using reference::Position;
using reference::StudentRead;

constexpr std::size_t None = std::string::npos;

Finding Warning(const Position& where, std::string text) {
  return {Severity::Warning, true, where, std::move(text)};
}

// Where a byte of the name line's text stood in the file: the carriage returns
// that the text leaves out came in between.
Position PlaceInName(const LineRead& name, std::size_t index, std::size_t returnsBefore) {
  Position where = name.Start;
  where.Column += index + returnsBefore;
  where.Offset += index + returnsBefore;
  return where;
}

Position PlaceInName(const LineRead& name, std::size_t index) {
  const auto& dropped = name.DroppedReturns;
  auto before = std::upper_bound(dropped.begin(), dropped.end(), index) - dropped.begin();
  return PlaceInName(name, index, static_cast<std::size_t>(before));
}

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i)
    out += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
  return out;
}

// The field that holds the byte at index of the line, which is no separating space.
const char* FieldOf(const reference::NameSplit& split, std::size_t index) {
  auto holds = [index](NamePart part) { return index >= part.At && index < part.At + part.Length; };
  return holds(split.Surname) ? "surname" : holds(split.FirstName) ? "first name" : "patronymic";
}

std::string StoredNames(const reference::Student& s) {
  return "surname " + Quote(s.Surname) + ", first name " + Quote(s.FirstName) + ", patronymic " +
         Quote(s.Patronymic);
}

// Spaces at the start, the end or twice in a row, and other than three words.
void ReportShape(const StudentRead& read, std::uint64_t index, const FindingSink& report) {
  const std::string& text = read.Name.Text;
  if (text.empty()) {
    report(Warning(read.Name.Start, "the name line of student " + std::to_string(index) +
                                        " is empty; roster stores three empty names"));
    return;
  }
  std::vector<std::string> problems;
  std::size_t first = None;
  auto note = [&](std::string problem, std::size_t at) {
    problems.push_back(std::move(problem));
    first = std::min(first, at);
  };
  // The words, and where the first, the fourth and the last begin.
  std::size_t words = 0, firstWord = None, fourthWord = None, lastWord = None;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ' || (i > 0 && text[i - 1] != ' ')) continue;
    if (++words == 1) firstWord = i;
    if (words == 4) fourthWord = i;
    lastWord = i;
  }
  if (words == 0) {
    note("holds only spaces", 0);
  } else {
    if (text.front() == ' ') note("starts with a space", 0);
    std::size_t doubled = text.find("  ", firstWord);
    if (doubled != None && doubled < lastWord) note("has two spaces in a row", doubled + 1);
    if (text.back() == ' ') note("ends with a space", text.size() - 1);
    if (words > 3) note("has " + std::to_string(words) + " words", fourthWord);
    if (words < 3) note(words == 1 ? "has only 1 word" : "has only 2 words", firstWord);
  }
  if (problems.empty()) return;
  report(Warning(PlaceInName(read.Name, first), "the name line " + Listed(problems) +
                                                    "; roster stores " + StoredNames(read.Stored)));
}

void ReportCut(const LineRead& name, NamePart part, std::size_t most, const char* field,
               const std::string& stored, const FindingSink& report) {
  if (part.Length <= most) return;
  report(Warning(PlaceInName(name, part.At), std::string("the ") + field + " is " +
                                                 std::to_string(part.Length) +
                                                 " bytes long; roster keeps its first " +
                                                 std::to_string(most) + ": " + Quote(stored)));
}

// A tab, which separates nothing; control bytes and byte 0x98, which shows as nothing.
// In a file that is UTF-8, byte 0x98 is part of letters, and the file's finding
// says all there is to say of them.
void ReportOddBytes(const StudentRead& read, bool utf8, const FindingSink& report) {
  const std::string& text = read.Name.Text;
  std::size_t tab = None, odd = None, odds = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\t') {
      if (tab == None) tab = i;
    } else if (byte < 0x20 || byte == 0x7F || (byte == 0x98 && !utf8)) {
      if (odd == None) odd = i;
      ++odds;
    }
  }
  if (tab != None)
    report(
        Warning(PlaceInName(read.Name, tab),
                std::string("a tab does not separate names, only a space does: it stays in the ") +
                    FieldOf(read.Split, tab)));
  if (odd == None) return;
  auto byte = static_cast<unsigned char>(text[odd]);
  std::string what =
      byte == 0x98 ? "a byte that Windows-1251 has no character for, " : "a control byte, ";
  std::string more = odds > 1 ? " (and " + std::to_string(odds - 1) + " more in this line)" : "";
  report(Warning(PlaceInName(read.Name, odd), what + Quote(text.substr(odd, 1)) + ", in the " +
                                                  FieldOf(read.Split, odd) + more));
}

// Carriage returns with no line feed behind them, which end no line.
void ReportLoneReturns(const LineRead& name, const FindingSink& report) {
  std::size_t count = name.DroppedReturns.size();
  if (count == 0) return;
  Position first = PlaceInName(name, name.DroppedReturns.front(), 0);
  report(Warning(first, count == 1
                            ? "a carriage return without a line feed is no line end; roster "
                              "leaves it out of the name line"
                            : std::to_string(count) +
                                  " carriage returns without a line feed are no line ends; roster "
                                  "leaves them out and reads all of this as one name line"));
}

void ReportSkip(const reference::SkipRead& skip, const std::string& after,
                const FindingSink& report) {
  if (!skip.PassedText) return;
  std::string text = skip.Text;
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.pop_back();
  report(Warning(skip.TextStart, "text after " + after + " is passed over: " + Quote(text)));
}

// What the skip after a number passed over: after the course, the group and the
// fifth grade, each skip the rest of its line.
const reference::SkipRead* SkipAfter(const StudentRead& read, int number) {
  if (number == reference::CourseNumber) return &read.AfterCourse;
  if (number == reference::GroupNumber) return &read.AfterGroup;
  if (number == reference::NumberCount - 1) return &read.AfterGrades;
  return nullptr;
}

// Each number's findings, then those of the skip after it, in the order of the file.
void ReportNumbers(const StudentRead& read, std::uint64_t index, const FindingSink& report) {
  for (int i = 0; i < read.NumbersRead; ++i) {
    const reference::NumberRead& number = read.Numbers[i];
    if (number.Missing) continue;  // the end of the file says so
    if (number.Malformed) {
      report({Severity::Error, true, number.Start,
              NumberName(i) + " of student " + std::to_string(index) +
                  " is no number: " + Quote(number.Token) + "; roster stops with \"" +
                  IoMessage(IoCodeBadNumber) + "\""});
      continue;
    }
    if (number.Cut)
      report(Warning(number.Start, "a token longer than 32 bytes; roster reads " + NumberName(i) +
                                       " from its first 32, " + Quote(number.Token) +
                                       (i >= reference::FirstGrade && i + 1 < reference::NumberCount
                                            ? ", and the rest as " + NumberName(i + 1)
                                            : "")));
    if (number.Value < 0 || number.Value > 255) {
      std::string value = std::to_string(number.Value);
      std::string written = number.Token == value ? value : number.Token + " (" + value + ")";
      report(Warning(number.Start, NumberName(i) + " is " + written +
                                       ", outside 0 to 255; roster stores " +
                                       std::to_string(static_cast<std::uint8_t>(number.Value))));
    }
    if (const reference::SkipRead* skip = SkipAfter(read, i))
      ReportSkip(*skip, i == reference::NumberCount - 1 ? "the fifth grade" : NumberName(i),
                 report);
  }
}

// The three bytes of a UTF-8 byte-order mark at the start of the file, which roster
// reads as the first bytes of a name.
void ReportByteOrderMark(const StudentRead& read, const FindingSink& report) {
  if (read.Name.Start.Offset != 0 || !read.Name.Text.starts_with("\xEF\xBB\xBF")) return;
  report(Warning(read.Name.Start,
                 std::string("the file starts with a UTF-8 byte-order mark; roster reads its "
                             "three bytes as the start of the ") +
                     FieldOf(read.Split, 0)));
}

}  // namespace

std::string NumberName(int number) {
  if (number == reference::CourseNumber) return "the course";
  if (number == reference::GroupNumber) return "the group";
  return "grade " + std::to_string(number - reference::FirstGrade + 1);
}

void ReportStudent(const StudentRead& read, std::uint64_t index, bool utf8,
                   const FindingSink& report) {
  ReportByteOrderMark(read, report);
  ReportShape(read, index, report);
  ReportCut(read.Name, read.Split.Surname, reference::SurnameMost, "surname", read.Stored.Surname,
            report);
  ReportCut(read.Name, read.Split.FirstName, reference::FirstNameMost, "first name",
            read.Stored.FirstName, report);
  ReportCut(read.Name, read.Split.Patronymic, reference::PatronymicMost, "patronymic",
            read.Stored.Patronymic, report);
  ReportOddBytes(read, utf8, report);
  ReportLoneReturns(read.Name, report);
  ReportNumbers(read, index, report);
}
