// A cell of the table that roster-check writes, and its text read back. A cell is
// quoted when it holds the separator, a quote or a line end, or starts or ends with
// a space. A text that a spreadsheet would take for a formula (it starts with "=",
// "+", "-", "@", a tab or a CR, perhaps behind quotes "'") gets one "'" in front,
// the guard that spreadsheets honour, so that opening the table runs nothing; the
// reading takes exactly that one off again: the text of the cell that AppendCell
// writes for t is t.
#pragma once

#include <string>
#include <string_view>

namespace check::table {

// The cell for text, which it appends to row.
void AppendCell(std::string& row, std::string_view text, char separator);

// The text that a cell stands for: without the guard, when it has one.
std::string_view TextOfCell(std::string_view cell);

}  // namespace check::table
