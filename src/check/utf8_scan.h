// Whether a file's bytes are UTF-8 rather than Windows-1251: all of them well-formed
// UTF-8, with characters beyond ASCII; and the first character that Windows-1251
// lacks. Fed the bytes in order, up to the first byte 26, where roster's file ends.
#pragma once

#include <cstdint>

#include "check/utf8.h"
#include "reference/text_input.h"

struct Utf8Scan {
  Utf8Decoder Decoder;
  reference::Position Next;      // of the next byte
  reference::Position Sequence;  // where the sequence being decoded began
  bool Ended = false;            // a byte 26 came: nothing behind it counts
  bool WellFormed = true;
  bool BeyondAscii = false;  // a character beyond ASCII, a leading byte-order mark aside
  reference::Position FirstBeyondAscii;
  std::uint64_t Lacking = 0;  // characters that Windows-1251 has no byte for
  reference::Position FirstLacking;
  char32_t FirstLackingCharacter = 0;
};

void ScanUtf8(Utf8Scan& scan, const char* bytes, std::size_t count);

// True when the bytes were all UTF-8, with something beyond ASCII in them.
bool LooksLikeUtf8(const Utf8Scan& scan);

// The same for the bytes seen so far, which may end inside a character.
bool SeemsUtf8(const Utf8Scan& scan);
