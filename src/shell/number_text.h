// Decimal and hexadecimal digits of integers, written into a caller's buffer.
// Plain digits: no width, no grouping, no locale; a minus sign only before a negative value.
#pragma once

#include <cstddef>
#include <cstdint>

// Writes the digits of value to out (at most 20 bytes) and returns how many it wrote.
std::size_t FormatDecimal(std::int64_t value, char* out);

// Writes exactly eight upper-case hexadecimal digits of the low 32 bits of value.
void FormatHex8(std::uint64_t value, char* out);
