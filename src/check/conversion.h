// UTF-8 text into Windows-1251, a block at a time, with no system in sight: every
// character becomes its byte, a byte-order mark at the start goes, and whatever
// cannot be converted is reported where it stands.
#pragma once

#include <cstdint>
#include <string>

#include "check/finding.h"
#include "check/utf8.h"
#include "reference/text_input.h"

struct Conversion {
  Utf8Decoder Decoder;
  reference::Position Next;      // of the next byte of the text
  reference::Position Sequence;  // where the character being decoded began
  bool Broken = false;           // bytes that are no UTF-8 came: the rest means nothing
  std::uint64_t Errors = 0;
};

// Converts the next bytes of the text, appending to out. Stops for good at bytes
// that are no UTF-8.
void ConvertBytes(Conversion& conversion, const char* bytes, std::size_t count, std::string& out,
                  const FindingSink& report);

// The end of the text: a character begun and not ended is an error.
void EndConversion(Conversion& conversion, const FindingSink& report);
