// The cells of a row that hold something.

#include "check/table/table_row.h"

namespace check::table {

bool IsBlankCell(const TableCell& cell) {
  return cell.Text.find_first_not_of(' ') == std::string::npos;
}

std::size_t CellsInUse(const TableRow& row) {
  std::size_t used = row.Cells.size();
  while (used > 0 && IsBlankCell(row.Cells[used - 1])) --used;
  return used;
}

}  // namespace check::table
