// A workbook's sheet as a table. Each row's cells are put in their columns, the empty
// ones between them made; a merged range's text goes into each cell it covers, which a
// sweep down the rows finds as the workbook library's does (merges.cpp). The sheet to
// read is the first whose layout finds students.

#include "check/table/workbook_table.h"

#include <algorithm>
#include <map>

#include "check/table/messages.h"
#include "check/table/table_layout.h"
#include "check/workbook/cell_name.h"

namespace check::table {

using diagnostics::Message;
using diagnostics::Say;

namespace {

// The text of a sheet's cell, or null.
const std::string* TextAt(const workbook::Sheet& sheet, std::uint64_t row, std::size_t column) {
  auto r = std::lower_bound(sheet.Rows.begin(), sheet.Rows.end(), row,
                            [](const workbook::Row& a, std::uint64_t n) { return a.Number < n; });
  if (r == sheet.Rows.end() || r->Number != row) return nullptr;
  auto c = std::lower_bound(r->Cells.begin(), r->Cells.end(), column,
                            [](const workbook::Cell& a, std::size_t n) { return a.Column < n; });
  return c == r->Cells.end() || c->Column != column ? nullptr : &c->Text;
}

struct Merge {
  workbook::CellRange Range;
  const std::string* Text;  // of its first cell
};

// The ranges that hold text, by their first row.
std::vector<Merge> MergesOf(const workbook::Sheet& sheet) {
  std::vector<Merge> merges;
  for (const workbook::CellRange& range : sheet.Merges)
    if (const std::string* text = TextAt(sheet, range.FirstRow, range.FirstColumn))
      merges.push_back({range, text});
  std::sort(merges.begin(), merges.end(),
            [](const Merge& a, const Merge& b) { return a.Range.FirstRow < b.Range.FirstRow; });
  return merges;
}

void Cover(TableRow& row, const Merge& merge) {
  std::size_t last = std::min(merge.Range.LastColumn, MostCellsInRow - 1);
  if (merge.Range.FirstColumn > last) return;
  if (row.Cells.size() <= last) row.Cells.resize(last + 1);
  row.Width = std::max(row.Width, last + 1);
  for (std::size_t c = merge.Range.FirstColumn; c <= last; ++c) {
    if (c == merge.Range.FirstColumn && row.Number == merge.Range.FirstRow) continue;
    row.Cells[c].Text = *merge.Text;
    row.Cells[c].Covered = true;
  }
}

void Place(TableRow& made, const workbook::Row& row) {
  made.Number = row.Number;
  made.Cells.clear();
  made.Width = row.Cells.empty() ? 0 : row.Cells.back().Column + 1;
  made.Cells.resize(std::min(made.Width, MostCellsInRow));
  for (const workbook::Cell& cell : row.Cells) {
    if (cell.Column >= MostCellsInRow) break;
    TableCell& to = made.Cells[cell.Column];
    to.Text = cell.Text;
    to.LineBreak = cell.Text.find_first_of("\r\n") != std::string::npos;
  }
}

// The rows of the sheet as a table's, the merged ranges' text in place.
void EachRow(const workbook::Sheet& sheet, const RowVisit& visit) {
  std::vector<Merge> merges = MergesOf(sheet);
  std::vector<const Merge*> open;
  std::size_t next = 0;
  TableRow made;
  for (const workbook::Row& row : sheet.Rows) {
    for (; next < merges.size() && merges[next].Range.FirstRow <= row.Number; ++next)
      open.push_back(&merges[next]);
    std::erase_if(open, [&](const Merge* m) { return m->Range.LastRow < row.Number; });
    Place(made, row);
    for (const Merge* merge : open) Cover(made, *merge);
    if (!visit(made)) return;
  }
}

// A note of where in the workbook a problem is, when the error says; a part's name, as
// the zip holds it, is quoted, bytes that form no character spelled out.
void AddPlace(diagnostics::Finding& finding, const workbook::WorkbookError& error) {
  if (error.AtCell) {
    TableSource sheet{.Sheet = error.Sheet};
    finding.Notes.push_back(
        diagnostics::FileNote(Say(msg::InCell, CellNameIn(sheet, error.Row, error.Column))));
  } else if (!error.Part.empty()) {
    finding.Notes.push_back(diagnostics::FileNote(
        Say(msg::AtByteOfPart, error.Offset, QuoteCell(error.Part, TableEncoding::Utf8))));
  } else if (error.Kind != workbook::ErrorKind::NotASpreadsheet) {
    finding.Notes.push_back(diagnostics::FileNote(Say(msg::AtByteOfFile, error.Offset)));
  }
}

Message NotASpreadsheet(workbook::FileKind kind) {
  using workbook::FileKind;
  switch (kind) {
    case FileKind::Xls: return Say(msg::OldExcelWorkbook);
    case FileKind::Xlsb: return Say(msg::BinaryWorkbook);
    case FileKind::EncryptedOffice: return Say(msg::ProtectedWorkbook);
    case FileKind::Docx:
    case FileKind::Odt:
    case FileKind::OldOffice: return Say(msg::TextDocument);
    case FileKind::Pptx:
    case FileKind::OpenDocument: return Say(msg::OfficeDocumentNotATable);
    case FileKind::Pdf: return Say(msg::PdfDocument);
    case FileKind::Zip: return Say(msg::ZipArchive);
    case FileKind::Text:
    case FileKind::Xlsx:
    case FileKind::Ods:
    case FileKind::Binary: break;
  }
  return Say(msg::NoTableNoText);
}

}  // namespace

TableSource SheetTable(const workbook::Sheet& sheet) {
  TableSource table{.Encoding = TableEncoding::Utf8,
                    .Sheet = sheet.Name,
                    .Placed = false,
                    .KeepsEmptyCells = false};
  table.Rows = [&sheet](const RowVisit& visit) { EachRow(sheet, visit); };
  return table;
}

const workbook::Sheet* SheetToRead(const workbook::Workbook& book) {
  const workbook::Sheet* first = nullptr;
  for (const workbook::Sheet& sheet : book.Sheets) {
    if (sheet.Hidden || sheet.Rows.empty()) continue;
    if (first == nullptr) first = &sheet;
    if (DecideLayout(SheetTable(sheet)).Students) return &sheet;
  }
  return first;
}

diagnostics::Finding WorkbookProblem(const workbook::WorkbookError& error) {
  using workbook::ErrorKind;
  Message message;
  switch (error.Kind) {
    case ErrorKind::NotASpreadsheet: message = NotASpreadsheet(error.File); break;
    case ErrorKind::ZipEncrypted:
      message = NotASpreadsheet(workbook::FileKind::EncryptedOffice);
      break;
    case ErrorKind::ZipTooLarge:
    case ErrorKind::ZipRatio:
    case ErrorKind::TooManyCells:
    case ErrorKind::TooManySheets:
    case ErrorKind::XmlTooLong: message = Say(msg::WorkbookTooLarge); break;
    default: message = Say(msg::WorkbookDamaged);
  }
  diagnostics::Finding finding = diagnostics::FileError(std::move(message));
  AddPlace(finding, error);
  return finding;
}

}  // namespace check::table
