// The word-at-a-time scan: eight bytes of a buffer looked at together, to find the
// first that is below a bound or equal to a given byte. The text input's line scan
// and the reader's search of a name line's spaces both go through here.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

using ScanWord = std::uint64_t;
inline constexpr std::size_t ScanWordBytes = sizeof(ScanWord);

// The invariant of every search here: a byte is flagged by the high bit of its
// place in the word, and the first flagged byte in memory is exact, but flags
// above it may be wrong (the subtraction's borrow runs on from a flagged byte into
// the next). So no flag is set when no byte matches, and only the first flag may be
// read. On a little-endian machine the first byte in memory is the lowest.
static_assert(std::endian::native == std::endian::little,
              "the scan reads the first byte in memory as the word's lowest");

inline constexpr ScanWord ScanOnes = 0x0101010101010101;
inline constexpr ScanWord ScanHighBits = ScanOnes * 0x80;
// The flag of the last of the eight bytes.
inline constexpr ScanWord LastByteFlag = ScanWord{0x80} << 8 * (ScanWordBytes - 1);

// The eight bytes from at on, which need not be aligned.
inline ScanWord LoadScanWord(const void* at) {
  ScanWord word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// Flags the bytes below bound, which is 1 to 128.
constexpr ScanWord BytesBelow(ScanWord word, unsigned char bound) {
  return (word - ScanOnes * bound) & ~word & ScanHighBits;
}

// Flags the bytes equal to byte.
constexpr ScanWord BytesEqual(ScanWord word, unsigned char byte) {
  return BytesBelow(word ^ (ScanOnes * byte), 1);
}

// The place, 0 to 7, of the first flagged byte; flags must not be 0.
constexpr std::size_t FirstFlagged(ScanWord flags) {
  return static_cast<std::size_t>(std::countr_zero(flags)) / 8;
}

// The place of the first flagged byte, or 7 when none is: the last byte stands in
// for none, with no branch on which.
constexpr std::size_t FirstFlaggedOrLast(ScanWord flags) {
  return FirstFlagged(flags | LastByteFlag);
}
