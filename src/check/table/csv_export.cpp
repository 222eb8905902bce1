// From input.txt to a table: roster-check reads the file first, and a file that it
// finds an error in is refused; otherwise the plain reader reads it once more and
// each student becomes a row.

#include "check/table/csv_export.h"

#include "check/diagnostics/words.h"
#include "check/findings/roster_check.h"
#include "check/table/csv_cell.h"
#include "check/table/csv_columns.h"
#include "check/table/csv_format.h"
#include "check/text/cp1251.h"
#include "check/text/quote.h"
#include "reference/reference.h"

namespace check::table {

namespace {

constexpr char Separator = ';';

void AppendRow(std::string& table, const std::string (&cells)[NamesLayoutWidth],
               const std::string& end) {
  for (std::size_t i = 0; i < NamesLayoutWidth; ++i) {
    if (i > 0) table += Separator;
    AppendCell(table, cells[i], Separator);
  }
  table += end;
}

// The student's row, unless all of its cells are empty (the blank lines at the end
// of a file, which roster reads as one more student): each name as it stands in the
// name line where roster cuts it, before the cut, and each number's token.
bool AppendStudent(std::string& table, const reference::StudentRead& read, const std::string& end) {
  const reference::NamePart parts[] = {read.Split.Surname, read.Split.FirstName,
                                       read.Split.Patronymic};
  std::string cells[NamesLayoutWidth];
  bool empty = true;
  for (std::size_t i = 0; i < 3; ++i) {
    cells[i] =
        text::Cp1251AsUtf8(std::string_view(read.Name.Text).substr(parts[i].At, parts[i].Length));
    empty = empty && cells[i].empty();
  }
  for (int i = 0; i < reference::NumberCount; ++i) {
    const reference::NumberRead& number = read.Numbers[static_cast<std::size_t>(i)];
    if (i < read.NumbersRead && !number.Missing) cells[3 + i] = text::Cp1251AsUtf8(number.Token);
    empty = empty && cells[3 + i].empty();
  }
  if (!empty) AppendRow(table, cells, end);
  return !empty;
}

}  // namespace

ExportResult ExportRoster(std::string_view roster, const findings::CheckOptions& options,
                          std::string& table, const diagnostics::FindingSink& report) {
  ExportResult result;
  std::string bytes(roster);
  reference::StringSource source{&bytes};
  findings::CheckResult checked = CheckRoster(findings::SourceOfString(source), options, report);
  result.Errors = checked.Errors;
  result.Warnings = checked.Warnings;
  if (checked.Stops || checked.Errors > 0) {
    result.Refused = true;
    return result;
  }
  std::string end = LineEndOf(roster);
  table.assign(Utf8ByteOrderMark);
  std::string headings[NamesLayoutWidth];
  // The table's own text, in the user's language as a spreadsheet shows it.
  for (std::size_t i = 0; i < NamesLayoutWidth; ++i)
    headings[i] = diagnostics::Words(HeadingOf(Layout::Names, i), nullptr);
  AppendRow(table, headings, end);
  reference::StringSource again{&bytes};
  reference::Input in{.Source = reference::SourceOf(again)};
  reference::ReadRoster(in, [&](const reference::StudentRead& read) {
    if (AppendStudent(table, read, end)) ++result.Students;
  });
  return result;
}

}  // namespace check::table
