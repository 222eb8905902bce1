// The checks of one cell of a roster's table, each for a kind of column: what
// roster would do with the cell's text other than the person meant (split a name,
// cut it, stop on a number or store another) is a problem, reported at the cell.
#pragma once

#include <cstddef>
#include <string>

#include "check/diagnostics/finding.h"
#include "check/table/csv_columns.h"
#include "check/table/csv_reader.h"
#include "check/table/csv_text.h"

namespace check::table {

// A cell, and where it stands in its table.
struct CellAt {
  const CsvCell& Cell;
  std::size_t Column;  // from 0
  std::uint64_t Row;   // from 1
  Layout Columns;
  TableEncoding Encoding;
};

// Each check appends the cell's Windows-1251 text to out when it holds no problem,
// and reports the first that it holds otherwise, an error with its topic; it returns
// whether it held none.

// A surname, first name or patronymic: one word that fits its field.
bool TakeName(const CellAt& at, std::string& out, const diagnostics::FindingSink& report);

// Surname, first name and patronymic, one space between them.
bool TakeFullName(const CellAt& at, std::string& out, const diagnostics::FindingSink& report);

// A course, a group or a grade: a whole number from 0 to 255, as roster reads one.
bool TakeNumber(const CellAt& at, std::string& out, const diagnostics::FindingSink& report);

}  // namespace check::table
