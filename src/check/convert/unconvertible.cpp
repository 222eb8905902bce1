// The texts for what cannot be converted, by what it is.

#include "check/convert/unconvertible.h"

#include "check/diagnostics/localize.h"
#include "check/text/characters.h"
#include "check/text/quote.h"

namespace check::convert {

using diagnostics::Format;
using diagnostics::Localized;
using text::Fault;

namespace {

std::string Quoted(const text::Decoded& what) { return "\"" + text::ShownStandIn(what) + "\""; }

}  // namespace

std::string UnconvertibleText(const text::Decoded& what) {
  switch (what.Problem) {
    case Fault::NotUtf8:
      return Format(Localized("the bytes %s here are not valid UTF-8; retype the character that "
                              "stands here"),
                    {Quoted(what)});
    case Fault::LoneSurrogate:
      return Format(Localized("%s here is half of a UTF-16 surrogate pair, without its other "
                              "half; retype the character that stands here"),
                    {Quoted(what)});
    case Fault::CutShort:
      return Format(Localized("the text ends inside a character: %s at its end begins a "
                              "character that is not there; delete it"),
                    {Quoted(what)});
    case Fault::None: break;
  }
  char32_t character = what.Character;
  std::string shown = Quoted(what), code = text::NamedCodePoint(character);
  if (text::IsOtherSpace(character))
    return Format(Localized("%s (%s) is not a plain space, and Windows-1251 has no such "
                            "character; type a plain space instead"),
                  {shown, code});
  if (text::ShowsAsNothing(character))
    return Format(Localized("%s (%s) shows as nothing, and Windows-1251 has no such character; "
                            "delete it"),
                  {shown, code});
  return Format(Localized("%s (%s): Windows-1251 has no such character; replace it with one that "
                          "it has"),
                {shown, code});
}

std::string NotUnicodeText(const text::Decoded& what) {
  return Format(Localized("the bytes %s here are not valid UTF-8, and the file starts with no "
                          "UTF-16 byte-order mark, so it is not converted: a file in "
                          "Windows-1251 already needs no conversion (roster-check tells what "
                          "roster makes of it); in a UTF-8 file, retype the character that "
                          "stands here"),
                {Quoted(what)});
}

}  // namespace check::convert
