// From a table to input.txt: the format of the file told first, then row after
// row: empty rows passed over, a header row recognised (it may name the layout),
// every other row a student, its cells checked and, when none holds a problem, its
// four lines written. What is made is then read by roster-check itself, which must
// find nothing in it.

#include "check/table/csv_import.h"

#include <vector>

#include "check/diagnostics/finding_queue.h"
#include "check/findings/roster_check.h"
#include "check/table/csv_checks.h"
#include "check/table/csv_columns.h"
#include "check/table/csv_format.h"
#include "check/table/csv_reader.h"
#include "check/table/messages.h"

namespace check::table {

using diagnostics::Say;
using diagnostics::Topic;

namespace {

struct Import {
  TableFormat Format{};
  bool LayoutKnown = false;  // the first row that is not empty has been read
  Layout Columns = Layout::Names;
  std::string& Roster;
  diagnostics::FindingQueue
      Problems;  // every error, counted; of a topic that repeats, the first ones
  std::uint64_t Students = 0;
  std::vector<reference::Position> Made{};  // where the row of each student written starts
};

void Fail(Import& job, Topic about, const reference::Position& where, diagnostics::Message text) {
  diagnostics::TakeIn(job.Problems, diagnostics::Error(where, std::move(text), about));
}

// The row's cells all there: as many as the layout has, or more that are empty.
bool HasItsCells(Import& job, const CsvRow& row) {
  std::size_t width = WidthOf(job.Columns), cells = row.Cells.size();
  if (row.Unclosed) {
    Fail(job, Topic::CellLineBreak, row.Cells.back().Start,
         Say(msg::Unclosed, CellName(cells - 1, row.Number)));
    return false;
  }
  if (cells >= width && CellsInUse(row) <= width) return true;
  std::size_t used = cells < width ? cells : CellsInUse(row);
  Fail(job, Topic::RowCells, row.Cells.front().Start,
       Say(msg::RowCells, row.Number, used, width,
           Say(job.Columns == Layout::Names ? msg::NamesLayout : msg::FullNameLayout)));
  return false;
}

// One student's four lines, appended when all of its cells are right.
void TakeStudent(Import& job, const CsvRow& row) {
  ++job.Students;
  if (!HasItsCells(job, row)) return;
  std::string lines;
  bool right = true;
  const std::string& end = job.Format.LineEnd;
  std::size_t width = WidthOf(job.Columns);
  for (std::size_t column = 0; column < width; ++column) {
    CellAt at{row.Cells[column], column, row.Number, job.Columns, job.Format.Encoding};
    auto problem = [&](const diagnostics::Finding& finding) { TakeIn(job.Problems, finding); };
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
  job.Made.push_back(row.Cells.front().Start);
}

void TakeRow(Import& job, const CsvRow& row) {
  if (CellsInUse(row) == 0 && !row.Unclosed) return;  // an empty row
  if (!job.LayoutKnown) {
    job.LayoutKnown = true;
    if (IsHeader(row, job.Format.Encoding, job.Columns)) return;
    job.Columns = CellsInUse(row) == FullNameLayoutWidth ? Layout::FullName : Layout::Names;
  } else if (Layout named; IsHeader(row, job.Format.Encoding, named)) {
    // A title above the header, or a second table behind the first.
    Fail(job, Topic::Other, row.Cells.front().Start, Say(msg::SecondHeader, row.Number));
    return;
  }
  TakeStudent(job, row);
}

// roster-check on what is about to be written: whatever it finds there is an error,
// said of the row that made the student it is about (each student is four lines),
// and nothing is written.
void CheckMade(Import& job, const findings::CheckOptions& options) {
  reference::StringSource bytes{&job.Roster};
  findings::CheckOptions made = options;
  made.ShowAll = true;
  made.Made = true;
  CheckRoster(findings::SourceOfString(bytes), made, [&](const diagnostics::Finding& finding) {
    if (finding.Kind == diagnostics::Severity::Note) return;  // it says more of the one before
    std::uint64_t student = finding.Placed ? (finding.Where.Line - 1) / 4 : job.Made.size();
    diagnostics::FindingLine said{options.FileName,
                                  std::make_shared<const diagnostics::Finding>(finding)};
    TakeIn(job.Problems,
           student < job.Made.size()
               ? Error(job.Made[student], Say(msg::MadeStudentFinding, said), finding.About)
               : diagnostics::FileError(Say(msg::MadeFileFinding, said)));
  });
}

// What the table makes, and its problems put out.
ImportResult Ended(Import& job) {
  diagnostics::PutOutAll(job.Problems);
  return {.Students = job.Students, .Errors = job.Problems.Errors};
}

}  // namespace

ImportResult ImportTable(std::string_view table, const findings::CheckOptions& options,
                         std::string& roster, const diagnostics::FindingSink& report) {
  roster.clear();
  Import job{.Roster = roster, .Problems = {.Out = report, .ShowAll = options.ShowAll}};
  if (!DetectTableFormat(table, job.Format,
                         [&](const diagnostics::Finding& f) { TakeIn(job.Problems, f); }))
    return Ended(job);
  ReadCsvText(TableText(table, job.Format), job.Format.Separator,
              job.Format.Encoding == TableEncoding::Utf8,
              [&](const CsvRow& row) { TakeRow(job, row); });
  if (job.Problems.Errors == 0 && job.Students == 0)
    diagnostics::TakeIn(job.Problems, diagnostics::FileError(Say(msg::NoStudentInTable)));
  if (job.Problems.Errors == 0) CheckMade(job, options);
  return Ended(job);
}

}  // namespace check::table
