// roster-check's pieces that no file shows whole: the UTF-8 decoder's edges, the
// code page both ways, and how text from a roster is quoted.

#include <gtest/gtest.h>

#include <string>

#include "check/cp1251.h"
#include "check/quote.h"
#include "check/utf8.h"
#include "check/utf8_scan.h"

namespace {

// The characters of a text, or -1 where the decoder finds bytes that are no
// UTF-8, and -2 for a text that ends inside a character.
std::u32string Decoded(const std::string& bytes) {
  Utf8Decoder decoder;
  std::u32string out;
  for (char byte : bytes) {
    Utf8Step step = FeedUtf8(decoder, static_cast<unsigned char>(byte));
    if (step == Utf8Step::Character) out += decoder.Character;
    if (step == Utf8Step::Invalid) out += char32_t(-1);
  }
  if (Utf8Pending(decoder)) out += char32_t(-2);
  return out;
}

TEST(Utf8, TakesTheShortestFormOfEveryCharacterAndNothingElse) {
  const char32_t bad = char32_t(-1), cut = char32_t(-2);
  const struct {
    const char* Bytes;
    std::u32string Characters;
  } cases[] = {
      {"A\x7F", U"A\x7F"},
      {"\xC2\x80\xDF\xBF", U"\x80\x7FF"},
      {"\xD0\x98\xD0\xB2", U"\u0418\u0432"},
      {"\xE0\xA0\x80\xEF\xBF\xBF", U"\u0800\uFFFF"},
      {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", U"\U00010000\U0010FFFF"},
      {"\xC0\x80", {bad, bad}},     // an overlong zero: C0 is no lead byte
      {"\xE0\x9F\xBF", {bad}},      // U+07FF in three bytes
      {"\xF0\x8F\xBF\xBF", {bad}},  // U+FFFF in four bytes
      {"\xED\xA0\x80", {bad}},      // a surrogate
      {"\xF4\x90\x80\x80", {bad}},  // past U+10FFFF
      {"\xF5\x80", {bad, bad}},
      {"\x80", {bad}},  // a continuation byte alone
      {"\xD0"
       "A",
       {bad}},  // a lead byte without its continuation
      {"\xE2\x82", {cut}},
  };
  for (const auto& c : cases) EXPECT_EQ(Decoded(c.Bytes), c.Characters) << c.Bytes;
}

TEST(Cp1251, EveryByteButOneIsACharacterThatConvertsBack) {
  for (int byte = 0; byte < 256; ++byte) {
    char32_t character = Cp1251Character(static_cast<unsigned char>(byte));
    if (byte == 0x98) {
      EXPECT_EQ(character, 0u);
      continue;
    }
    EXPECT_EQ(Cp1251Byte(character), byte) << byte;
  }
  EXPECT_EQ(Cp1251Byte(U'\u04D8'), -1);  // a Kazakh letter
  EXPECT_EQ(Cp1251Byte(U'\u00E9'), -1);  // a Latin one
}

TEST(Quote, ShowsLettersAsUtf8AndControlBytesEscaped) {
  EXPECT_EQ(Quote("\xC8\xE2\xE0\xED"), "\"\u0418\u0432\u0430\u043D\"");
  EXPECT_EQ(Quote("a\tb\x01\x7F\x98"), "\"a\\x09b\\x01\\x7F\\x98\"");
  EXPECT_EQ(Quote(std::string(41, 'x')), "\"" + std::string(40, 'x') + "...\"");
  EXPECT_EQ(Quote(std::string(40, 'x')), "\"" + std::string(40, 'x') + "\"");
}

// A character cut by the edge of a piece of the file is still one character, at
// the place where it began.
TEST(Utf8Scan, CharactersAcrossPiecesAndPlacesInLines) {
  Utf8Scan scan;
  std::string text = "AB\n\xD0\x98\xD3\x98";  // И, then Ә, which Windows-1251 lacks
  for (char byte : text) ScanUtf8(scan, &byte, 1);
  EXPECT_TRUE(LooksLikeUtf8(scan));
  EXPECT_EQ(scan.FirstBeyondAscii.Line, 2u);
  EXPECT_EQ(scan.FirstBeyondAscii.Column, 1u);
  EXPECT_EQ(scan.Lacking, 1u);
  EXPECT_EQ(scan.FirstLacking.Column, 3u);

  Utf8Scan ended;
  std::string behind = "AB\x1A\xD0\x98";  // nothing behind a byte 26 counts
  ScanUtf8(ended, behind.data(), behind.size());
  EXPECT_FALSE(LooksLikeUtf8(ended));
  EXPECT_TRUE(ended.WellFormed);
}

}  // namespace
