// Windows-1251, the code page of input.txt: its bytes as Unicode characters, and
// back. Bytes 0 to 127 are ASCII; byte 0x98 is no character.
#pragma once

#include <cstdint>

namespace check::text {

// The one byte that Windows-1251 leaves without a character. A text that roster-check
// reads as converted has it where the conversion finds no byte: for a character that
// Windows-1251 lacks, or for bytes that form no character.
inline constexpr unsigned char NoCharacterByte = 0x98;

// The character of a byte, or 0 for byte 0x98, which has none (byte 0 is U+0000).
char32_t Cp1251Character(unsigned char byte);

// The byte of a character, or -1 when Windows-1251 has none for it.
int Cp1251Byte(char32_t character);

}  // namespace check::text
