// Decimal and hexadecimal digits of integers, written into a caller's buffer.
// Plain digits: no width, no grouping, no locale; a minus sign only before a negative value.
#pragma once

#include <cstddef>
#include <cstdint>

// The most digits that FormatDecimal writes, the sign included.
inline constexpr std::size_t DecimalMost = 20;

// Writes the digits of value to out (at most DecimalMost bytes) and returns how many
// it wrote.
constexpr std::size_t FormatDecimal(std::int64_t value, char* out) {
  // Most numbers the program prints are one digit: grades and courses.
  if (value >= 0 && value < 10) {
    *out = static_cast<char>('0' + value);
    return 1;
  }
  // Work on the magnitude as unsigned so that the most negative value has one too.
  std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::size_t length = 0;
  if (value < 0) out[length++] = '-';
  // Count the digits, then write them from the last one back.
  for (std::uint64_t rest = magnitude; rest >= 10; rest /= 10) ++length;
  char* digit = out + ++length;
  do {
    *--digit = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  return length;
}

// Writes exactly eight upper-case hexadecimal digits of the low 32 bits of value.
void FormatHex8(std::uint64_t value, char* out);
