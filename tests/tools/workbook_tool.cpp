// Reads a spreadsheet file with the workbook library and prints what it read: each
// cell as "Sheet!D7 kind text" (--cells), or a line of counts (--count, for the
// bench), or the error's fields. Exit status 0 when the whole book was read.
//
//     roster_workbook_tool --cells|--count FILE

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "check/workbook/cell_name.h"
#include "check/workbook/workbook.h"

namespace {

const char* KindName(check::workbook::CellKind kind) {
  // The switch has no default, so a compiler can warn when a kind is added without a name; "?" is
  // left for a value outside the enumeration.
  switch (kind) {
    case check::workbook::CellKind::Text: return "text";
    case check::workbook::CellKind::Number: return "number";
    case check::workbook::CellKind::Boolean: return "boolean";
    case check::workbook::CellKind::Date: return "date";
    case check::workbook::CellKind::Error: return "error";
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: roster_workbook_tool --cells|--count FILE\n");
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The iterators read the stream's buffer directly and set no flags on the stream, so the failure
  // seen here is that of the open.
  if (!in.eof() && in.fail()) {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 2;
  }
  check::workbook::ReadResult read = check::workbook::ReadWorkbook(bytes);
  const check::workbook::WorkbookError& e = read.Error;
  // A book that cannot be read is a result of its own: its fields go to standard output with
  // status 1, whereas wrong usage or a file that does not open goes to standard error with status
  // 2.
  if (e.Kind != check::workbook::ErrorKind::None) {
    std::printf("error %d file %d part %s offset %llu sheet %s row %llu column %zu%s\n",
                static_cast<int>(e.Kind), static_cast<int>(e.File), e.Part.c_str(),
                static_cast<unsigned long long>(e.Offset), e.Sheet.c_str(),
                static_cast<unsigned long long>(e.Row), e.Column, e.AtCell ? " cell" : "");
    return 1;
  }
  std::size_t rows = 0, cells = 0, bytesOfText = 0;
  // Just the exact word --cells turns the listing on; the counts line is printed either way.
  bool list = std::string(argv[1]) == "--cells";
  for (const check::workbook::Sheet& sheet : read.Book.Sheets) {
    if (list)
      std::printf("sheet %s%s, %zu merges\n", sheet.Name.c_str(), sheet.Hidden ? " (hidden)" : "",
                  sheet.Merges.size());
    for (const check::workbook::Row& row : sheet.Rows) {
      ++rows;
      for (const check::workbook::Cell& cell : row.Cells) {
        ++cells;
        // Text.size() counts bytes, so a letter that takes two bytes adds 2.
        bytesOfText += cell.Text.size();
        if (list)
          std::printf("%s!%s %s%s %s\n", sheet.Name.c_str(),
                      check::workbook::CellName(row.Number, cell.Column).c_str(),
                      KindName(cell.Kind), cell.InMerge ? " merged" : "", cell.Text.c_str());
      }
    }
  }
  // Rows and cells are those the library returned, not the extent of the sheet: a sheet holding
  // just row 7 adds one row.
  std::printf("%zu sheets, %zu rows, %zu cells, %zu bytes of text\n", read.Book.Sheets.size(), rows,
              cells, bytesOfText);
  return 0;
}
