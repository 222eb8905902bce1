// The rows of a CSV file, read from its text until the one who asks has enough.

#include "check/table/csv_table.h"

#include <algorithm>

#include "check/table/csv_reader.h"

namespace check::table {

// Settles the format first and, once that succeeds, gives the table a Rows function that parses
// the text from its start at each call. That function holds a view, not a copy, so the bytes must
// outlive the table.
bool CsvTable(std::string_view bytes, TableSource& table, TableFormat& format,
              const diagnostics::FindingSink& report) {
  if (!DetectTableFormat(bytes, format, report)) return false;
  table = TableSource{.Encoding = format.Encoding, .Placed = true, .KeepsEmptyCells = true};
  std::string_view text = TableText(bytes, format);
  char separator = format.Separator;
  bool characters = format.Encoding == TableEncoding::Utf8;
  reference::Position start = TableStart(format);
  table.Rows = [text, separator, characters, start](const RowVisit& visit) {
    constexpr std::size_t Block = std::size_t{64} << 10;
    CsvReader reader{.Separator = separator, .CountCharacters = characters, .Next = start};
    bool more = true;
    // ReadCsv cannot be stopped inside a block, so once visit returns false, more keeps it from
    // being called for the rows left in that block.
    auto each = [&](const TableRow& row) { more = more && visit(row); };
    for (std::size_t at = 0; at < text.size() && more; at += Block)
      ReadCsv(reader, text.data() + at, std::min(Block, text.size() - at), each);
    if (more) EndCsv(reader, each);
  };
  return true;
}

}  // namespace check::table
