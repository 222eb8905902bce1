// Fuzz target of the workbook library: arbitrary bytes read as every kind it knows, a
// whole file (told by content), a zip whose every entry is inflated, an XML text fed
// whole and in pieces, and the body of an Excel sheet and of an OpenDocument's
// spreadsheet. Whatever the bytes, the reads end with a book or an error value, every
// text handed up is UTF-8, rows and cells come in ascending order within the sheet's
// bounds, and the XML reader says the same whatever the size of its pieces. The same
// workbooks go through the table import, as table_properties.h says.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "check/workbook/sniff.h"
#include "check/workbook/utf8.h"
#include "check/workbook/workbook.h"
#include "check/workbook/xml.h"
#include "check/workbook/zip.h"
#include "table_properties.h"
#include "workbook_zip_maker.h"

namespace {

void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "workbook property violated: %s\n", what);
  std::abort();
}

// Bounds small enough that every input is read in a moment, large enough for the
// corpus's real files.
check::workbook::Limits FuzzLimits() {
  check::workbook::Limits limits;
  limits.MaxPartBytes = std::uint64_t{8} << 20;
  limits.MaxTotalBytes = std::uint64_t{16} << 20;
  limits.MaxCells = 200000;
  limits.MaxText = 64 * 1024;
  return limits;
}

void CheckBook(const check::workbook::ReadResult& read, const check::workbook::Limits& limits) {
  if (read.Error.Kind != check::workbook::ErrorKind::None) {
    Check(read.Book.Sheets.empty(), "no sheets beside an error");
    Check(check::workbook::IsUtf8(read.Error.Sheet), "the error's sheet name is UTF-8");
    return;
  }
  Check(read.Book.Sheets.size() <= limits.MaxSheets, "sheets within the bound");
  std::size_t cells = 0;
  for (const check::workbook::Sheet& sheet : read.Book.Sheets) {
    Check(check::workbook::IsUtf8(sheet.Name), "a sheet's name is UTF-8");
    std::uint64_t lastRow = 0;
    for (const check::workbook::Row& row : sheet.Rows) {
      Check(row.Number > lastRow && row.Number <= check::workbook::MaxRowNumber,
            "rows ascending, in bounds");
      Check(!row.Cells.empty(), "a row holds a cell");
      lastRow = row.Number;
      for (std::size_t i = 0; i < row.Cells.size(); ++i) {
        const check::workbook::Cell& cell = row.Cells[i];
        Check(i == 0 || cell.Column > row.Cells[i - 1].Column, "cells ascending");
        Check(cell.Column < check::workbook::MaxColumns, "a cell within the columns");
        Check(!cell.Text.empty() && cell.Text.size() <= limits.MaxText, "a cell's text in bounds");
        Check(check::workbook::IsUtf8(cell.Text), "a cell's text is UTF-8");
        ++cells;
      }
    }
    for (const check::workbook::CellRange& m : sheet.Merges)
      Check(m.FirstRow <= m.LastRow && m.FirstColumn <= m.LastColumn &&
                m.LastRow <= check::workbook::MaxRowNumber &&
                m.LastColumn < check::workbook::MaxColumns,
            "a merged range in bounds");
  }
  Check(cells <= limits.MaxCells, "cells within the bound");
}

void ReadAsZip(std::string_view bytes, const check::workbook::Limits& limits) {
  check::workbook::ZipArchive archive;
  if (check::workbook::OpenZip(bytes, limits, archive).Kind != check::workbook::ErrorKind::None)
    return;
  std::uint64_t budget = limits.MaxTotalBytes;
  for (const check::workbook::ZipEntry& entry : archive.Entries) {
    Check(entry.DataOffset + entry.CompressedSize <= bytes.size(), "an entry inside the file");
    std::uint64_t made = 0;
    check::workbook::ReadEntry(archive, entry, limits, budget, [&](std::string_view piece) {
      Check(!piece.empty() && piece.size() <= 64 * 1024, "pieces of at most 64 KiB");
      made += piece.size();
      Check(made <= entry.Size, "no more than the entry's size");
      return true;
    });
  }
}

// The events of an XML text, rendered, with the error's kind and offset.
std::string XmlEvents(std::string_view xml, std::size_t piece,
                      const check::workbook::Limits& limits) {
  check::workbook::XmlReader reader = check::workbook::MakeXmlReader({"urn:a"}, limits);
  std::string out;
  check::workbook::XmlSink sink = [&](const check::workbook::XmlEvent& e) {
    Check(check::workbook::IsUtf8(e.Name) && check::workbook::IsUtf8(e.Text),
          "XML names and texts are UTF-8");
    Check(e.Depth <= limits.MaxDepth, "XML within its depth");
    out += std::to_string(static_cast<int>(e.Kind)) + ":" + std::to_string(e.Namespace) + ":";
    out.append(e.Name).append("|").append(e.Text);
    for (const check::workbook::XmlAttribute& a : e.Attributes) {
      Check(check::workbook::IsUtf8(a.Value) && a.Value.size() <= limits.MaxText,
            "attribute values");
      out.append(a.Name).append("=").append(a.Value).append(";");
    }
    return out.size() < (1u << 20);  // enough to compare; a long text stops here
  };
  bool fine = true;
  for (std::size_t at = 0; at < xml.size() && fine; at += piece)
    fine = check::workbook::FeedXml(reader, xml.substr(at, piece), sink);
  if (fine) check::workbook::EndXml(reader, sink);
  return out + "!" + std::to_string(static_cast<int>(reader.Error.Kind)) + "@" +
         std::to_string(reader.Error.Offset);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  check::workbook::Limits limits = FuzzLimits();
  limits.MaxDepth = 32;

  check::workbook::FileKind kind = check::workbook::Sniff(bytes);
  check::workbook::ReadResult read = check::workbook::ReadWorkbook(bytes, limits);
  CheckBook(read, limits);
  if (read.Error.Kind == check::workbook::ErrorKind::None)
    Check(kind == check::workbook::FileKind::Xlsx || kind == check::workbook::FileKind::Ods,
          "only a spreadsheet is read");
  ReadAsZip(bytes, limits);

  check::workbook::Limits small = limits;
  small.MaxText = 256;
  std::string whole = XmlEvents(bytes, bytes.size() + 1, small);
  std::size_t piece = size > 0 ? 1 + data[0] % 13 : 1;
  Check(XmlEvents(bytes, piece, small) == whole, "the XML reads the same in pieces");

  std::string text(bytes);
  CheckBook(check::workbook::ReadWorkbook(
                zip_maker::Xlsx(text, "<si><t>a</t></si><si><t>b</t></si>"), limits),
            limits);
  CheckBook(check::workbook::ReadWorkbook(zip_maker::Ods(text), limits), limits);

  // The bytes as each kind of table the import reads: the file itself, and its text as
  // the body of an Excel sheet and of an OpenDocument spreadsheet.
  if (check::workbook::LooksLikeZip(bytes)) table_properties::CheckImport(text);
  table_properties::CheckImport(zip_maker::Xlsx(text, "<si><t>a</t></si><si><t>b</t></si>"));
  table_properties::CheckImport(zip_maker::Ods(text));
  return 0;
}
