// A cell's name as a spreadsheet shows it: the column's letters and the row's number
// ("D7"), and a range of cells ("A1:K1"), both ways.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check/workbook/model.h"

namespace check::workbook {

// "A" for column 0, "Z" for 25, "AA" for 26.
std::string ColumnLetters(std::size_t column);

// "D7" for row 7 (from 1), column 3 (from 0). A sheet's cell is named as
// Sheet.Name + "!" + CellName(row, column).
std::string CellName(std::uint64_t row, std::size_t column);

// "D7" read back; false for anything else, or beyond the sheet's last row or column.
bool ParseCellName(std::string_view name, std::uint64_t& row, std::size_t& column);

// "A1:K1", or "B2" for one cell; false for anything else, or a range whose ends are
// the wrong way round.
bool ParseRange(std::string_view name, CellRange& range);

}  // namespace check::workbook
