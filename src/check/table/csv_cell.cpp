// Writing a cell: the formula guard, then the quotes where they are needed.

#include "check/table/csv_cell.h"

namespace check::table {

namespace {

constexpr char Guard = '\'';

// Guards in front are skipped, so "'=1" counts as a formula too: it is written as "''=1", and
// taking one guard off gives "'=1" back.
bool LooksLikeFormula(std::string_view text) {
  while (!text.empty() && text.front() == Guard) text.remove_prefix(1);
  return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

bool NeedsQuotes(std::string_view text, char separator) {
  if (text.empty()) return false;
  return text.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string_view::npos ||
         text.front() == ' ' || text.back() == ' ';
}

}  // namespace

void AppendCell(std::string& row, std::string_view text, char separator) {
  // The guard is added before the need for quotes is judged, so that it stands inside them.
  std::string guarded = LooksLikeFormula(text) ? Guard + std::string(text) : std::string(text);
  if (!NeedsQuotes(guarded, separator)) {
    row += guarded;
    return;
  }
  row += '"';
  for (char c : guarded) {
    if (c == '"') row += '"';
    row += c;
  }
  row += '"';
}

std::string_view TextOfCell(std::string_view cell) {
  // What follows the guard must itself look like a formula; the apostrophe of "'abc" is text and
  // stays.
  if (!cell.empty() && cell.front() == Guard && LooksLikeFormula(cell.substr(1)))
    cell.remove_prefix(1);
  return cell;
}

}  // namespace check::table
