// Decimal and hexadecimal digits of integers, for the printer, the count line and reports.
// No heap and no locale: the same bytes on every system.

#include "shell/number_text.h"

std::size_t FormatDecimal(std::int64_t value, char* out) {
  char digits[20];
  std::size_t count = 0;
  // Work on the magnitude as unsigned so that the most negative value has one too.
  std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  std::size_t length = 0;
  if (value < 0) out[length++] = '-';
  while (count > 0) out[length++] = digits[--count];
  return length;
}

void FormatHex8(std::uint64_t value, char* out) {
  for (int i = 7; i >= 0; --i) {
    out[i] = "0123456789ABCDEF"[value & 0xF];
    value >>= 4;
  }
}
