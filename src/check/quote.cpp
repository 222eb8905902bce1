// Quoting roster text in findings, and the small pieces of UTF-8 that it needs.

#include "check/quote.h"

#include <cstdio>

#include "check/cp1251.h"

std::string Utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // The shift comes before the masks and the or: U+0416 gives 0xC0 | 0x10 and 0x80 | 0x16, the
    // bytes D0 96.
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::string CodePointName(char32_t character) {
  // Room for the widest result: "U+", eight hex digits and the closing null.
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
  return name;
}

std::string Quote(std::string_view bytes) {
  std::string out = "\"";
  for (std::size_t i = 0; i < bytes.size() && i < QuoteMost; ++i) {
    // Unsigned, or a byte from 0x80 up could turn negative and pass below as a control byte.
    auto byte = static_cast<unsigned char>(bytes[i]);
    char32_t character = Cp1251Character(byte);
    if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && character == 0)) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      out += escape;
    } else {
      out += Utf8Of(character);
    }
  }
  // QuoteMost counts bytes taken in, not the longer UTF-8 or escapes put out: 40 bytes are shown
  // whole, 41 lose the last to the dots.
  if (bytes.size() > QuoteMost) out += "...";
  return out + "\"";
}
