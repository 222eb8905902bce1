// The checks of one cell of a roster's table, each for a kind of column: what
// roster would do with the cell's text other than the person meant (split a name,
// cut it, stop on a number or store another) is a problem, reported at the cell.
#pragma once

#include <cstddef>
#include <string>

#include "check/diagnostics/finding.h"
#include "check/table/columns.h"
#include "check/table/table_row.h"
#include "check/table/table_source.h"
#include "check/table/table_text.h"

namespace check::table {

// A cell, and where it stands: in which table (which names it, "D7" or "Лист1!D7", and
// gives its encoding), in which row and column, and for which slot of the layout.
struct CellAt {
  const TableCell& Cell;
  const TableSource& Table;
  std::uint64_t Row;
  std::size_t Column;
  const Layout& Columns;
  std::size_t Slot;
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
