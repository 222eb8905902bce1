// The names of a table's cells, and its numbers.

#include "check/table/table_source.h"

#include "check/workbook/cell_name.h"
#include "reference/text_input.h"

namespace check::table {

namespace {

// Bytes from 0x80 up count as plain, so a name in Cyrillic letters alone goes without quotes,
// while one space or hyphen is enough to need them.
bool NeedsQuotes(const std::string& sheet) {
  for (char c : sheet) {
    auto byte = static_cast<unsigned char>(c);
    bool plain = byte >= 0x80 || (byte >= '0' && byte <= '9') ||
                 ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z') || byte == '_' || byte == '.';
    if (!plain) return true;
  }
  return false;
}

}  // namespace

std::string CellNameIn(const TableSource& table, std::uint64_t row, std::size_t column) {
  std::string cell = workbook::CellName(row, column);
  if (table.Sheet.empty()) return cell;
  if (!NeedsQuotes(table.Sheet)) return table.Sheet + "!" + cell;
  std::string quoted = "'";
  // A quote inside the name is doubled so that it does not end the quoted part: A'1 gives
  // 'A''1'!D7.
  for (char c : table.Sheet) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'!" + cell;
}

bool IsWholeNumber(const TableCell& cell, TableEncoding encoding) {
  std::string text = CellInCp1251(cell.Text, encoding).Bytes;
  std::size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
  // The blank test must come first: with both ends at npos the length would work out as 1, and
  // substr below would throw.
  if (first == std::string::npos || last - first + 1 > reference::TokenMost) return false;
  std::int32_t value = 0;
  return reference::ParseInteger(std::string_view(text).substr(first, last - first + 1), value) &&
         value >= 0;
}

}  // namespace check::table
