// A workbook (.xlsx, .ods) as a table: the first sheet that holds students, its rows
// with their cells in place (a workbook keeps only the cells that hold text) and a
// merged range's text in every cell that it covers, as the spreadsheet shows it; and
// what keeps a workbook from being read, in the user's language.
#pragma once

#include <string>

#include "check/diagnostics/finding.h"
#include "check/table/table_source.h"
#include "check/workbook/model.h"

namespace check::table {

// The sheet as a table, which reads the sheet while it lives.
TableSource SheetTable(const workbook::Sheet& sheet);

// The sheet to read: the first that is not hidden and holds students, or else the
// first that holds anything; null for a workbook of empty sheets.
const workbook::Sheet* SheetToRead(const workbook::Workbook& book);

// The one finding of a workbook that is not read: damaged, protected, too large, or
// no spreadsheet at all.
diagnostics::Finding WorkbookProblem(const workbook::WorkbookError& error);

}  // namespace check::table
