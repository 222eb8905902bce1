// The number syntax of the roster file: an optional sign, then "$", "x", "X", "0x" or
// "0X" and at most 8 significant hexadecimal digits, or decimal digits within 32 bits.

#include "roster/integer_syntax.h"

namespace {

int HexDigit(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The hexadecimal digits after a prefix: at most 8 significant, leading zeros free.
bool ParseHex(const unsigned char* digit, const unsigned char* end, std::uint32_t* value) {
  if (digit == end) return false;
  std::uint32_t pattern = 0;
  int significant = 0;
  for (; digit != end; ++digit) {
    int d = HexDigit(*digit);
    if (d < 0) return false;
    if (significant > 0 || d != 0) ++significant;
    if (significant > 8) return false;
    pattern = pattern << 4 | static_cast<std::uint32_t>(d);
  }
  *value = pattern;
  return true;
}

// Decimal digits, leading zeros allowed, up to limit.
bool ParseDecimal(const unsigned char* digit, const unsigned char* end, std::uint32_t limit,
                  std::uint32_t* value) {
  if (digit == end) return false;
  std::uint64_t magnitude = 0;
  for (; digit != end; ++digit) {
    if (*digit < '0' || *digit > '9') return false;
    magnitude = magnitude * 10 + (*digit - '0');
    if (magnitude > limit) return false;
  }
  *value = static_cast<std::uint32_t>(magnitude);
  return true;
}

}  // namespace

bool ParseInteger(const unsigned char* token, std::uint32_t length, std::int32_t* value) {
  const unsigned char* at = token;
  const unsigned char* end = token + length;
  bool negative = false;
  if (at != end && (*at == '+' || *at == '-')) negative = *at++ == '-';
  std::uint32_t magnitude;
  if (at != end && (*at == '$' || *at == 'x' || *at == 'X')) {
    if (!ParseHex(at + 1, end, &magnitude)) return false;
  } else if (end - at >= 2 && at[0] == '0' && (at[1] == 'x' || at[1] == 'X')) {
    if (!ParseHex(at + 2, end, &magnitude)) return false;
  } else if (!ParseDecimal(at, end, negative ? 2147483648u : 2147483647u, &magnitude)) {
    return false;
  }
  // A minus sign takes the two's complement, of a hexadecimal pattern too.
  *value = static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
  return true;
}
