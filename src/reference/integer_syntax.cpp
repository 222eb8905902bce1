// The number syntax: an optional sign, then a hexadecimal number behind one of
// five prefixes, or a decimal number. Anything else, or a value out of range, is
// malformed.

#include <cstdint>
#include <string_view>

#include "reference/text_input.h"

namespace reference {

namespace {

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Leading zeros are free: they count towards no limit.
std::string_view WithoutLeadingZeros(std::string_view digits) {
  std::size_t first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? "" : digits.substr(first);
}

// The length of the hexadecimal prefix at the start of text: "$", "x", "X",
// "0x" or "0X"; 0 when there is none.
std::size_t HexPrefixLength(std::string_view text) {
  if (text.starts_with("0x") || text.starts_with("0X")) return 2;
  if (text.starts_with("$") || text.starts_with("x") || text.starts_with("X")) return 1;
  return 0;
}

// One or more hexadecimal digits, at most 8 of them significant: a 32-bit pattern.
bool ParseHex(std::string_view digits, std::uint32_t& pattern) {
  if (digits.empty()) return false;
  for (char c : digits)
    if (HexDigitValue(c) < 0) return false;
  std::string_view significant = WithoutLeadingZeros(digits);
  if (significant.size() > 8) return false;
  pattern = 0;
  for (char c : significant) pattern = pattern * 16 + static_cast<std::uint32_t>(HexDigitValue(c));
  return true;
}

// One or more decimal digits whose value is at most most.
bool ParseDecimal(std::string_view digits, std::uint64_t most, std::uint64_t& magnitude) {
  if (digits.empty()) return false;
  for (char c : digits)
    if (!IsDecimalDigit(c)) return false;
  std::string_view significant = WithoutLeadingZeros(digits);
  if (significant.size() > 10) return false;  // more than 9,999,999,999
  magnitude = 0;
  for (char c : significant) magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
  return magnitude <= most;
}

}  // namespace

bool ParseInteger(std::string_view token, std::int32_t& value) {
  bool negative = token.starts_with("-");
  std::string_view rest = negative || token.starts_with("+") ? token.substr(1) : token;
  if (std::size_t prefix = HexPrefixLength(rest); prefix != 0) {
    std::uint32_t pattern = 0;
    if (!ParseHex(rest.substr(prefix), pattern)) return false;
    // A minus sign takes the two's complement of the pattern.
    value = static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
    return true;
  }
  std::uint64_t magnitude = 0;
  if (!ParseDecimal(rest, negative ? 2147483648u : 2147483647u, magnitude)) return false;
  value = static_cast<std::int32_t>(negative ? 0u - static_cast<std::uint32_t>(magnitude)
                                             : static_cast<std::uint32_t>(magnitude));
  return true;
}

}  // namespace reference
