// A row of a table as every kind of table hands it up, a CSV file's and a workbook
// sheet's alike: its number as the spreadsheet shows it and its cells, one a column
// from A on, each text in the table's encoding (table_text.h). The layout, the cell
// checks and the import read nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "reference/text_input.h"

namespace check::table {

// A row with more cells than this is no row of a group's list: it is refused, and
// its cells past these are not kept, so that a row of ten million separators takes
// no more memory than its longest cell.
inline constexpr std::size_t MostCellsInRow = 1000;

struct TableCell {
  std::string Text{};           // in the table's encoding, without a CSV cell's quotes
  reference::Position Start{};  // of its first byte in a CSV file (the opening quote)
  bool Quoted = false;          // a CSV cell that began with a quote
  bool LineBreak = false;       // a line break stands inside the text
  reference::Position Break{};  // of the first such line break in a CSV file
  bool Covered = false;         // a workbook's cell under a merged range, which shows the
                                // text of the range's first cell
};

struct TableRow {
  std::uint64_t Number = 0;        // from 1, as the spreadsheet numbers its rows
  std::vector<TableCell> Cells{};  // column A first; at most MostCellsInRow
  std::size_t Width = 0;           // the cells that the row has, those past the kept ones too
  reference::Position End{};       // in a CSV file, where the row's line end stands
  bool Unclosed = false;           // a CSV file ended inside a cell's quotes
};

using RowSink = std::function<void(const TableRow&)>;

// Whether a cell holds nothing but spaces.
bool IsBlankCell(const TableCell& cell);

// The row's cells without the empty ones at its end, which a spreadsheet writes for
// columns that another row once used.
std::size_t CellsInUse(const TableRow& row);

}  // namespace check::table
