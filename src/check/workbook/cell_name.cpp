// Column letters are a number in base 26 with digits A to Z and no zero: A..Z, AA..AZ,
// ..., XFD (16,384 columns). Row numbers are plain decimals from 1.

#include "check/workbook/cell_name.h"

namespace check::workbook {

std::string ColumnLetters(std::size_t column) {
  std::string letters;
  for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters;
}

std::string CellName(std::uint64_t row, std::size_t column) {
  return ColumnLetters(column) + std::to_string(row);
}

namespace {

bool IsLetter(char c) { return (c | 32) >= 'a' && (c | 32) <= 'z'; }

// The column of a name's letters ("D" of "D7"), and how many letters they are.
bool ParseColumn(std::string_view name, std::size_t& column, std::size_t& letters) {
  std::size_t value = 0, i = 0;
  while (i < name.size() && IsLetter(name[i])) {
    if (++i > 3) return false;
    value = value * 26 + static_cast<std::size_t>((name[i - 1] | 32) - 'a' + 1);
  }
  if (i == 0 || value > MaxColumns) return false;
  column = value - 1;
  letters = i;
  return true;
}

}  // namespace

bool ParseCellName(std::string_view name, std::uint64_t& row, std::size_t& column) {
  std::size_t letters = 0;
  if (!ParseColumn(name, column, letters)) return false;
  std::string_view digits = name.substr(letters);
  if (digits.empty() || digits.size() > 7 || digits[0] == '0') return false;
  std::uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (value > MaxRowNumber) return false;
  row = value;
  return true;
}

bool ParseRange(std::string_view name, CellRange& range) {
  std::size_t colon = name.find(':');
  std::string_view first = name.substr(0, colon);
  std::string_view last = colon == std::string_view::npos ? first : name.substr(colon + 1);
  if (!ParseCellName(first, range.FirstRow, range.FirstColumn) ||
      !ParseCellName(last, range.LastRow, range.LastColumn))
    return false;
  return range.FirstRow <= range.LastRow && range.FirstColumn <= range.LastColumn;
}

}  // namespace check::workbook
