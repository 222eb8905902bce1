// UTF-8 written and tested whole: a character as its bytes, and whether bytes are
// well-formed UTF-8 by the decoder's own rules (text_decoder.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace check::text {

// A number that UTF-8 can carry: no surrogate, nothing beyond U+10FFFF.
inline bool IsScalarValue(char32_t character) {
  return character <= 0x10FFFF && (character < 0xD800 || character > 0xDFFF);
}

// Appends one character, a scalar value, as UTF-8.
void AppendUtf8(std::string& text, char32_t character);

// One character as UTF-8.
std::string Utf8Of(char32_t character);

// The place of the first byte that begins no well-formed UTF-8 character (a stray or
// missing continuation byte, an overlong form, a surrogate, a number beyond U+10FFFF):
// where the decoder's first fault starts; npos when the whole text is UTF-8.
std::size_t FirstNonUtf8(std::string_view bytes);

inline bool IsUtf8(std::string_view bytes) { return FirstNonUtf8(bytes) == std::string_view::npos; }

}  // namespace check::text
