// A worksheet's cells: <row r="7"> holds <c r="D7" t="..."> with the value in <v> (a
// formula's cached value too) or, for an inline string, in <is><t>. A row or cell
// without r follows the one before it. The type t says what <v> holds: an index into
// the shared strings (s), a number (n, the default), a boolean (b), an error (e), a
// date (d), a formula's string (str); inlineStr has the text in <is>. A number whose
// style s shows a date is one.

#include "check/workbook/xlsx_sheet.h"

#include "check/workbook/cell_name.h"
#include "check/workbook/number.h"
#include "check/workbook/part.h"
#include "check/workbook/sheet_rows.h"
#include "check/workbook/xlsx_names.h"

namespace check::workbook {
namespace {

// Turns a worksheet's XML events into rows and merged ranges, holding one row and one cell at a
// time. Start notes the depth of each element it cares about, Text gathers characters while a
// value is open, and End compares depths to learn what has closed. A closing cell passes through
// CellText and joins the current row, which is added to the sheet when it closes in turn. A
// failure is recorded in the reader by Fail, whose false is passed up to end the read.
enum class Type { Shared, Inline, Formula, Number, Boolean, Error, Date, Unknown };

// A type not listed becomes Unknown, which CellText refuses even when the cell is empty.
Type TypeOf(const XmlAttribute* t) {
  if (t == nullptr || t->Value == "n") return Type::Number;
  if (t->Value == "s") return Type::Shared;
  if (t->Value == "inlineStr") return Type::Inline;
  if (t->Value == "str") return Type::Formula;
  if (t->Value == "b") return Type::Boolean;
  if (t->Value == "e") return Type::Error;
  if (t->Value == "d") return Type::Date;
  return Type::Unknown;
}

struct SheetReader {
  const BookParts& Parts;
  const Limits& Bounds;
  std::size_t& CellsLeft;
  Sheet& Out;
  std::size_t Data = 0, RowAt = 0, CellAt = 0;  // the depth of <sheetData>, <row>, <c>, or 0
  // The depths of <v>, <is>, <t> and <rPh> within the open cell, or 0.
  std::size_t ValueAt = 0, InlineAt = 0, TextAt = 0, PhoneticAt = 0;
  // The last row closed; 0 before the first, so that a first row without r is row 1.
  std::uint64_t LastRow = 0;
  // The lowest column, counted from 0, that the row's next cell may take.
  std::size_t NextColumn = 0;
  Row Current{};
  std::size_t Column = 0;
  Type CellType = Type::Number;
  DateStyle Style = DateStyle::None;
  std::string Value{};
  WorkbookError Error{};
};

// Places the error at the current row and column. It returns false so that a caller can fail in
// one statement.
bool Fail(SheetReader& s, ErrorKind kind, bool atCell) {
  s.Error.Kind = kind;
  s.Error.Sheet = s.Out.Name;
  s.Error.Row = s.Current.Number;
  s.Error.Column = s.Column;
  s.Error.AtCell = atCell;
  return false;
}

// Reads a row number of the r attribute: 1 to the last row.
bool ParseRowNumber(std::string_view digits, std::uint64_t& number) {
  // Seven digits at most keep the number far from overflow, and a leading zero rules out both "0"
  // and "007".
  if (digits.empty() || digits.size() > 7 || digits[0] == '0') return false;
  number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return number <= MaxRowNumber;
}

bool StartRow(SheetReader& s, const XmlEvent& e) {
  const XmlAttribute* r = FindAttribute(e, NoNamespace, "r");
  s.Current.Cells.clear();
  s.Current.Number = s.LastRow + 1;
  s.Column = 0;
  if (r != nullptr && !ParseRowNumber(r->Value, s.Current.Number))
    return Fail(s, ErrorKind::BadReference, false);
  // Rows may leave gaps but must rise: after row 7, r="9" is taken and r="7" or r="5" is not. The
  // second test also catches a row without r that follows the last possible one.
  if (s.Current.Number <= s.LastRow || s.Current.Number > MaxRowNumber)
    return Fail(s, ErrorKind::BadOrder, false);
  s.RowAt = e.Depth;
  s.NextColumn = 0;
  return true;
}

bool StartCell(SheetReader& s, const XmlEvent& e) {
  const XmlAttribute* r = FindAttribute(e, NoNamespace, "r");
  s.Column = s.NextColumn;
  if (r != nullptr) {
    std::uint64_t row = 0;
    // A cell must name the row it stands in: "D7" inside row 8 is refused.
    if (!ParseCellName(r->Value, row, s.Column) || row != s.Current.Number)
      return Fail(s, ErrorKind::BadReference, false);
    // After D7 the next column is 4 (E), so F7 may follow and a second D7 may not.
    if (s.Column < s.NextColumn) return Fail(s, ErrorKind::BadOrder, true);
  }
  if (s.Column >= MaxColumns) return Fail(s, ErrorKind::TooManyCells, false);
  s.NextColumn = s.Column + 1;
  s.CellType = TypeOf(FindAttribute(e, NoNamespace, "t"));
  s.Style = DateStyle::None;
  if (const XmlAttribute* style = FindAttribute(e, NoNamespace, "s")) {
    std::size_t index = 0;
    // A character that is no digit, or a digit after the index has reached the number of styles,
    // sets the index to that number, where it stays. With 5 styles, "3" gives style 3, while "12"
    // and "3x" give none. The test before each multiplication also keeps the index from
    // overflowing.
    for (char c : style->Value)
      index = c >= '0' && c <= '9' && index < s.Parts.Styles.size()
                  ? index * 10 + static_cast<std::size_t>(c - '0')
                  : s.Parts.Styles.size();
    if (index < s.Parts.Styles.size()) s.Style = s.Parts.Styles[index];
  }
  s.Value.clear();
  s.CellAt = e.Depth;
  return true;
}

// The cell's text by its type; false for a value that its type cannot hold.
bool CellText(SheetReader& s, std::string& text, CellKind& kind) {
  const std::string& v = s.Value;
  kind = CellKind::Text;
  switch (s.CellType) {
    case Type::Shared: {
      if (v.empty()) return true;
      std::size_t index = 0;
      for (char c : v) {
        // Testing the index before it grows keeps a long run of digits from overflowing.
        if (c < '0' || c > '9' || index >= s.Parts.Strings.Starts.size()) return false;
        index = index * 10 + static_cast<std::size_t>(c - '0');
      }
      // Starts has one entry more than there are strings: with 3 strings it has 4, so index 2 is
      // the last that passes.
      if (index + 1 >= s.Parts.Strings.Starts.size()) return false;
      text = SharedString(s.Parts.Strings, index);
      return true;
    }
    case Type::Inline:
    case Type::Formula: text = Unescaped(v); return true;
    case Type::Error: kind = CellKind::Error, text = v; return true;
    case Type::Date: kind = CellKind::Date, text = v; return true;
    case Type::Boolean:
      kind = CellKind::Boolean;
      if (v == "1" || v == "true")
        text = "TRUE";
      else if (v == "0" || v == "false")
        text = "FALSE";
      else
        return v.empty();
      // An empty value is a blank cell, not an error.
      return true;
    case Type::Number: {
      kind = CellKind::Number;
      if (v.empty()) return true;
      std::optional<double> number = ParseNumber(v);
      if (!number) return false;
      // SerialDate gives nothing for a style that shows no date and for a serial out of range, so
      // -1 in a date style stays a number. In the 1900 system 39155 in a date style becomes
      // "2007-03-14".
      std::optional<std::string> date = SerialDate(*number, s.Style, s.Parts.From1904);
      kind = date ? CellKind::Date : CellKind::Number;
      text = date ? std::move(*date) : ShortestDecimal(*number);
      return true;
    }
    case Type::Unknown: return false;
  }
  return false;
}

bool EndCell(SheetReader& s) {
  s.CellAt = s.ValueAt = s.InlineAt = s.TextAt = s.PhoneticAt = 0;
  std::string text;
  CellKind kind = CellKind::Text;
  if (!CellText(s, text, kind)) return Fail(s, ErrorKind::BadValue, true);
  // A blank cell is neither kept nor counted.
  if (text.empty()) return true;
  if (text.size() > s.Bounds.MaxText) return Fail(s, ErrorKind::XmlTooLong, true);
  // Tested before the decrement, since an unsigned count would wrap at 0. The count is the
  // caller's own, lowered in place.
  if (s.CellsLeft == 0) return Fail(s, ErrorKind::TooManyCells, true);
  --s.CellsLeft;
  s.Current.Cells.push_back({s.Column, std::move(text), kind, false});
  return true;
}

bool Start(SheetReader& s, const XmlEvent& e) {
  if (!IsMain(e.Namespace)) return true;
  // Inside a cell only its value matters. <v> and <is> must be its direct children, while <t> may
  // lie deeper in <is>, within a run of rich text.
  if (s.CellAt > 0) {
    if (e.Name == "v" && e.Depth == s.CellAt + 1)
      s.ValueAt = e.Depth;
    else if (e.Name == "is" && e.Depth == s.CellAt + 1)
      s.InlineAt = e.Depth;
    else if (s.InlineAt > 0 && e.Name == "rPh" && s.PhoneticAt == 0)
      s.PhoneticAt = e.Depth;
    else if (s.InlineAt > 0 && e.Name == "t" && s.TextAt == 0)
      s.TextAt = e.Depth;
    return true;
  }
  if (s.RowAt > 0) return e.Name != "c" || StartCell(s, e);
  if (s.Data > 0) return e.Name != "row" || StartRow(s, e);
  if (e.Name == "sheetData") {
    s.Data = e.Depth;
  } else if (e.Name == "mergeCell") {
    CellRange range;
    const XmlAttribute* ref = FindAttribute(e, NoNamespace, "ref");
    if (ref == nullptr || !ParseRange(ref->Value, range))
      return Fail(s, ErrorKind::BadReference, false);
    // Merged ranges are held to MaxCells by themselves and take nothing from CellsLeft.
    if (s.Out.Merges.size() >= s.Bounds.MaxCells) return Fail(s, ErrorKind::TooManyCells, false);
    s.Out.Merges.push_back(range);
  }
  return true;
}

// Elements nest, so the first end at a noted depth is that of the element noted there.
bool End(SheetReader& s, const XmlEvent& e) {
  if (e.Depth == s.TextAt) s.TextAt = 0;
  if (e.Depth == s.PhoneticAt) s.PhoneticAt = 0;
  if (e.Depth == s.ValueAt) s.ValueAt = 0;
  if (e.Depth == s.InlineAt) s.InlineAt = 0;
  if (e.Depth == s.CellAt) return EndCell(s);
  if (e.Depth == s.RowAt) {
    s.RowAt = 0;
    // An empty row moves LastRow on too, though it is not added: the next row without r counts
    // from it.
    s.LastRow = s.Current.Number;
    if (!s.Current.Cells.empty()) AddRow(s.Out.Rows, s.Current.Number, s.Current.Cells);
    s.Current.Number = 0;  // outside a row, an error is of the sheet
  } else if (e.Depth == s.Data) {
    s.Data = 0;
  }
  return true;
}

// Appends, since a value may come in several runs or pieces; text under <rPh> is passed over.
bool Text(SheetReader& s, const XmlEvent& e) {
  bool value = s.ValueAt > 0 && e.Depth == s.ValueAt;
  bool inline_ = s.TextAt > 0 && s.PhoneticAt == 0;
  if (!value && !inline_) return true;
  s.Value += e.Text;
  return s.Value.size() <= s.Bounds.MaxText || Fail(s, ErrorKind::XmlTooLong, true);
}

}  // namespace

WorkbookError ReadXlsxSheet(const ZipArchive& archive, const ZipEntry& entry, const Limits& limits,
                            std::uint64_t& budget, const BookParts& parts, std::size_t& cellsLeft,
                            Sheet& sheet) {
  // The reader holds references, so rows and merges go straight into the caller's sheet, and those
  // read before a failure remain there.
  SheetReader s{parts, limits, cellsLeft, sheet};
  WorkbookError read = ReadXmlPartInto(archive, entry, limits, budget, XlsxUris(), s);
  // An error that did not come through Fail may lack the sheet's name.
  if (read.Kind != ErrorKind::None && read.Sheet.empty()) read.Sheet = sheet.Name;
  return read;
}

}  // namespace check::workbook
