// content.xml holds each sheet as a <table:table> under <office:spreadsheet>: rows
// <table:table-row> (repeated by table:number-rows-repeated, and grouped in header
// rows or row groups), and in each row cells <table:table-cell>, or
// <table:covered-table-cell> where a merged cell covers them (repeated by
// table:number-columns-repeated; the merged cell spans table:number-columns-spanned
// and number-rows-spanned). A cell's value is in its office: attributes by its
// office:value-type; its text in its paragraphs <text:p>, one line each. An empty row
// or cell repeated a million times costs a counter, not memory.

#include "check/workbook/ods.h"

#include <algorithm>

#include "check/workbook/merges.h"
#include "check/workbook/ods_names.h"
#include "check/workbook/ods_values.h"
#include "check/workbook/part.h"
#include "check/workbook/sheet_rows.h"

namespace check::workbook {
namespace {

constexpr std::uint64_t Many = std::uint64_t{1} << 32;  // beyond any sheet's rows and columns

// A count attribute: 1 when absent or 0, no more than Many.
std::uint64_t CountOf(const XmlEvent& e, std::string_view name) {
  const XmlAttribute* a = FindAttribute(e, Table, name);
  if (a == nullptr) return 1;
  std::uint64_t n = 0;
  for (char c : a->Value) {
    if (c < '0' || c > '9') return 1;
    n = std::min(Many, n * 10 + static_cast<std::uint64_t>(c - '0'));
  }
  return std::max<std::uint64_t>(n, 1);
}

struct SheetsReader {
  const Limits& Bounds;
  std::size_t& CellsLeft;
  Workbook& Book;
  std::size_t SpreadsheetAt = 0, TableAt = 0, RowAt = 0, CellAt = 0;  // depths, or 0
  std::size_t ParagraphAt = 0, SkipAt = 0;
  std::uint64_t RowNumber = 0, NextRow = 1, RowRepeat = 1;
  std::vector<Cell> Cells{};  // of the row being read
  std::uint64_t NextColumn = 0, ColumnRepeat = 1;
  bool Covered = false, Paragraph = false;
  OdsValue Value{};
  std::string Text{};  // its paragraphs
  WorkbookError Error{};
};

bool Fail(SheetsReader& s, ErrorKind kind, bool atCell) {
  s.Error.Kind = kind;
  if (!s.Book.Sheets.empty()) s.Error.Sheet = s.Book.Sheets.back().Name;
  s.Error.Row = std::min(s.RowNumber, MaxRowNumber);
  s.Error.Column = static_cast<std::size_t>(std::min<std::uint64_t>(s.NextColumn, MaxColumns));
  s.Error.AtCell = atCell;
  return false;
}

void StartCell(SheetsReader& s, const XmlEvent& e) {
  s.CellAt = e.Depth;
  s.Covered = e.Name == "covered-table-cell";
  s.ColumnRepeat = CountOf(e, "number-columns-repeated");
  ReadOdsValue(e, s.Value);
  s.Text.clear();
  s.Paragraph = false;
  std::uint64_t columns = CountOf(e, "number-columns-spanned");
  std::uint64_t rows = CountOf(e, "number-rows-spanned");
  if (!s.Covered && (columns > 1 || rows > 1) && s.NextColumn < MaxColumns &&
      s.Book.Sheets.back().Merges.size() < s.Bounds.MaxCells) {
    std::uint64_t lastColumn = std::min<std::uint64_t>(s.NextColumn + columns - 1, MaxColumns - 1);
    s.Book.Sheets.back().Merges.push_back(
        {s.RowNumber, std::min(s.RowNumber + rows - 1, MaxRowNumber),
         static_cast<std::size_t>(s.NextColumn), static_cast<std::size_t>(lastColumn)});
  }
}

bool EndCell(SheetsReader& s) {
  s.CellAt = 0;
  std::string text;
  CellKind kind = CellKind::Text;
  if (!OdsCellText(s.Value, s.Text, text, kind)) return Fail(s, ErrorKind::BadValue, true);
  if (text.size() > s.Bounds.MaxText) return Fail(s, ErrorKind::XmlTooLong, true);
  for (std::uint64_t k = 0; !text.empty() && k < s.ColumnRepeat; ++k) {
    if (s.NextColumn + k >= MaxColumns) return Fail(s, ErrorKind::TooManyCells, true);
    if (s.CellsLeft == 0) return Fail(s, ErrorKind::TooManyCells, true);
    --s.CellsLeft;
    auto column = static_cast<std::size_t>(s.NextColumn + k);
    if (k + 1 < s.ColumnRepeat)
      s.Cells.push_back({column, text, kind, s.Covered});
    else
      s.Cells.push_back({column, std::move(text), kind, s.Covered});
  }
  s.NextColumn = std::min(Many, s.NextColumn + s.ColumnRepeat);
  return true;
}

bool EndRow(SheetsReader& s) {
  s.RowAt = 0;
  if (!s.Cells.empty()) {
    std::vector<Row>& rows = s.Book.Sheets.back().Rows;
    for (std::uint64_t k = 0; k < s.RowRepeat; ++k) {
      if (s.RowNumber + k > MaxRowNumber) return Fail(s, ErrorKind::TooManyCells, false);
      if (k > 0 && s.CellsLeft < s.Cells.size()) return Fail(s, ErrorKind::TooManyCells, false);
      if (k > 0) s.CellsLeft -= s.Cells.size();
      if (k + 1 < s.RowRepeat)
        rows.push_back({s.RowNumber + k, s.Cells});
      else
        AddRow(rows, s.RowNumber + k, s.Cells);
    }
  }
  s.NextRow = std::min(Many, s.RowNumber + s.RowRepeat);
  return true;
}

// Inside a cell: its paragraphs, and within them the elements that stand for spaces,
// tabs and line breaks; notes, comments and frames are no part of its text.
bool StartInCell(SheetsReader& s, const XmlEvent& e) {
  bool text = e.Namespace == TextNs;
  if (e.Depth == s.CellAt + 1) {
    if (!text || (e.Name != "p" && e.Name != "h")) {
      s.SkipAt = e.Depth;
      return true;
    }
    if (s.Paragraph) s.Text += '\n';
    s.Paragraph = true;
    s.ParagraphAt = e.Depth;
  } else if (text && e.Name == "s") {
    std::uint64_t count = 1;
    if (const XmlAttribute* c = FindAttribute(e, TextNs, "c")) {
      count = 0;
      for (char d : c->Value)
        if (d >= '0' && d <= '9') count = std::min<std::uint64_t>(Many, count * 10 + (d - '0'));
    }
    if (count > s.Bounds.MaxText - std::min(s.Bounds.MaxText, s.Text.size()))
      return Fail(s, ErrorKind::XmlTooLong, true);
    s.Text.append(static_cast<std::size_t>(count), ' ');
  } else if (text && e.Name == "tab") {
    s.Text += '\t';
  } else if (text && e.Name == "line-break") {
    s.Text += '\n';
  } else if ((text && (e.Name == "note" || e.Name == "ruby-text")) || e.Namespace == Office) {
    s.SkipAt = e.Depth;
  }
  return true;
}

bool Start(SheetsReader& s, const XmlEvent& e) {
  if (s.SkipAt > 0) return true;
  if (s.CellAt > 0) return StartInCell(s, e);
  if (e.Namespace == Office && e.Name == "spreadsheet" && s.SpreadsheetAt == 0) {
    s.SpreadsheetAt = e.Depth;
  } else if (e.Namespace != Table) {
    return true;
  } else if (s.RowAt > 0) {
    if (e.Name == "table-cell" || e.Name == "covered-table-cell") StartCell(s, e);
  } else if (s.TableAt > 0) {
    if (e.Name == "table-row") {
      s.RowAt = e.Depth;
      s.RowNumber = s.NextRow;
      s.RowRepeat = CountOf(e, "number-rows-repeated");
      s.NextColumn = 0;
    } else if (e.Name == "table") {
      s.SkipAt = e.Depth;  // a table inside a table is no sheet
    }
  } else if (e.Name == "table" && s.SpreadsheetAt > 0 && e.Depth == s.SpreadsheetAt + 1) {
    if (s.Book.Sheets.size() >= s.Bounds.MaxSheets) return Fail(s, ErrorKind::TooManySheets, false);
    s.Book.Sheets.emplace_back().Name = OdsAttribute(e, Table, "name");
    s.TableAt = e.Depth;
    s.NextRow = 1;
  }
  return true;
}

bool End(SheetsReader& s, const XmlEvent& e) {
  if (s.SkipAt > 0) {
    if (e.Depth == s.SkipAt) s.SkipAt = 0;
    return true;
  }
  if (e.Depth == s.ParagraphAt) s.ParagraphAt = 0;
  if (e.Depth == s.CellAt) return EndCell(s);
  if (e.Depth == s.RowAt) return EndRow(s);
  if (e.Depth == s.TableAt) s.TableAt = 0;
  if (e.Depth == s.SpreadsheetAt) s.SpreadsheetAt = 0;
  return true;
}

bool Text(SheetsReader& s, const XmlEvent& e) {
  if (s.SkipAt > 0 || s.ParagraphAt == 0) return true;
  s.Text += e.Text;
  return s.Text.size() <= s.Bounds.MaxText || Fail(s, ErrorKind::XmlTooLong, true);
}

// An encrypted document keeps its manifest readable and says there which parts it
// encrypted; their bytes are no XML.
WorkbookError CheckNotEncrypted(const ZipArchive& archive, const Limits& limits,
                                std::uint64_t& budget) {
  const ZipEntry* manifest = FindEntry(archive, "META-INF/manifest.xml");
  if (manifest == nullptr) return {};
  XmlReader reader = MakeXmlReader(OdsUris(), limits);
  bool encrypted = false;
  WorkbookError error =
      ReadXmlPart(archive, *manifest, limits, budget, reader, [&](const XmlEvent& e) {
        encrypted =
            e.Kind == XmlEventKind::Start && e.Namespace == Manifest && e.Name == "encryption-data";
        return !encrypted;
      });
  if (error.Kind == ErrorKind::None && encrypted) {
    error.Kind = ErrorKind::ZipEncrypted;
    error.Part = "content.xml";
  }
  return error;
}

}  // namespace

WorkbookError ReadOds(const ZipArchive& archive, const Limits& limits, std::uint64_t& budget,
                      Workbook& book) {
  if (WorkbookError e = CheckNotEncrypted(archive, limits, budget); e.Kind != ErrorKind::None)
    return e;
  const ZipEntry* content = FindEntry(archive, "content.xml");
  if (content == nullptr) {
    WorkbookError error;
    error.Kind = ErrorKind::MissingPart;
    error.Part = "content.xml";
    return error;
  }
  std::size_t cellsLeft = limits.MaxCells;
  SheetsReader s{limits, cellsLeft, book};
  WorkbookError read = ReadXmlPartInto(archive, *content, limits, budget, OdsUris(), s);
  if (read.Kind != ErrorKind::None) return read;
  for (Sheet& sheet : book.Sheets) MarkMerged(sheet);
  return {};
}

}  // namespace check::workbook
