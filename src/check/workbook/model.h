// What a spreadsheet file reads into: sheets of cells, what kind of file it is, the
// error that stopped a read, and the bounds of a read. Plain data, no sentences: the
// layer above words an error. Nothing here knows what the cells mean.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace check::workbook {

// What a file is, told by its content.
enum class FileKind : std::uint8_t {
  Text,             // no binary file: a CSV, a roster, any text (UTF-16 too)
  Xlsx,             // an Excel workbook (.xlsx, .xlsm)
  Ods,              // an OpenDocument spreadsheet
  Xlsb,             // an Excel binary workbook (.xlsb), a zip too
  Docx,             // a Word document
  Pptx,             // a PowerPoint presentation
  Odt,              // an OpenDocument text
  OpenDocument,     // another OpenDocument (a presentation, a drawing)
  Zip,              // another zip archive, or one too damaged to tell
  Xls,              // an old binary Excel workbook (.xls, Excel 97-2003)
  OldOffice,        // another old binary Office document (.doc, .ppt)
  EncryptedOffice,  // an Office document protected by a password (.xlsx, .docx)
  Pdf,
  Binary,  // any other file that is no text
};

enum class CellKind : std::uint8_t {
  Text,     // a string, shared, inline or a formula's
  Number,   // Text is the shortest decimal that gives the stored number: "5", "4.5", "-0.25",
            // whatever the display format, but for a date's
  Boolean,  // Text is "TRUE" or "FALSE"
  Date,     // Text is the date or time as OpenDocument writes it: "2005-03-14",
            // "2005-03-14T08:30:00", "PT08H30M00S"; in an .xlsx a number in a date's style
  Error,    // Text is the error as the spreadsheet shows it: "#DIV/0!"
};

struct Cell {
  std::size_t Column = 0;  // from 0: A is 0
  std::string Text;        // UTF-8, never empty
  CellKind Kind = CellKind::Text;
  bool InMerge = false;  // covered by a merged range of which it is not the first cell
};

struct Row {
  std::uint64_t Number = 0;  // from 1, as the spreadsheet numbers it
  std::vector<Cell> Cells;   // the cells that hold text, by column ascending
};

// A merged range, rows from 1 and columns from 0, both ends included.
struct CellRange {
  std::uint64_t FirstRow = 0, LastRow = 0;
  std::size_t FirstColumn = 0, LastColumn = 0;
};

struct Sheet {
  std::string Name;  // UTF-8, as the spreadsheet's tab shows it
  bool Hidden = false;
  std::vector<Row> Rows;  // only the rows that hold a cell, by number ascending
  std::vector<CellRange> Merges;
};

struct Workbook {
  FileKind Kind = FileKind::Xlsx;
  std::vector<Sheet> Sheets;  // in the order of the spreadsheet's tabs
};

enum class ErrorKind : std::uint8_t {
  None,
  NotASpreadsheet,  // another kind of file: WorkbookError::File says which
  // The zip container.
  ZipTruncated,  // no end of the central directory: cut short, or not a zip
  ZipDirectory,  // the central directory lies outside the file or does not add up
  ZipEntry,      // an entry's local header, sizes or place do not agree with the directory
  ZipOverlap,    // two entries share bytes
  ZipName,       // an entry's name climbs out ("../", "/", "C:"), holds a NUL, or comes twice
  ZipEncrypted,  // the part or the document is protected by a password
  ZipMethod,     // compressed by a method other than stored or deflate
  ZipData,       // the compressed data is damaged, or its check sum is wrong
  ZipTooLarge,   // a part inflates beyond the bound, or too many entries
  ZipRatio,      // a part inflates far beyond its compressed size: a zip bomb
  MissingPart,   // a part that the document needs is not in it
  // The XML of a part.
  XmlSyntax,    // not well-formed XML
  XmlEncoding,  // not UTF-8: another encoding declared, UTF-16, or bytes that are no UTF-8
  XmlDoctype,   // a document type declaration, which these files never hold
  XmlTooDeep,   // elements nested beyond the bound
  XmlTooLong,   // one text, name or attribute value beyond the bound
  XmlEntity,    // an unknown entity or a character reference to no character
  // What the XML says.
  BadReference,  // a cell or range name that is no cell: "r" of a cell or row, a merge
  BadOrder,      // a row or cell before one that came earlier
  BadValue,      // a value that its type cannot hold: a number that is none, an index out of range
  TooManyCells,  // more cells that hold text than the bound, or beyond the sheet's last row or
                 // column
  TooManySheets,
};

struct WorkbookError {
  ErrorKind Kind = ErrorKind::None;
  FileKind File = FileKind::Xlsx;  // with NotASpreadsheet: what the file is
  std::string Part;  // the zip entry it applies to, where one does: "xl/worksheets/sheet1.xml"
  std::uint64_t Offset = 0;  // byte in the part (inflated), or in the file for the zip's own errors
  std::string Sheet;         // where the error is in a sheet: its name,
  std::uint64_t Row = 0;     // the row from 1 (0: the sheet as a whole)
  std::size_t Column = 0;    // and the column from 0
  bool AtCell = false;       // Row and Column name a cell
};

// The bounds of a read. Each is far beyond what a spreadsheet of people needs, and
// each keeps a hostile file to bounded time and memory.
struct Limits {
  std::uint64_t MaxPartBytes = std::uint64_t{1} << 30;   // one part inflated: 1 GiB
  std::uint64_t MaxTotalBytes = std::uint64_t{2} << 30;  // all the parts read, inflated
  std::uint64_t MaxRatio = 250;  // inflated to compressed, once a part is past RatioGrace
  std::uint64_t RatioGrace = std::uint64_t{1} << 20;
  std::size_t MaxEntries = 65536;              // zip entries
  std::size_t MaxDepth = 128;                  // nested XML elements
  std::size_t MaxText = std::size_t{1} << 20;  // one cell's text, XML text or attribute: 1 MiB
  std::size_t MaxCells = 4'000'000;            // cells that hold text, in all sheets
  std::size_t MaxSheets = 4096;
};

// The last row and column that a spreadsheet can have (Excel's and LibreOffice's).
inline constexpr std::uint64_t MaxRowNumber = 1'048'576;
inline constexpr std::size_t MaxColumns = 16'384;

}  // namespace check::workbook
