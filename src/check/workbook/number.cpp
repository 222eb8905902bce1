// The stored number read as a double and written back by the shortest round trip,
// with negative zero as zero.

#include "check/workbook/number.h"

#include <charconv>
#include <cmath>

namespace workbook {

std::optional<double> ParseNumber(std::string_view stored) {
  while (!stored.empty() && (stored.front() == ' ' || stored.front() == '\t'))
    stored.remove_prefix(1);
  while (!stored.empty() && (stored.back() == ' ' || stored.back() == '\t'))
    stored.remove_suffix(1);
  if (!stored.empty() && stored.front() == '+') stored.remove_prefix(1);
  if (stored.empty() || stored.front() == '+' || stored.front() == 'i' || stored.front() == 'n' ||
      stored.front() == 'I' || stored.front() == 'N')
    return std::nullopt;
  double value = 0;
  auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), value);
  if (error != std::errc() || end != stored.data() + stored.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::string ShortestDecimal(double value) {
  if (value == 0) value = 0;  // -0 is 0
  char digits[32];
  auto written = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, written.ptr);
}

std::optional<std::string> ShortestDecimal(std::string_view stored) {
  std::optional<double> value = ParseNumber(stored);
  if (!value) return std::nullopt;
  return ShortestDecimal(*value);
}

}  // namespace workbook
