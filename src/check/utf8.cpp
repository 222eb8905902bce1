// The UTF-8 decoder: a lead byte says how many continuation bytes follow, each
// adds six bits; the shortest form is the only one allowed.

#include "check/utf8.h"

namespace {

Utf8Step Begin(Utf8Decoder& d, char32_t bits, int needed, char32_t least) {
  d.Character = bits;
  d.Needed = needed;
  d.Least = least;
  return Utf8Step::More;
}

Utf8Step Reject(Utf8Decoder& d) {
  d = Utf8Decoder{};
  return Utf8Step::Invalid;
}

}  // namespace

Utf8Step FeedUtf8(Utf8Decoder& d, unsigned char byte) {
  if (d.Needed == 0) {
    if (byte < 0x80) {
      d.Character = byte;
      return Utf8Step::Character;
    }
    if (byte >= 0xC2 && byte <= 0xDF) return Begin(d, byte & 0x1F, 1, 0x80);
    if (byte >= 0xE0 && byte <= 0xEF) return Begin(d, byte & 0x0F, 2, 0x800);
    if (byte >= 0xF0 && byte <= 0xF4) return Begin(d, byte & 0x07, 3, 0x10000);
    return Reject(d);  // a continuation byte, or a lead byte no character needs
  }
  if ((byte & 0xC0) != 0x80) return Reject(d);
  d.Character = d.Character << 6 | (byte & 0x3F);
  if (--d.Needed > 0) return Utf8Step::More;
  bool surrogate = d.Character >= 0xD800 && d.Character <= 0xDFFF;
  if (d.Character < d.Least || surrogate || d.Character > 0x10FFFF) return Reject(d);
  return Utf8Step::Character;
}
