// Heap texts: a first block, then lengthened by doubling as bytes are appended.
// All memory comes from the program's heap routines.

#include "roster/text.h"

#include <cstring>

#include "support/heap.h"

// Called only when the bytes do not fit, so there is always a block to make or lengthen.
void AppendTextSlow(Text& text, const char* bytes, std::size_t count) {
  std::size_t needed = text.Length + count;
  if (text.Capacity == 0) {
    ReserveText(text, needed > FirstTextCapacity ? needed : FirstTextCapacity);
  } else {
    LengthenText(text, text.Capacity * 2 > needed ? text.Capacity * 2 : needed);
  }
  std::memcpy(text.Bytes + text.Length, bytes, count);
  text.Length = needed;
}
