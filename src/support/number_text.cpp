// Hexadecimal digits of integers, for the locations in failure reports. No heap and
// no locale: the same bytes on every system. (Decimal digits are in the header.)

#include "support/number_text.h"

void FormatHex8(std::uint64_t value, char* out) {
  for (int i = 7; i >= 0; --i) {
    out[i] = "0123456789ABCDEF"[value & 0xF];
    value >>= 4;
  }
}
