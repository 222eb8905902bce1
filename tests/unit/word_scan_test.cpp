// The word-at-a-time scan against a plain byte loop: every byte value at every
// place of a word, with bytes before it that never match and bytes after it that
// match or not, so that a flag set wrong by a borrow would show.

#include "roster/word_scan.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>

namespace {

using Bytes = std::array<unsigned char, ScanWordBytes>;
using Match = std::function<bool(unsigned char)>;

// The place of the first byte that matches, or ScanWordBytes for none.
std::size_t PlainFirst(const Bytes& bytes, const Match& match) {
  std::size_t place = 0;
  while (place < ScanWordBytes && !match(bytes[place])) ++place;
  return place;
}

// Every byte value at every place; before it a byte that never matches, after it
// each of the given bytes.
void CheckEveryByteAtEveryPlace(const std::function<ScanWord(ScanWord)>& flags, const Match& match,
                                unsigned char never, std::initializer_list<unsigned char> after) {
  ASSERT_FALSE(match(never));
  for (unsigned char behind : after) {
    for (std::size_t place = 0; place < ScanWordBytes; ++place) {
      for (int value = 0; value < 256; ++value) {
        Bytes bytes;
        bytes.fill(behind);
        std::memset(bytes.data(), never, place);
        bytes[place] = static_cast<unsigned char>(value);
        std::size_t expected = PlainFirst(bytes, match);
        ScanWord found = flags(LoadScanWord(bytes.data()));
        SCOPED_TRACE(testing::Message()
                     << "value " << value << " at " << place << ", then " << int{behind});
        ASSERT_EQ(found == 0, expected == ScanWordBytes);
        if (found != 0) {
          ASSERT_EQ(FirstFlagged(found), expected);
        }
      }
    }
  }
}

TEST(WordScan, BytesBelowFindsTheFirstLikeAByteLoop) {
  for (int value : {1, 26, 27, 33, 127, 128}) {
    auto bound = static_cast<unsigned char>(value);
    SCOPED_TRACE(testing::Message() << "below " << int{bound});
    CheckEveryByteAtEveryPlace([bound](ScanWord word) { return BytesBelow(word, bound); },
                               [bound](unsigned char byte) { return byte < bound; }, 0xFF,
                               {0xFF, bound, 0, static_cast<unsigned char>(bound - 1)});
  }
}

TEST(WordScan, BytesEqualAndFirstFlaggedOrLastFindTheFirstLikeAByteLoop) {
  for (int value : {0, 32, 33, 128, 255}) {
    auto byte = static_cast<unsigned char>(value);
    auto other = static_cast<unsigned char>(value ^ 1);
    SCOPED_TRACE(testing::Message() << "equal to " << int{byte});
    CheckEveryByteAtEveryPlace([byte](ScanWord word) { return BytesEqual(word, byte); },
                               [byte](unsigned char b) { return b == byte; }, other,
                               {other, byte, static_cast<unsigned char>(byte + 1)});
  }
  EXPECT_EQ(FirstFlaggedOrLast(0), ScanWordBytes - 1);
  EXPECT_EQ(FirstFlaggedOrLast(BytesEqual(LoadScanWord("abc def "), ' ')), 3u);
}

}  // namespace
