// What roster-check says of a character that Windows-1251 lacks, and of bytes that
// form no character: the check's warnings about a file and the converter's
// refusals of it say the same, with the one change that mends it.
#pragma once

#include "check/diagnostics/message.h"
#include "check/text/text_decoder.h"

namespace check::convert {

diagnostics::Message UnconvertibleText(const text::Decoded& what);

// The converter's refusal of a text without a byte-order mark at the first bytes
// that are not UTF-8: it may be in Windows-1251 already, or UTF-8 with a fault.
diagnostics::Message NotUnicodeText(const text::Decoded& what);

}  // namespace check::convert
