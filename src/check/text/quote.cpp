// Quoting roster text in findings.

#include "check/text/quote.h"

#include <cstdio>

#include "check/text/characters.h"
#include "check/text/cp1251.h"
#include "check/text/text_decoder.h"

namespace check::text {

// Pads to at least four digits and cuts none: 0xA0 gives U+00A0, 0x1F600 gives U+1F600.
std::string CodePointName(char32_t character) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
  return name;
}

std::string NamedCodePoint(char32_t character) {
  const char* name = UnicodeName(character);
  return name != nullptr ? CodePointName(character) + " " + name : CodePointName(character);
}

std::string ShownCharacter(char32_t character) {
  // Doubled so that a typed \x41 reads \\x41 and cannot be taken for an escape made below.
  if (character == '\\') return "\\\\";
  if (!ShowsAsNothing(character) && !IsOtherSpace(character)) return Utf8Of(character);
  char escape[16];
  const char* form = character < 0x80 ? "\\x%02X" : character < 0x10000 ? "\\u%04X" : "\\U%08X";
  std::snprintf(escape, sizeof escape, form, static_cast<unsigned>(character));
  return escape;
}

std::string ShownBytes(const unsigned char* bytes, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02X", bytes[i]);
    out += escape;
  }
  return out;
}

// A lone surrogate carries its value in Character; the other faults leave that 0, so only their
// bytes can be shown.
std::string ShownStandIn(const Decoded& what) {
  if (what.Problem == Fault::None || what.Problem == Fault::LoneSurrogate)
    return ShownCharacter(what.Character);
  return ShownBytes(what.Bytes, what.Count);
}

std::string Shown(std::string_view bytes, const StandIns& standIns) {
  std::string out;
  // Moves on only at a placeholder byte, so standIns.Shown must begin with the first placeholder
  // of these same bytes.
  std::size_t standIn = 0;
  for (std::size_t i = 0; i < bytes.size() && i < QuoteMost; ++i) {
    auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte != NoCharacterByte)
      out += ShownCharacter(Cp1251Character(byte));
    else if (!standIns.Converted)
      out += ShownBytes(&byte, 1);
    else
      out += standIn < standIns.Shown.size() ? standIns.Shown[standIn++] : "\\uFFFD";
  }
  // The limit counts bytes of the roster, not of the output: 40 are shown whole, 41 lose the last
  // to the dots.
  if (bytes.size() > QuoteMost) out += "...";
  return out;
}

std::string ShownUtf8(std::string_view text) {
  struct Showing {
    std::string Out;
    std::size_t Characters = 0;
    void Put(const std::string& shown) {
      // Counts on past the limit, which is how the end knows that something was left out.
      if (Characters++ < QuoteMost) Out += shown;
    }
    void Ascii(const char* run, std::size_t count) {
      for (std::size_t i = 0; i < count; ++i)
        Put(ShownCharacter(static_cast<unsigned char>(run[i])));
    }
    void Character(const Decoded& item) {
      if (item.Problem == Fault::None || item.Problem == Fault::LoneSurrogate)
        Put(ShownCharacter(item.Character));
      else
        Put(ShownBytes(item.Bytes, item.Count));
    }
  } shown;
  TextDecoder decoder;
  decoder.Decided = true;  // UTF-8, whatever its first bytes
  Decode(decoder, text.data(), text.size(), shown);
  // Must come before the count is read: a sequence cut off at the end of the text is handed over
  // only here.
  EndDecoding(decoder, shown);
  if (shown.Characters > QuoteMost) shown.Out += "...";
  return shown.Out;
}

std::string Cp1251AsUtf8(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    char32_t character = Cp1251Character(static_cast<unsigned char>(c));
    // Cp1251Character gives 0 for byte 0 and for 0x98 alike; testing c keeps the first as U+0000
    // and turns only the second into U+FFFD.
    out += Utf8Of(c != 0 && character == 0 ? U'\uFFFD' : character);
  }
  return out;
}

}  // namespace check::text
