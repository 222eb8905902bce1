// The texts of convert/: what cannot be converted into Windows-1251, which the check's
// warnings about a file and the converter's refusals of it share.
#pragma once

#include "check/diagnostics/message.h"

namespace check::convert::msg {

using namespace diagnostics::kinds;
using diagnostics::English;
using diagnostics::Pattern;

inline constexpr Pattern<Quote> NotUtf8 =
    English("the bytes %s here are not valid UTF-8; retype the character that stands here");
inline constexpr Pattern<Quote> LoneSurrogate = English(
    "%s here is half of a UTF-16 surrogate pair, without its other half; retype the "
    "character that stands here");
inline constexpr Pattern<Quote> CutShort = English(
    "the text ends inside a character: %s at its end begins a character that is not "
    "there; delete it");
inline constexpr Pattern<Quote, Code> OtherSpaceLacking = English(
    "%s (%s) is not a plain space, and Windows-1251 has no such character; type a plain "
    "space instead");
inline constexpr Pattern<Quote, Code> InvisibleLacking =
    English("%s (%s) shows as nothing, and Windows-1251 has no such character; delete it");
inline constexpr Pattern<Quote, Code> Lacking =
    English("%s (%s): Windows-1251 has no such character; replace it with one that it has");
// The converter's refusal of a text without a byte-order mark at the first bytes that
// are not UTF-8: the likely case is a file in Windows-1251 already.
inline constexpr Pattern<Quote> NotUnicode = English(
    "the bytes %s here are not valid UTF-8, and the file starts with no UTF-16 "
    "byte-order mark, so it is not converted: a file in Windows-1251 already needs no "
    "conversion (roster-check tells what roster makes of it); in a UTF-8 file, retype "
    "the character that stands here");

}  // namespace check::convert::msg
