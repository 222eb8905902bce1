// A byte text of any length on the heap, released when it goes out of scope,
// also when a failure passes through.
#pragma once

#include <cstddef>
#include <cstring>

#include "support/heap.h"

// The size of a text's first block: small enough to waste little, large enough that
// a name line never needs a second block.
inline constexpr std::size_t FirstTextCapacity = 128;

struct Text {
  char* Bytes = nullptr;
  std::size_t Length = 0;
  std::size_t Capacity = 0;

  Text() = default;
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  ~Text() { ReleaseBlock(Bytes, Capacity); }
};

// Makes room for capacity bytes in one new block; the text must have none yet.
inline void ReserveText(Text& text, std::size_t capacity) {
  text.Bytes = static_cast<char*>(NewBlock(capacity));
  text.Capacity = capacity;
}

// Makes room for capacity bytes (at least the text's Capacity), keeping its bytes,
// by lengthening its block; a text that has none yet is lengthened from none, and
// runs out of memory as a lengthened text does.
inline void LengthenText(Text& text, std::size_t capacity) {
  text.Bytes = static_cast<char*>(LengthenedBlock(text.Bytes, text.Capacity, capacity));
  text.Capacity = capacity;
}

// The appends that the inline part of AppendText leaves: those that need a
// first or a longer block.
void AppendTextSlow(Text& text, const char* bytes, std::size_t count);

inline void AppendText(Text& text, const char* bytes, std::size_t count) {
  if (count > text.Capacity - text.Length) return AppendTextSlow(text, bytes, count);
  if (count > 0) std::memcpy(text.Bytes + text.Length, bytes, count);
  text.Length += count;
}
