// From a table to input.txt: the format of the file told first, then row after
// row: empty rows passed over, a header row recognised (it may name the layout),
// every other row a student, its cells checked and, when none holds a problem, its
// four lines written. What is made is then read by roster-check itself, which must
// find nothing in it.

#include "check/csv_import.h"

#include <algorithm>
#include <vector>

#include "check/check.h"
#include "check/csv_checks.h"
#include "check/csv_columns.h"
#include "check/csv_format.h"
#include "check/csv_reader.h"
#include "check/localize.h"

namespace {

// A kind of problem is shown this many times; one line then says how many more.
constexpr std::uint64_t ShownOfAKind = 10;

struct Repeats {
  const char* Kind;
  std::uint64_t Count;
  reference::Position Last;  // of the last one shown
};

struct Import {
  TableFormat Format{};
  bool LayoutKnown = false;  // the first row that is not empty has been read
  Layout Columns = Layout::Names;
  std::string& Roster;
  FindingSink Report{};  // every error, counted
  ImportResult Result{};
  std::vector<Repeats> Kinds{};
  FindingSink Shown{};                          // what goes to the person
  std::vector<reference::Position> Students{};  // where the row of each one written starts
};

// A problem of a row or a cell: counted, and shown unless its kind has been shown
// ShownOfAKind times.
void Problem(Import& job, const char* kind, const Finding& finding) {
  ++job.Result.Errors;
  auto repeats = std::find_if(job.Kinds.begin(), job.Kinds.end(),
                              [&](const Repeats& r) { return r.Kind == kind; });
  if (repeats == job.Kinds.end()) repeats = job.Kinds.insert(repeats, {kind, 0, finding.Where});
  if (++repeats->Count > ShownOfAKind) return;
  repeats->Last = finding.Where;
  job.Shown(finding);
}

// The kinds shown only in part: how many more there were, at the last one shown.
void SayHowManyMore(const Import& job) {
  for (const Repeats& r : job.Kinds)
    if (r.Count > ShownOfAKind)
      job.Shown({Severity::Error, true, r.Last,
                 Format(LocalizedPlural("(and %d more like it)", "(and %d more like it)",
                                        r.Count - ShownOfAKind),
                        {r.Count - ShownOfAKind})});
}

void Fail(Import& job, const char* kind, const reference::Position& where, std::string text) {
  Problem(job, kind, {Severity::Error, true, where, std::move(text)});
}

// The row's cells all there: as many as the layout has, or more that are empty.
bool HasItsCells(Import& job, const CsvRow& row) {
  std::size_t width = WidthOf(job.Columns), cells = row.Cells.size();
  if (row.Unclosed) {
    Fail(job, "unclosed quote", row.Cells.back().Start,
         Format(Localized("the quote that opens cell %s is never closed, so the rest of the file "
                          "is read into that cell"),
                {CellName(cells - 1, row.Number)}));
    return false;
  }
  if (cells >= width && CellsInUse(row) <= width) return true;
  std::size_t used = cells < width ? cells : CellsInUse(row);
  Fail(job, "cells of a row", row.Cells.front().Start,
       Format(LocalizedPlural("row %1$d has %2$d cell; roster needs %3$d here: %4$s",
                              "row %1$d has %2$d cells; roster needs %3$d here: %4$s", used),
              {row.Number, used, width,
               job.Columns == Layout::Names
                   ? Localized("surname, first name, patronymic, course, group and five grades")
                   : Localized("full name, course, group and five grades")}));
  return false;
}

// One student's four lines, appended when all of its cells are right.
void TakeStudent(Import& job, const CsvRow& row) {
  ++job.Result.Students;
  if (!HasItsCells(job, row)) return;
  std::string lines;
  bool right = true;
  const std::string& end = job.Format.LineEnd;
  std::size_t width = WidthOf(job.Columns);
  for (std::size_t column = 0; column < width; ++column) {
    CellAt at{row.Cells[column], column, row.Number, job.Columns, job.Format.Encoding};
    auto problem = [&](const char* kind, const Finding& finding) { Problem(job, kind, finding); };
    ColumnKind kind = KindOf(job.Columns, column);
    if (kind == ColumnKind::FullName) {
      right = TakeFullName(at, lines, problem) && right;
    } else if (kind <= ColumnKind::Patronymic) {
      right = TakeName(at, lines, problem) && right;
    } else {
      right = TakeNumber(at, lines, problem) && right;
    }
    bool nameLineGoesOn = kind == ColumnKind::Surname || kind == ColumnKind::FirstName;
    lines += nameLineGoesOn || (kind == ColumnKind::Grade && column + 1 < width) ? " " : end;
  }
  if (!right) return;
  job.Roster += lines;
  job.Students.push_back(row.Cells.front().Start);
}

void TakeRow(Import& job, const CsvRow& row) {
  if (CellsInUse(row) == 0 && !row.Unclosed) return;  // an empty row
  if (!job.LayoutKnown) {
    job.LayoutKnown = true;
    if (IsHeader(row, job.Format.Encoding, job.Columns)) return;
    job.Columns = CellsInUse(row) == FullNameLayoutWidth ? Layout::FullName : Layout::Names;
  } else if (Layout named; IsHeader(row, job.Format.Encoding, named)) {
    // A title above the header, or a second table behind the first.
    Fail(job, "header after the first row", row.Cells.front().Start,
         Format(Localized("row %d is a header row, but only the first row that is not empty may "
                          "be one: delete the rows above it, or this one"),
                {row.Number}));
    return;
  }
  TakeStudent(job, row);
}

// roster-check on what is about to be written: whatever it finds there is an error,
// said of the row that made the student it is about (each student is four lines),
// and nothing is written.
void CheckMade(Import& job, const std::string& target) {
  reference::StringSource bytes{&job.Roster};
  CheckRoster(reference::SourceOf(bytes), nullptr, target, [&](const Finding& finding) {
    std::uint64_t student = finding.Placed ? (finding.Where.Line - 1) / 4 : job.Students.size();
    std::string said = FormatFinding(target, finding);
    if (student < job.Students.size()) {
      job.Report({Severity::Error, true, job.Students[student],
                  Format(Localized("this row would make a student on which roster-check says: %s"),
                         {said})});
    } else {
      job.Report({Severity::Error,
                  false,
                  {},
                  Format(Localized("roster-check would say this of the file made: %s"), {said})});
    }
  });
}

}  // namespace

ImportResult ImportTable(std::string_view table, const std::string& target, std::string& roster,
                         const FindingSink& report) {
  roster.clear();
  Import job{.Roster = roster};
  job.Shown = report;
  job.Report = [&](const Finding& finding) {
    ++job.Result.Errors;
    report(finding);
  };
  if (!DetectTableFormat(table, job.Format, job.Report)) return job.Result;
  ReadCsvText(TableText(table, job.Format), job.Format.Separator,
              job.Format.Encoding == TableEncoding::Utf8,
              [&](const CsvRow& row) { TakeRow(job, row); });
  SayHowManyMore(job);
  if (job.Result.Errors > 0) return job.Result;
  if (job.Result.Students == 0) {
    job.Report({Severity::Error,
                false,
                {},
                Localized("the table holds no student: no row but empty ones and a header")});
    return job.Result;
  }
  CheckMade(job, target);
  return job.Result;
}
