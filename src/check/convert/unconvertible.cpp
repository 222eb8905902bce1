// The messages for what cannot be converted, by what it is.

#include "check/convert/unconvertible.h"

#include "check/convert/messages.h"
#include "check/text/characters.h"
#include "check/text/quote.h"

namespace check::convert {

using diagnostics::Quoted;
using diagnostics::Say;
using text::Fault;

namespace {

Quoted Shown(const text::Decoded& what) { return {text::ShownStandIn(what)}; }

}  // namespace

// Call it only for what has no Windows-1251 byte: without a fault, any character ends in one of
// the three messages that call it lacking.
diagnostics::Message UnconvertibleText(const text::Decoded& what) {
  switch (what.Problem) {
    case Fault::NotUtf8: return Say(msg::NotUtf8, Shown(what));
    case Fault::LoneSurrogate: return Say(msg::LoneSurrogate, Shown(what));
    case Fault::CutShort: return Say(msg::CutShort, Shown(what));
    case Fault::None: break;
  }
  diagnostics::CodePoint code{what.Character};
  // Tested first, so a character that passes both tests is replaced by a space, not deleted.
  if (text::IsOtherSpace(what.Character)) return Say(msg::OtherSpaceLacking, Shown(what), code);
  if (text::ShowsAsNothing(what.Character)) return Say(msg::InvisibleLacking, Shown(what), code);
  return Say(msg::Lacking, Shown(what), code);
}

// Problem is not looked at here: the converter chooses this text, for NotUtf8 when no mark was
// seen.
diagnostics::Message NotUnicodeText(const text::Decoded& what) {
  return Say(msg::NotUnicode, Shown(what));
}

}  // namespace check::convert
