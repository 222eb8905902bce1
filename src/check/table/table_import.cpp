// From a table to input.txt: the kind of file told and its table opened, its layout
// decided, then row after row: empty rows passed over, the rows above the header and
// the header itself too, every other row a student, its cells checked in the order of
// their columns and, when none holds a problem, its four lines written. What is made
// is then read by roster-check itself, which must find nothing in it.

#include "check/table/table_import.h"

#include <array>
#include <vector>

#include "check/findings/roster_check.h"
#include "check/table/cell_checks.h"
#include "check/table/columns.h"
#include "check/table/csv_table.h"
#include "check/table/messages.h"
#include "check/table/table_layout.h"
#include "check/table/workbook_table.h"
#include "check/workbook/sniff.h"
#include "check/workbook/workbook.h"

namespace check::table {

using diagnostics::Message;
using diagnostics::Say;
using diagnostics::Topic;

namespace {

// A student written: the row that made it.
struct Made {
  std::uint64_t Row;
  reference::Position Start;
};

struct Import {
  const TableSource& Table;
  const TableLayout& Decided;
  const std::string& LineEnd;
  std::string& Roster;
  diagnostics::FindingQueue& Problems;  // every error, counted; of a topic that repeats, the first
  std::uint64_t Students = 0;
  std::vector<Made> Written{};
  diagnostics::FindingSink Take{};  // into Problems
  // The layout's slots in the order of their columns, which its cells are checked in,
  // and what each slot's cell gives.
  std::size_t SlotCount = 0;
  std::array<std::size_t, Slots> Order{};
  std::array<std::string, Slots> Texts{};
};

// A problem of a row, at its start in a CSV file.
void Fail(Import& job, Topic about, const reference::Position& where, Message text) {
  diagnostics::Finding finding = diagnostics::Error(where, std::move(text), about);
  finding.Placed = job.Table.Placed;
  diagnostics::TakeIn(job.Problems, std::move(finding));
}

reference::Position StartOf(const TableRow& row) {
  return row.Cells.empty() ? row.End : row.Cells.front().Start;
}

// What a row of each layout without a header holds, for a row that has other cells.
Message LayoutFields(const Layout& layout) {
  bool numbered = layout.Columns[0] == 1;
  if (layout.FullName)
    return numbered ? Say(msg::NumberedFullNameLayout) : Say(msg::FullNameLayout);
  return numbered ? Say(msg::NumberedNamesLayout) : Say(msg::NamesLayout);
}

// The row's cells, as the layout needs them: a quote never closed, a row of more cells
// than any list has; without a header, a row of other than the layout's cells.
bool HasItsCells(Import& job, const TableRow& row) {
  const Layout& layout = job.Decided.Columns;
  if (row.Unclosed) {
    Fail(job, Topic::CellLineBreak, row.Cells.back().Start,
         Say(msg::Unclosed, CellNameIn(job.Table, row.Number, row.Cells.size() - 1)));
    return false;
  }
  if (row.Width > MostCellsInRow) {
    Fail(job, Topic::RowCells, StartOf(row), Say(msg::RowTooWide, row.Number, MostCellsInRow));
    return false;
  }
  if (layout.HeaderRow != 0) return true;
  std::size_t width = layout.Width, cells = row.Cells.size(), used = CellsInUse(row);
  if (used <= width && (cells >= width || !job.Table.KeepsEmptyCells)) return true;
  std::size_t told = cells < width ? cells : used;
  Fail(job, Topic::RowCells, StartOf(row),
       Say(msg::RowCells, row.Number, told, width, LayoutFields(layout)));
  return false;
}

// The slot's text from its cell, checked; false with the cell's problem reported.
bool TakeSlot(Import& job, const TableRow& row, std::size_t slot, std::string& text) {
  const Layout& layout = job.Decided.Columns;
  std::size_t column = layout.Columns[slot];
  if (column >= row.Cells.size()) {  // a cell that a workbook leaves out, or past a CSV row's end
    TableRow padded = row;
    padded.Cells.resize(column + 1);
    padded.Cells[column].Start = row.End;
    return TakeSlot(job, padded, slot, text);
  }
  CellAt at{row.Cells[column], job.Table, row.Number, column, layout, slot};
  ColumnKind kind = KindOf(layout, slot);
  if (kind == ColumnKind::FullName) return TakeFullName(at, text, job.Take);
  if (kind <= ColumnKind::Patronymic) return TakeName(at, text, job.Take);
  return TakeNumber(at, text, job.Take);
}

// One student's four lines, appended when all of its cells are right; its cells are
// checked in the order of their columns.
void TakeStudent(Import& job, const TableRow& row) {
  ++job.Students;
  if (!HasItsCells(job, row)) return;
  const Layout& layout = job.Decided.Columns;
  std::array<std::string, Slots>& texts = job.Texts;
  bool right = true;
  for (std::size_t i = 0; i < job.SlotCount; ++i) {
    texts[job.Order[i]].clear();
    right = TakeSlot(job, row, job.Order[i], texts[job.Order[i]]) && right;
  }
  if (!right) return;
  const std::string& end = job.LineEnd;
  std::string& out = job.Roster;
  out += texts[0];
  if (!layout.FullName) out.append(" ").append(texts[1]).append(" ").append(texts[2]);
  out.append(end).append(texts[3]).append(end).append(texts[4]).append(end);
  for (std::size_t slot = Slots - GradeColumns; slot < Slots; ++slot)
    out.append(texts[slot]).append(slot + 1 < Slots ? " " : end);
  job.Written.push_back({row.Number, StartOf(row)});
}

// Whether the row's course starts as a number does: then the row is no header, which
// holds the course's heading there, and is not looked at as one.
bool CourseLooksLikeANumber(const Import& job, const TableRow& row) {
  std::size_t column = job.Decided.Columns.Columns[3];
  if (column >= row.Cells.size()) return false;
  const std::string& text = row.Cells[column].Text;
  std::size_t first = text.find_first_not_of(' ');
  return first != std::string::npos &&
         ((text[first] >= '0' && text[first] <= '9') || text[first] == '+' || text[first] == '-' ||
          text[first] == '$');
}

void TakeRow(Import& job, const TableRow& row) {
  if (CellsInUse(row) == 0 && !row.Unclosed) return;  // an empty row
  std::uint64_t header = job.Decided.Columns.HeaderRow;
  if (row.Number <= header) return;  // the header, and the rows above it, said in a note
  if (!CourseLooksLikeANumber(job, row) && ReadsAsHeader(row, job.Table.Encoding)) {
    Fail(job, Topic::Other, StartOf(row),
         header != 0 ? Say(msg::SecondHeader, row.Number, header)
                     : Say(msg::HeaderBelowStudents, row.Number));
    return;
  }
  TakeStudent(job, row);
}

// roster-check on what is about to be written: whatever it finds there is an error,
// said of the row that made the student it is about (each student is four lines),
// and nothing is written. The finding is said without its place in input.txt, a file
// that is not written.
void CheckMade(Import& job, const findings::CheckOptions& options) {
  reference::StringSource bytes{&job.Roster};
  findings::CheckOptions made{.FileName = options.FileName, .ShowAll = true, .Made = true};
  CheckRoster(findings::SourceOfString(bytes), made, [&](const diagnostics::Finding& finding) {
    if (finding.Kind == diagnostics::Severity::Note) return;  // it says more of the one before
    std::uint64_t student = finding.Placed ? (finding.Where.Line - 1) / 4 : job.Written.size();
    if (student < job.Written.size()) {
      Fail(job, finding.About, job.Written[student].Start,
           Say(msg::MadeStudentFinding, job.Written[student].Row, finding.Text));
    } else {
      TakeIn(job.Problems, diagnostics::FileError(Say(msg::MadeFileFinding, finding.Text)));
    }
  });
}

ImportResult Ended(diagnostics::FindingQueue& problems, std::uint64_t students) {
  diagnostics::PutOutAll(problems);
  return {.Students = students, .Errors = problems.Errors};
}

// The workbook's sheet that holds the students, opened as a table; false with the
// workbook's problem reported.
bool OpenWorkbook(const workbook::ReadResult& read, TableSource& table,
                  diagnostics::FindingQueue& problems) {
  if (read.Error.Kind != workbook::ErrorKind::None) {
    TakeIn(problems, WorkbookProblem(read.Error));
    return false;
  }
  const workbook::Sheet* sheet = SheetToRead(read.Book);
  if (sheet == nullptr) {
    TakeIn(problems, diagnostics::FileError(Say(msg::NoStudentInWorkbook)));
    return false;
  }
  table = SheetTable(*sheet);
  TakeIn(problems,
         diagnostics::FileNote(Say(msg::SheetRead, QuoteCell(sheet->Name, TableEncoding::Utf8))));
  return true;
}

}  // namespace

ImportResult ImportRows(const TableSource& table, const std::string& lineEnd,
                        const findings::CheckOptions& options, std::string& roster,
                        diagnostics::FindingQueue& problems) {
  roster.clear();
  TableLayout decided = DecideLayout(table);
  for (diagnostics::Finding& said : decided.Said) TakeIn(problems, std::move(said));
  if (!decided.Matched) return {.Students = 0, .Errors = problems.Errors};
  Import job{.Table = table,
             .Decided = decided,
             .LineEnd = lineEnd,
             .Roster = roster,
             .Problems = problems,
             .Take = [&](const diagnostics::Finding& finding) { TakeIn(problems, finding); }};
  job.Order = SlotsByColumn(decided.Columns, job.SlotCount);
  table.Rows([&](const TableRow& row) {
    TakeRow(job, row);
    return true;
  });
  if (problems.Errors == 0 && job.Students == 0)
    TakeIn(problems, diagnostics::FileError(Say(msg::NoStudentInTable)));
  if (problems.Errors == 0) CheckMade(job, options);
  if (problems.Errors > 0) roster.clear();
  return {.Students = job.Students, .Errors = problems.Errors};
}

ImportResult ImportTable(std::string_view bytes, const findings::CheckOptions& options,
                         std::string& roster, const diagnostics::FindingSink& report) {
  roster.clear();
  diagnostics::FindingQueue problems{.Out = report, .ShowAll = options.ShowAll};
  auto take = [&](const diagnostics::Finding& f) { TakeIn(problems, f); };
  TableSource table;
  std::string lineEnd = "\r\n";
  workbook::ReadResult read;
  bool text = !workbook::LooksLikeZip(bytes) && workbook::Sniff(bytes) == workbook::FileKind::Text;
  if (text) {
    TableFormat format;
    if (!CsvTable(bytes, table, format, take)) return Ended(problems, 0);
    lineEnd = format.LineEnd;
  } else {
    read = workbook::ReadWorkbook(bytes);
    if (!OpenWorkbook(read, table, problems)) return Ended(problems, 0);
  }
  ImportResult result = ImportRows(table, lineEnd, options, roster, problems);
  diagnostics::PutOutAll(problems);
  return result;
}

}  // namespace check::table
