// Text from a roster as a finding shows it: in UTF-8, as the person typed it, with
// what would show as nothing spelled out. The quotation marks around it are the
// catalogue's, put in with the words (check/diagnostics/words.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "check/text/text_decoder.h"
#include "check/text/utf8.h"

namespace check::text {

// At most this many bytes of a text are quoted; "..." stands for the rest.
inline constexpr std::size_t QuoteMost = 40;

// What stands behind the placeholder bytes of a text that roster-check read as
// converted: there byte 0x98 stands for a character that Windows-1251 lacks, or for
// bytes that form no character, each shown as given here, in order. In a text read
// as it is, 0x98 is the byte that has no character.
struct StandIns {
  bool Converted = false;
  std::vector<std::string> Shown;
};

// The bytes as typed. A backslash is doubled; a character that shows as nothing or
// as a mere space is written as \xNN (below 0x80) or \uNNNN, byte 0x98 of a text
// read as it is as \x98.
std::string Shown(std::string_view bytes, const StandIns& standIns = {});

// UTF-8 text as Shown shows the text of a roster: at most QuoteMost characters, and
// bytes that form no character as \xNN.
std::string ShownUtf8(std::string_view text);

// One character as Shown shows it.
std::string ShownCharacter(char32_t character);

// Bytes that form no character: \xNN each.
std::string ShownBytes(const unsigned char* bytes, std::size_t count);

// What the decoder found, as Shown shows it: the character, or the bytes of a
// fault. What the judged text holds as NoCharacterByte is shown so.
std::string ShownStandIn(const Decoded& what);

// Windows-1251 bytes as UTF-8, each byte the character it stands for; byte 0x98,
// which stands for none, as U+FFFD, the character that stands for one unknown.
std::string Cp1251AsUtf8(std::string_view bytes);

// "U+04D8", and "U+00A0 NO-BREAK SPACE" for a character that has a name here.
std::string CodePointName(char32_t character);
std::string NamedCodePoint(char32_t character);

}  // namespace check::text
