// Copies of short runs of bytes whose length has a small known upper bound, done with
// a few fixed-size moves instead of a call to the library's general copy.
#pragma once

#include <cstddef>
#include <cstring>

// Copies count bytes (count at most Most, Most at most 64): two copies of one fixed
// size that meet or overlap in the middle, or single bytes below four. Reads and
// writes exactly the bytes 0 to count - 1 of each side, so nothing past a counted
// string's stored bytes is touched.
template <std::size_t Most>
inline void CopyBounded(char* to, const char* from, std::size_t count) {
  static_assert(Most <= 64, "two moves of at most 32 bytes each");
  if constexpr (Most >= 32) {
    if (count >= 32) {
      std::memcpy(to, from, 32);
      std::memcpy(to + count - 32, from + count - 32, 32);
      return;
    }
  }
  if constexpr (Most >= 16) {
    if (count >= 16) {
      std::memcpy(to, from, 16);
      std::memcpy(to + count - 16, from + count - 16, 16);
      return;
    }
  }
  if (count >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + count - 8, from + count - 8, 8);
  } else if (count >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + count - 4, from + count - 4, 4);
  } else if (count > 0) {
    to[0] = from[0];
    to[count / 2] = from[count / 2];
    to[count - 1] = from[count - 1];
  }
}

// Copies count bytes, count at least Least and at most Most, where Most is at most
// twice Least: the first Least bytes and the last Least bytes, two fixed-size moves
// that meet or overlap, with no test of count at all.
template <std::size_t Least, std::size_t Most>
inline void CopyBetween(char* to, const char* from, std::size_t count) {
  static_assert(Least > 0 && Most <= 2 * Least, "two moves of Least bytes cover the run");
  std::memcpy(to, from, Least);
  std::memcpy(to + count - Least, from + count - Least, Least);
}
