// The conversion from UTF-8: the decoder gives the characters, the code page's
// table their bytes.

#include "check/conversion.h"

#include "check/cp1251.h"
#include "check/quote.h"

namespace {

// Turns UTF-8 into Windows-1251 byte by byte, with all state in the caller's Conversion, so a
// character may straddle two ConvertBytes calls. EndConversion must follow the last block, as only
// it notices a character cut short. A character without a code is reported and skipped; invalid
// UTF-8 ends the work.
constexpr char32_t ByteOrderMark = 0xFEFF;

void Fail(Conversion& c, std::string text, const FindingSink& report) {
  report({Severity::Error, true, c.Sequence, std::move(text)});
  ++c.Errors;
}

void ConvertByte(Conversion& c, unsigned char byte, std::string& out, const FindingSink& report) {
  // Taken before Next advances, so a finding points at the character's first byte: D0 96 starting
  // at offset 5 keeps 5 for both bytes.
  if (!Utf8Pending(c.Decoder)) c.Sequence = c.Next;
  Utf8Step step = FeedUtf8(c.Decoder, byte);
  reference::Advance(c.Next, byte);
  if (step == Utf8Step::More) return;
  if (step == Utf8Step::Invalid) {
    Fail(c,
         "the bytes here are no UTF-8; if the file is Windows-1251 already, roster reads it as "
         "it is",
         report);
    // Stops the loop in ConvertBytes and keeps EndConversion from adding a second error.
    c.Broken = true;
    return;
  }
  char32_t character = c.Decoder.Character;
  // Only at offset 0 is it dropped; later ones go through the table.
  if (character == ByteOrderMark && c.Sequence.Offset == 0) return;
  int converted = Cp1251Byte(character);
  if (converted >= 0) {
    out += static_cast<char>(converted);
    return;
  }
  Fail(c,
       "\"" + Utf8Of(character) + "\" (" + CodePointName(character) + ") has no Windows-1251 code",
       report);
}

}  // namespace

void ConvertBytes(Conversion& conversion, const char* bytes, std::size_t count, std::string& out,
                  const FindingSink& report) {
  for (std::size_t i = 0; i < count && !conversion.Broken; ++i)
    ConvertByte(conversion, static_cast<unsigned char>(bytes[i]), out, report);
}

void EndConversion(Conversion& conversion, const FindingSink& report) {
  if (!conversion.Broken && Utf8Pending(conversion.Decoder))
    Fail(conversion, "the file ends inside a UTF-8 character", report);
}
