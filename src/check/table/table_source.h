// A table as the import reads it, whatever its kind: its rows, read as often as asked,
// the encoding of their texts, and how its cells are named and placed. A CSV file and
// a workbook's sheet each become one (csv_table.h, workbook_table.h), so that the
// layout, the cell checks and the import are one path for every kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "check/table/table_row.h"
#include "check/table/table_text.h"

namespace check::table {

using RowVisit = std::function<bool(const TableRow&)>;  // false: no more rows

struct TableSource {
  TableEncoding Encoding = TableEncoding::Utf8;
  std::string Sheet{};          // a workbook's sheet, whose name its cells' names carry
  bool Placed = true;           // findings have a place in the file: a CSV file's line
  bool KeepsEmptyCells = true;  // every cell of a row is there, as in a CSV file; a
                                // workbook leaves the empty ones out
  // Hands every row, in order, to visit until it answers false.
  std::function<void(const RowVisit& visit)> Rows{};
};

// "D7" in a CSV file; "Лист1!D7" in a workbook, the sheet's name in quotes "'" as
// the spreadsheets write it when it holds a space or a sign: "'Группа 21'!D7".
std::string CellNameIn(const TableSource& table, std::uint64_t row, std::size_t column);

// A whole number from 0 up, as roster reads one: what a course, a group, a grade or
// a running number looks like.
bool IsWholeNumber(const TableCell& cell, TableEncoding encoding);

}  // namespace check::table
