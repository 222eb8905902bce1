// A row handed to the sheet as its reader ends it: the cells moved into a vector of
// their own size, since the reader's grows by doubling and is kept for the next row.
#pragma once

#include <cstdint>
#include <iterator>
#include <vector>

#include "check/workbook/model.h"

namespace check::workbook {

inline void AddRow(std::vector<Row>& rows, std::uint64_t number, std::vector<Cell>& cells) {
  Row& row = rows.emplace_back();
  row.Number = number;
  row.Cells.reserve(cells.size());
  std::move(cells.begin(), cells.end(), std::back_inserter(row.Cells));
  cells.clear();
}

}  // namespace check::workbook
