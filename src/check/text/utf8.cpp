// UTF-8 written and tested whole, with a run of ASCII tested eight bytes at a time,
// since nearly every byte of the files tested is one.

#include "check/text/utf8.h"

#include <cstdint>
#include <cstring>

#include "check/text/text_decoder.h"

namespace check::text {

// Encodes a character into one to four bytes by its size, and checks a text by stepping from lead
// byte to lead byte. AppendUtf8 does not test its argument: a surrogate would come out as three
// ill-formed bytes.
void AppendUtf8(std::string& text, char32_t c) {
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+0416 gives 0xC0 | 0x10 = 0xD0, then 0x80 | 0x16 = 0x96.
    text += static_cast<char>(0xC0 | c >> 6);
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += static_cast<char>(0xE0 | c >> 12);
    text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | c >> 18);
    text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Utf8Of(char32_t character) {
  std::string out;
  AppendUtf8(out, character);
  return out;
}

std::size_t FirstNonUtf8(std::string_view bytes) {
  const auto* begin = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* end = begin + bytes.size();
  for (const unsigned char* p = begin; p < end;) {
    if (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      // Only high bits are tested, so byte order does not matter; a word with a non-ASCII byte
      // falls through to the single steps.
      if ((word & 0x8080808080808080ull) == 0) {
        p += 8;
        continue;
      }
    }
    if (*p < 0x80) {
      ++p;
      continue;
    }
    int needed = decoding::NeededAfter(*p);
    // The length test must precede the read of p[1], which may lie past the end.
    bool whole = needed > 0 && end - p > needed && decoding::SecondFits(p[0], p[1]);
    for (int i = 2; whole && i <= needed; ++i) whole = (p[i] & 0xC0) == 0x80;
    // The lead byte's offset, even when a later byte is the bad one.
    if (!whole) return static_cast<std::size_t>(p - begin);
    p += needed + 1;
  }
  return std::string_view::npos;
}

}  // namespace check::text
