// The converter's core: a UTF-8 text (with or without its byte-order mark) or a
// UTF-16 one (told by its mark) into Windows-1251, a block at a time, with no
// system in sight. Every character becomes its byte and the line ends stay as they
// are; whatever cannot be converted is reported where it stands, at the line and
// column that roster-check's findings give it. A UTF-8 text that was read as
// Windows-1251 and saved again (text/double_encoding.h) is undone on the way, once a
// scan of the whole text has told it. The command (--to-cp1251) writes the result
// only when nothing was reported.
#pragma once

#include <cstdint>
#include <string>

#include "check/diagnostics/finding.h"
#include "check/text/double_encoding.h"
#include "check/text/text_decoder.h"
#include "reference/text_input.h"

namespace check::convert {

// The scan before a conversion: whether the text is to be undone.
struct UndoScan {
  text::TextDecoder Decoder;
  text::DoubleScan Double;
};

void ScanBytes(UndoScan& scan, const char* bytes, std::size_t count);
// True when the conversion is to undo the text.
bool EndUndoScan(UndoScan& scan);

struct Conversion {
  bool Undo = false;  // set before the first bytes: the text is undone as it converts
  text::Undoing Undoing{};
  text::TextDecoder Decoder;
  reference::Position Next;  // of the next character, counted as an editor counts them
  bool Marked = false;       // the text starts with a byte-order mark
  bool Broken = false;       // bytes that are not UTF-8 came: the rest means nothing
  std::uint64_t Errors = 0;
};

// Converts the next bytes of the text, appending to out. Stops for good at bytes
// that are not UTF-8.
void ConvertBytes(Conversion& conversion, const char* bytes, std::size_t count, std::string& out,
                  const diagnostics::FindingSink& report);

// The end of the text: a character begun and not ended is an error.
void EndConversion(Conversion& conversion, const diagnostics::FindingSink& report);

}  // namespace check::convert
