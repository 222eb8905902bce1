// Where the students stand in a table, decided by the table as a whole: a header
// row, found among the first rows that are not empty, names the columns in any order
// and in Russian or English; without one, the layout is the one of most rows' width,
// behind a column of running numbers when the first column holds them. The rows
// above the header and the columns that roster does not use are skipped, each with
// one note; a header that lacks a column that roster needs is one error, not one in
// every row.
#pragma once

#include <vector>

#include "check/diagnostics/finding.h"
#include "check/table/columns.h"
#include "check/table/table_row.h"
#include "check/table/table_source.h"

namespace check::table {

// The header is looked for among this many rows that are not empty, and the layout
// decided from this many more.
inline constexpr std::size_t HeaderRowsLookedAt = 10;
inline constexpr std::size_t RowsLookedAt = 1000;

struct TableLayout {
  Layout Columns;
  bool Matched = true;  // false: the header lacks a column that roster needs
  // What is said of the layout: a note each of the rows and columns skipped, or the
  // one error of a header that lacks columns.
  std::vector<diagnostics::Finding> Said;
  // Some row of those looked at is a student's: the header names every column that
  // roster needs, or a row has the layout's width. The first sheet of a workbook that
  // holds students is the one read.
  bool Students = false;
};

TableLayout DecideLayout(const TableSource& table);

// Whether a row reads as a header: it heads a column with a name's heading, and
// either heads the course and the group too, or most of its cells are heading
// words; so a student called Name, Student or Ученик, whose row holds numbers, does not.
bool ReadsAsHeader(const TableRow& row, TableEncoding encoding);

}  // namespace check::table
