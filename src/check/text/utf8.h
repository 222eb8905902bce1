// UTF-8 written and tested whole: a character as its bytes, and whether bytes are
// well-formed UTF-8 by the decoder's own rules (text_decoder.h).
#pragma once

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

// Well-formed UTF-8: no stray or missing continuation byte, no overlong form, no
// surrogate, nothing beyond U+10FFFF.
bool IsUtf8(std::string_view bytes);

}  // namespace check::text
