// A UTF-8 text read as Windows-1251 and saved again: told apart from every other
// text, judged as the text that undoing it gives, and converted back byte for byte.

#include "check/text/double_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "check/convert/converter_core.h"
#include "check/reading/judged_text.h"
#include "check/text/cp1251.h"
#include "check/text/quote.h"

using check::convert::Conversion;
using check::convert::ConvertBytes;
using check::convert::EndConversion;
using check::convert::EndUndoScan;
using check::convert::ScanBytes;
using check::convert::UndoScan;
using check::diagnostics::Finding;
using check::reading::EncodingScan;
using check::reading::EndScan;
using check::reading::JudgedBytes;
using check::reading::ScanText;
using check::reading::TextKind;
using check::text::Cp1251Character;
using check::text::Encoding;
using check::text::Utf8Of;

namespace {

// A text in Windows-1251 as UTF-8.
std::string Utf8(const std::string& cp1251) {
  std::string out;
  for (char byte : cp1251) out += Utf8Of(Cp1251Character(static_cast<unsigned char>(byte)));
  return out;
}

// Each byte as the character that Windows gives it when it reads Windows-1251: byte
// 0x98 as U+0098.
std::u32string ReadAsCp1251(const std::string& bytes) {
  std::u32string out;
  for (char byte : bytes) {
    auto b = static_cast<unsigned char>(byte);
    out += b == check::text::NoCharacterByte ? char32_t{b} : Cp1251Character(b);
  }
  return out;
}

std::string AsUtf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) out += Utf8Of(c);
  return out;
}

// With its byte-order mark, as PowerShell 5.1's > writes it.
std::string AsUtf16Le(const std::u32string& text) {
  std::string out = "\xFF\xFE";
  for (char32_t c : text) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

TextKind KindOf(const std::string& file) {
  EncodingScan scan;
  ScanText(scan, file.data(), file.size());
  return EndScan(scan);
}

// What the converter makes of the text, told by its own scan first; "" when it refuses.
std::string Converted(const std::string& file, bool* undone = nullptr) {
  UndoScan scan;
  ScanBytes(scan, file.data(), file.size());
  Conversion conversion;
  conversion.Undo = EndUndoScan(scan);
  if (undone != nullptr) *undone = conversion.Undo;
  std::string out;
  auto refuse = [&](const Finding&) { out = "refused"; };
  for (std::size_t at = 0; at < file.size() && out != "refused"; at += 7)
    ConvertBytes(conversion, file.data() + at, std::min<std::size_t>(7, file.size() - at), out,
                 refuse);
  EndConversion(conversion, refuse);
  return conversion.Errors > 0 ? "" : out;
}

// The example's kind of roster, with every letter of Windows-1251's upper half in it
// (И among them, whose second UTF-8 byte is 0x98), and its first line.
std::string Roster() {
  std::string every;
  for (int byte = 0xC0; byte <= 0xFF; ++byte) every += static_cast<char>(byte);
  return "\xC0\xE1\xF0\xE0\xEC\xEE\xE2\xE0 \xC0\xEB\xE8\xED\xE0 \xC8\xE3\xEE\xF0\xE5\xE2\xED\xE0"
         "\r\n1\r\n11\r\n5 4 5 5 4\r\n" +
         every + " \xA8\xB8 \xB9\r\n2\r\n21\r\n3 3 3 3 3\r\n";
}

TEST(DoubleEncoding, IsToldApartFromEveryOtherText) {
  std::string roster = Roster();
  std::u32string twice = ReadAsCp1251(Utf8(roster));
  const struct {
    const char* Name;
    std::string File;
    bool Doubled;
    Encoding Kind;
  } cases[] = {
      {"read twice, then UTF-16 LE (PowerShell 5.1's Get-Content and >)", AsUtf16Le(twice), true,
       Encoding::Utf16Le},
      {"read twice, then UTF-8", AsUtf8(twice), true, Encoding::Utf8},
      {"read twice, then UTF-8 with its mark", "\xEF\xBB\xBF" + AsUtf8(twice), true,
       Encoding::Utf8},
      {"a UTF-8 original with its mark, read twice",
       AsUtf16Le(ReadAsCp1251("\xEF\xBB\xBF" + Utf8(roster))), true, Encoding::Utf16Le},
      {"the roster in UTF-8", Utf8(roster), false, Encoding::Utf8},
      {"the roster in UTF-16", AsUtf16Le(ReadAsCp1251(roster)), false, Encoding::Utf16Le},
      {"the roster in Windows-1251", roster, false, Encoding::Cp1251},
      {"ASCII read twice is ASCII", "Ivanov Ivan\r\n", false, Encoding::Cp1251},
      // Letters one by one between spaces, each followed by a byte that UTF-8 takes:
      // "Р°" alone is a UTF-8 "а", but a real word is never UTF-8 so.
      {"a word that pairs into UTF-8", Utf8("\xD0\xB8\xEC \xF1\xE8"), false, Encoding::Utf8},
      {"read twice, then one character typed afresh", AsUtf8(twice) + Utf8("\xC8\xE2\xE0\xED\r\n"),
       false, Encoding::Utf8},
      {"read twice, then cut inside a letter", AsUtf8(twice.substr(0, 1)), false, Encoding::Utf8},
  };
  for (const auto& c : cases) {
    TextKind kind = KindOf(c.File);
    EXPECT_EQ(kind.Doubled, c.Doubled) << c.Name;
    EXPECT_EQ(kind.Kind, c.Kind) << c.Name;
    bool undone = false;
    Converted(c.File, &undone);
    EXPECT_EQ(undone, c.Doubled) << "the converter's scan: " << c.Name;
  }
}

TEST(DoubleEncoding, IsJudgedAndConvertedBackByteForByte) {
  std::string roster = Roster();
  std::u32string twice = ReadAsCp1251(Utf8(roster));
  for (const std::string& file : {AsUtf16Le(twice), AsUtf8(twice), "\xEF\xBB\xBF" + AsUtf8(twice),
                                  AsUtf16Le(ReadAsCp1251("\xEF\xBB\xBF" + Utf8(roster)))}) {
    EXPECT_EQ(JudgedBytes(file), roster);
    EXPECT_EQ(Converted(file), roster);
  }
  TextKind kind = KindOf(AsUtf16Le(twice));
  EXPECT_EQ(kind.Unconvertible, 0u);
  // The first word with a letter beyond ASCII, as typed and as it reads now.
  EXPECT_EQ(kind.Typed, "Абрамова");
  EXPECT_EQ(kind.Shown, "РђР±СЂР°РјРѕРІР°");
}

TEST(DoubleEncoding, ACharacterThatWindows1251LacksStaysOneAfterItIsUndone) {
  // "Әлиев" in UTF-8, read twice: Ә is two bytes, two characters of Windows-1251 now.
  std::string file = AsUtf16Le(ReadAsCp1251("\xD3\x98\xD0\xBB\xD0\xB8\xD0\xB5\xD0\xB2\r\n"));
  TextKind kind = KindOf(file);
  EXPECT_TRUE(kind.Doubled);
  EXPECT_EQ(kind.Unconvertible, 1u);
  EXPECT_EQ(JudgedBytes(file), "\x98\xEB\xE8\xE5\xE2\r\n");
  EXPECT_EQ(Converted(file), "");
}

}  // namespace
