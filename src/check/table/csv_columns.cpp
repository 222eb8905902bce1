// The layouts' columns and headings, and the recognition of a header row: its
// first cell, with case, spaces and punctuation set aside, is the heading of the
// surname or of the full name in English, in a language that po/ translates into,
// or one of the other words that people head those columns with.

#include "check/table/csv_columns.h"

#include <string_view>
#include <vector>

#include "check/diagnostics/catalogue.h"
#include "check/table/messages.h"

namespace check::table {

using diagnostics::Say;

namespace {

// The headings of the three names, in the order of their columns.
const diagnostics::Pattern<>* const NameHeadings[] = {&msg::SurnameHeading, &msg::FirstNameHeading,
                                                      &msg::PatronymicHeading};

// Words for the first column beside the headings and their translations.
const char* const OtherSurnameWords[] = {"Last name", "Family name"};
const char* const OtherFullNameWords[] = {"Name",
                                          "Student",
                                          "ФИО",
                                          "Ф.И.О.",
                                          "Ученик",
                                          "Студент",
                                          "Полное имя",
                                          "Имя ученика",
                                          "Фамилия Имя Отчество",
                                          "Фамилия, имя, отчество"};

// A heading with its case, spaces and punctuation set aside: the letters and
// digits of its Windows-1251 text, in lower case, "ё" as "е".
std::string Folded(std::string_view text, TableEncoding encoding) {
  std::string folded;
  for (char c : CellInCp1251(text, encoding).Bytes) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 'A' && byte <= 'Z') byte += 'a' - 'A';
    if (byte >= 0xC0 && byte <= 0xDF) byte += 0x20;
    if (byte == 0xA8 || byte == 0xB8) byte = 0xE5;
    bool kept = (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte >= 0xE0;
    if (kept) folded += static_cast<char>(byte);
  }
  return folded;
}

struct KnownHeading {
  std::string Folded;
  Layout Columns;
};

// The heading in English and its translation in every catalogue.
void AddHeading(std::vector<KnownHeading>& known, const char* english, Layout columns) {
  known.push_back({Folded(english, TableEncoding::Utf8), columns});
  for (std::size_t c = 0; c < diagnostics::CatalogueCount; ++c)
    for (std::size_t i = 0; i < diagnostics::Catalogues[c].Count; ++i)
      if (std::string_view(diagnostics::Catalogues[c].Entries[i].Id) == english)
        known.push_back(
            {Folded(diagnostics::Catalogues[c].Entries[i].Forms[0], TableEncoding::Utf8), columns});
}

// Every first column's heading that a header row may have, folded, made once.
const std::vector<KnownHeading>& KnownHeadings() {
  static const std::vector<KnownHeading> known = [] {
    std::vector<KnownHeading> made;
    AddHeading(made, msg::SurnameHeading.Id, Layout::Names);
    for (const char* word : OtherSurnameWords)
      made.push_back({Folded(word, TableEncoding::Utf8), Layout::Names});
    AddHeading(made, msg::FullNameHeading.Id, Layout::FullName);
    for (const char* word : OtherFullNameWords)
      made.push_back({Folded(word, TableEncoding::Utf8), Layout::FullName});
    return made;
  }();
  return known;
}

}  // namespace

std::size_t WidthOf(Layout layout) {
  return layout == Layout::Names ? NamesLayoutWidth : FullNameLayoutWidth;
}

ColumnKind KindOf(Layout layout, std::size_t column) {
  std::size_t names = layout == Layout::Names ? 3 : 1;
  if (column < names)
    return layout == Layout::FullName ? ColumnKind::FullName
                                      : static_cast<ColumnKind>(static_cast<int>(column));
  if (column == names) return ColumnKind::Course;
  if (column == names + 1) return ColumnKind::Group;
  return ColumnKind::Grade;
}

diagnostics::Message HeadingOf(Layout layout, std::size_t column) {
  switch (KindOf(layout, column)) {
    case ColumnKind::Surname:
    case ColumnKind::FirstName:
    case ColumnKind::Patronymic: return Say(*NameHeadings[column]);
    case ColumnKind::FullName: return Say(msg::FullNameHeading);
    case ColumnKind::Course: return Say(msg::CourseHeading);
    case ColumnKind::Group: return Say(msg::GroupHeading);
    case ColumnKind::Grade: break;
  }
  return Say(msg::GradeHeading, column + GradeColumns - WidthOf(layout) + 1);
}

std::string CellName(std::size_t column, std::uint64_t row) {
  std::string letters;
  for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters + std::to_string(row);
}

bool IsHeader(const CsvRow& row, TableEncoding encoding, Layout& layout) {
  constexpr std::size_t LongestHeading = 64;
  if (row.Cells.front().Text.size() > LongestHeading) return false;
  std::string first = Folded(row.Cells.front().Text, encoding);
  for (const KnownHeading& heading : KnownHeadings()) {
    if (heading.Folded != first) continue;
    layout = heading.Columns;
    return true;
  }
  return false;
}

bool IsBlankCell(const CsvCell& cell) {
  return cell.Text.find_first_not_of(' ') == std::string::npos;
}

std::size_t CellsInUse(const CsvRow& row) {
  std::size_t used = row.Cells.size();
  while (used > 0 && IsBlankCell(row.Cells[used - 1])) --used;
  return used;
}

}  // namespace check::table
