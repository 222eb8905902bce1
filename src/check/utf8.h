// UTF-8 one byte at a time, for roster-check's test of whether a file is UTF-8
// and for its converter: well-formed sequences only (no overlong forms, no
// surrogates, nothing above U+10FFFF).
#pragma once

#include <cstdint>

struct Utf8Decoder {
  char32_t Character = 0;  // the character being decoded, then the one decoded
  int Needed = 0;          // continuation bytes still to come
  char32_t Least = 0;      // the smallest character that a sequence of this length may hold
};

enum class Utf8Step {
  Character,  // the byte ends a character, now in Character
  More,       // the byte begins or goes on with a sequence
  Invalid,    // the byte cannot stand here; the decoder starts afresh
};

Utf8Step FeedUtf8(Utf8Decoder& decoder, unsigned char byte);

// Whether a sequence was begun and not ended: at the end of a text, it is cut short.
inline bool Utf8Pending(const Utf8Decoder& decoder) { return decoder.Needed > 0; }
