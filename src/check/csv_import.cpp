// From a table to input.txt: the format of the file told first, then row after
// row: empty rows passed over, a header row recognised (it may name the layout),
// every other row a student, its cells checked and, when none holds a problem, its
// four lines written. What is made is then read by roster-check itself, which must
// find nothing in it.

#include "check/csv_import.h"

#include "check/check.h"
#include "check/csv_checks.h"
#include "check/csv_columns.h"
#include "check/csv_format.h"
#include "check/csv_reader.h"
#include "check/localize.h"
#include "reference/reader.h"

namespace {

constexpr std::size_t NameFields[] = {reference::SurnameMost, reference::FirstNameMost,
                                      reference::PatronymicMost};

struct Import {
  TableFormat Format{};
  bool LayoutKnown = false;  // the first row that is not empty has been read
  Layout Columns = Layout::Names;
  std::string& Roster;
  FindingSink Report{};
  ImportResult Result{};
};

void Fail(Import& import, const reference::Position& where, std::string text) {
  import.Report({Severity::Error, true, where, std::move(text)});
}

// The row's cells all there: as many as the layout has, or more that are empty.
bool HasItsCells(Import& import, const CsvRow& row) {
  std::size_t width = WidthOf(import.Columns), cells = row.Cells.size();
  if (row.Unclosed) {
    Fail(import, row.Cells.back().Start,
         Format(Localized("the quote that opens cell %s is never closed, so the rest of the file "
                          "is read into that cell"),
                {CellName(cells - 1, row.Number)}));
    return false;
  }
  if (cells >= width && CellsInUse(row) <= width) return true;
  std::size_t used = cells < width ? cells : CellsInUse(row);
  Fail(import, row.Cells.front().Start,
       Format(LocalizedPlural("row %1$d has %2$d cell; roster needs %3$d here: %4$s",
                              "row %1$d has %2$d cells; roster needs %3$d here: %4$s", used),
              {row.Number, used, width,
               import.Columns == Layout::Names
                   ? Localized("surname, first name, patronymic, course, group and five grades")
                   : Localized("full name, course, group and five grades")}));
  return false;
}

// One student's four lines, appended when all of its cells are right.
void TakeStudent(Import& import, const CsvRow& row) {
  ++import.Result.Students;
  if (!HasItsCells(import, row)) return;
  std::string lines;
  bool right = true;
  const std::string& end = import.Format.LineEnd;
  std::size_t width = WidthOf(import.Columns);
  for (std::size_t column = 0; column < width; ++column) {
    CellAt at{row.Cells[column], column, row.Number, import.Columns, import.Format.Encoding};
    ColumnKind kind = KindOf(import.Columns, column);
    if (kind == ColumnKind::FullName) {
      right = TakeFullName(at, lines, import.Report) && right;
    } else if (kind <= ColumnKind::Patronymic) {
      right = TakeName(at, NameFields[column], lines, import.Report) && right;
    } else {
      right = TakeNumber(at, lines, import.Report) && right;
    }
    bool nameLineGoesOn = kind == ColumnKind::Surname || kind == ColumnKind::FirstName;
    lines += nameLineGoesOn || (kind == ColumnKind::Grade && column + 1 < width) ? " " : end;
  }
  if (right) import.Roster += lines;
}

void TakeRow(Import& import, const CsvRow& row) {
  if (CellsInUse(row) == 0 && !row.Unclosed) return;  // an empty row
  if (!import.LayoutKnown) {
    import.LayoutKnown = true;
    if (IsHeader(row, import.Format.Encoding, import.Columns)) return;
    import.Columns = CellsInUse(row) == FullNameLayoutWidth ? Layout::FullName : Layout::Names;
  }
  TakeStudent(import, row);
}

// roster-check on what is about to be written: anything that it finds there is a
// fault of the import's, and nothing is written.
void CheckMade(Import& import, const std::string& target) {
  reference::StringSource bytes{&import.Roster};
  CheckRoster(reference::SourceOf(bytes), nullptr, target, [&](const Finding& finding) {
    import.Report(
        {Severity::Error,
         false,
         {},
         Format(Localized("roster-check finds this in the text that it would write, which is a "
                          "fault of roster-check's: %s"),
                {FormatFinding(target, finding)})});
  });
}

}  // namespace

ImportResult ImportTable(std::string_view table, const std::string& target, std::string& roster,
                         const FindingSink& report) {
  roster.clear();
  Import import{.Roster = roster};
  import.Report = [&](const Finding& finding) { ++import.Result.Errors;
  report(finding);
};
if (!DetectTableFormat(table, import.Format, import.Report)) return import.Result;
ReadCsvText(TableText(table, import.Format), import.Format.Separator,
            import.Format.Encoding == TableEncoding::Utf8,
            [&](const CsvRow& row) { TakeRow(import, row); });
if (import.Result.Errors > 0) return import.Result;
if (import.Result.Students == 0) {
  import.Report({Severity::Error,
                 false,
                 {},
                 Localized("the table holds no student: no row but empty ones and a header")});
  return import.Result;
}
CheckMade(import, target);
return import.Result;
}
