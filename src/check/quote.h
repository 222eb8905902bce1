// Text from input.txt as a finding shows it: Windows-1251 in UTF-8, whatever the
// bytes are.
#pragma once

#include <string>
#include <string_view>

// At most this many bytes of a text are quoted; "..." stands for the rest.
inline constexpr std::size_t QuoteMost = 40;

// The bytes between double quotes, as UTF-8: letters converted from Windows-1251,
// control bytes and byte 0x98 (which is no character) as \xNN.
std::string Quote(std::string_view bytes);

// One character as UTF-8.
std::string Utf8Of(char32_t character);

// "U+04D8".
std::string CodePointName(char32_t character);
