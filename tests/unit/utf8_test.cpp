// UTF-8 tested whole (text/utf8.h) against the one decoder: the same bytes are no
// character for both, and the first of them is found at the same place.

#include "check/text/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "check/text/text_decoder.h"

namespace {

using check::text::FirstNonUtf8;

// Compares two ways of finding the first byte that is not UTF-8: FirstNonUtf8 over a whole text,
// and the decoder, whose callbacks a local visitor adds up into a byte offset. Both must give the
// same offset, or npos for no fault, on chosen faults and on random bytes. The last test takes
// single characters through Utf8Of and back through the decoder.
constexpr std::size_t None = std::string_view::npos;

// Where the decoder, told the text is UTF-8, finds its first fault.
std::size_t DecodersFirstFault(const std::string& bytes) {
  struct Visit {
    // At is the byte offset of the item about to be reported, so it must move past every item,
    // good or bad; First is set once and then kept.
    std::size_t At = 0, First = None;
    void Ascii(const char*, std::size_t count) { At += count; }
    void Character(const check::text::Decoded& item) {
      if (item.Problem != check::text::Fault::None && First == None) First = At;
      // A fault moves the offset by the bytes it took, a good character by its length in UTF-8.
      // For "ab\xC0\x80" the ASCII run makes At 2, and the fault is noted there.
      At += item.Problem != check::text::Fault::None ? item.Count
                                                     : check::text::Utf8Of(item.Character).size();
    }
  } visit;
  check::text::TextDecoder decoder;
  decoder.Decided = true;
  check::text::Decode(decoder, bytes.data(), bytes.size(), visit);
  // A lead byte at the very end is known to be cut short only once no more bytes can come, as in
  // "Иван\xD0", where four letters of two bytes put the fault at 8.
  check::text::EndDecoding(decoder, visit);
  return visit.First;
}

TEST(Utf8, TheFirstByteThatBeginsNoCharacterIsFound) {
  struct Case {
    const char* What;
    std::string Bytes;
    std::size_t First;
  };
  const Case cases[] = {
      {"ASCII past eight bytes at a time", "Ivanov Ivan Ivanovich", None},
      {"Cyrillic, and four bytes", "Иванов \xF0\x9F\x98\x80", None},
      {"the greatest character", "\xF4\x8F\xBF\xBF", None},
      {"a stray continuation byte", "abc\x80", 3},
      {"an overlong form", "ab\xC0\x80", 2},
      {"an overlong three bytes", "\xE0\x9F\xBF", 0},
      {"a surrogate", "12345678\xED\xA0\x80", 8},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0},
      {"a lead cut short by the end", "Иван\xD0", 8},
      {"a lead cut short by ASCII", "\xD0Иван", 0},
      {"a third byte that does not go on", "\xE2\x82Z", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(FirstNonUtf8(c.Bytes), c.First);
    EXPECT_EQ(DecodersFirstFault(c.Bytes), c.First);
    EXPECT_EQ(check::text::IsUtf8(c.Bytes), c.First == None);
  }
}

TEST(Utf8, AgreesWithTheDecoderOnAnyBytes) {
  // The seed is fixed, so the round number printed on failure leads back to the same bytes.
  std::mt19937 random(1251);
  // Half of the bytes come from this list of limits in UTF-8: 0x9F and 0xA0 part the second bytes
  // after 0xE0 and 0xED, 0x90 does so after 0xF0 and 0xF4. Even random bytes would seldom form
  // long characters.
  const unsigned char often[] = {'a',  ' ',  0x80, 0xBF, 0xC2, 0xD0, 0xDF, 0xE0,
                                 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0x9F, 0xA0, 0x90};
  for (int round = 0; round < 20000; ++round) {
    std::string bytes(random() % 24, '\0');
    for (char& byte : bytes)
      byte = static_cast<char>(random() % 2 ? often[random() % sizeof often] : random() % 256);
    ASSERT_EQ(FirstNonUtf8(bytes), DecodersFirstFault(bytes)) << round;
  }
}

TEST(Utf8, ACharacterIsWrittenAsTheDecoderReadsIt) {
  // The values stand at the edges where the encoded length changes, such as U+07FF with two bytes
  // and U+0800 with three.
  for (char32_t c :
       {U'\x7F', U'\x80', U'\u07FF', U'\u0800', U'\uFFFF', U'\U00010000', U'\U0010FFFF'}) {
    std::string bytes = check::text::Utf8Of(c);
    struct Visit {
      char32_t Got = 0;
      // U+007F comes back through this callback as a run of one byte, the others through
      // Character.
      void Ascii(const char* run, std::size_t) { Got = static_cast<unsigned char>(*run); }
      void Character(const check::text::Decoded& item) { Got = item.Character; }
    } visit;
    check::text::TextDecoder decoder;
    decoder.Decided = true;
    check::text::Decode(decoder, bytes.data(), bytes.size(), visit);
    EXPECT_EQ(visit.Got, c);
    EXPECT_TRUE(check::text::IsUtf8(bytes));
  }
}

}  // namespace
