// The stored number read as a double and written back by the shortest round trip,
// as a plain decimal where one is not much longer (1e-5 to 1e15), with negative zero
// as zero.

#include "check/workbook/number.h"

#include <charconv>
#include <cmath>

namespace check::workbook {
namespace {

// A whole number of up to 15 digits as a spreadsheet stores a grade, a course or a
// group: its shortest decimal is itself, without a trip through the double.
bool IsPlainWholeNumber(std::string_view text) {
  if (!text.empty() && text[0] == '-') text.remove_prefix(1);
  if (text.empty() || text.size() > 15 || (text[0] == '0' && text.size() > 1)) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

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
  char digits[64];            // fixed only below 1e15 and from 1e-5: at most 17 digits and 5 zeros
  double size = std::fabs(value);
  bool plain = size == 0 || (size >= 1e-5 && size < 1e15);
  auto format = plain ? std::chars_format::fixed : std::chars_format::scientific;
  auto written = std::to_chars(digits, digits + sizeof digits, value, format);
  return std::string(digits, written.ptr);
}

std::optional<std::string> ShortestDecimal(std::string_view stored) {
  if (IsPlainWholeNumber(stored) && stored != "-0") return std::string(stored);
  std::optional<double> value = ParseNumber(stored);
  if (!value) return std::nullopt;
  return ShortestDecimal(*value);
}

}  // namespace check::workbook
