// The tables of characters that findings treat apart, each a short list of ranges.

#include "check/text/characters.h"

#include <iterator>

namespace check::text {

namespace {

// Both ends belong to the range, so a single character is written with First equal to Last.
struct Range {
  char32_t First, Last;
};

// The surrogates D800 to DFFF are listed because ShownStandIn in quote.cpp hands a lone one to
// ShownCharacter, which must spell it out and not encode it as UTF-8. A character needs no row in
// Names to be here.
constexpr Range Invisible[] = {
    {0x0000, 0x001F},   {0x007F, 0x009F}, {0x00AD, 0x00AD}, {0x0300, 0x036F}, {0x0483, 0x0489},
    {0x061C, 0x061C},   {0x180E, 0x180E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200B, 0x200F},
    {0x2028, 0x202E},   {0x2060, 0x2064}, {0x2066, 0x206F}, {0x20D0, 0x20FF}, {0xD800, 0xDFFF},
    {0xFE00, 0xFE0F},   {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB}, {0xE0000, 0xE007F},
    {0xE0100, 0xE01EF},
};

// The plain space U+0020 stays out, or quoted names would show it as an escape. No range overlaps
// Invisible: U+200A ends one just before U+200B, and U+202F follows U+202E.
constexpr Range OtherSpaces[] = {{0x00A0, 0x00A0}, {0x1680, 0x1680}, {0x2000, 0x200A},
                                 {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000}};

// Tries each range in turn, so the order of a table does not matter; last is one past the end.
bool InRanges(const Range* first, const Range* last, char32_t character) {
  for (const Range* range = first; range != last; ++range)
    if (character >= range->First && character <= range->Last) return true;
  return false;
}

// Name and Digit are independent: a lookalike letter has both, a space or a control only the name.
struct Named {
  char32_t Character;
  const char* Name;
  int Digit;  // the digit it looks like, or -1
};

// One row for each character, since Find stops at the first match.
constexpr Named Names[] = {
    {0x0009, "CHARACTER TABULATION", -1},
    {0x0049, "LATIN CAPITAL LETTER I", 1},
    {0x004F, "LATIN CAPITAL LETTER O", 0},
    {0x006C, "LATIN SMALL LETTER L", 1},
    {0x006F, "LATIN SMALL LETTER O", 0},
    {0x0085, "NEXT LINE", -1},
    {0x00A0, "NO-BREAK SPACE", -1},
    {0x00AD, "SOFT HYPHEN", -1},
    {0x0406, "CYRILLIC CAPITAL LETTER BYELORUSSIAN-UKRAINIAN I", 1},
    {0x0417, "CYRILLIC CAPITAL LETTER ZE", 3},
    {0x041E, "CYRILLIC CAPITAL LETTER O", 0},
    {0x0431, "CYRILLIC SMALL LETTER BE", 6},
    {0x0437, "CYRILLIC SMALL LETTER ZE", 3},
    {0x043E, "CYRILLIC SMALL LETTER O", 0},
    {0x0456, "CYRILLIC SMALL LETTER BYELORUSSIAN-UKRAINIAN I", 1},
    {0x1680, "OGHAM SPACE MARK", -1},
    {0x2000, "EN QUAD", -1},
    {0x2001, "EM QUAD", -1},
    {0x2002, "EN SPACE", -1},
    {0x2003, "EM SPACE", -1},
    {0x2004, "THREE-PER-EM SPACE", -1},
    {0x2005, "FOUR-PER-EM SPACE", -1},
    {0x2006, "SIX-PER-EM SPACE", -1},
    {0x2007, "FIGURE SPACE", -1},
    {0x2008, "PUNCTUATION SPACE", -1},
    {0x2009, "THIN SPACE", -1},
    {0x200A, "HAIR SPACE", -1},
    {0x200B, "ZERO WIDTH SPACE", -1},
    {0x200C, "ZERO WIDTH NON-JOINER", -1},
    {0x200D, "ZERO WIDTH JOINER", -1},
    {0x200E, "LEFT-TO-RIGHT MARK", -1},
    {0x200F, "RIGHT-TO-LEFT MARK", -1},
    {0x2028, "LINE SEPARATOR", -1},
    {0x2029, "PARAGRAPH SEPARATOR", -1},
    {0x202A, "LEFT-TO-RIGHT EMBEDDING", -1},
    {0x202B, "RIGHT-TO-LEFT EMBEDDING", -1},
    {0x202C, "POP DIRECTIONAL FORMATTING", -1},
    {0x202D, "LEFT-TO-RIGHT OVERRIDE", -1},
    {0x202E, "RIGHT-TO-LEFT OVERRIDE", -1},
    {0x202F, "NARROW NO-BREAK SPACE", -1},
    {0x205F, "MEDIUM MATHEMATICAL SPACE", -1},
    {0x2060, "WORD JOINER", -1},
    {0x3000, "IDEOGRAPHIC SPACE", -1},
    {0xFEFF, "ZERO WIDTH NO-BREAK SPACE", -1},
};

// The pointer is into the constant table, so it stays valid and nobody frees it.
const Named* Find(char32_t character) {
  for (const Named& named : Names)
    if (named.Character == character) return &named;
  return nullptr;
}

}  // namespace

bool ShowsAsNothing(char32_t character) {
  return InRanges(std::begin(Invisible), std::end(Invisible), character);
}

bool IsOtherSpace(char32_t character) {
  return InRanges(std::begin(OtherSpaces), std::end(OtherSpaces), character);
}

// 0 is a real answer, so callers must compare with -1: U+041E gives 0, U+0417 gives 3, and the
// digit '3' itself, having no row, gives -1.
int LookalikeDigit(char32_t character) {
  const Named* named = Find(character);
  return named != nullptr ? named->Digit : -1;
}

const char* UnicodeName(char32_t character) {
  const Named* named = Find(character);
  return named != nullptr ? named->Name : nullptr;
}

// Tests the block alone, so U+0456 passes here but fails IsRussianLetter.
bool IsCyrillic(char32_t character) { return character >= 0x0400 && character <= 0x04FF; }

bool IsLatinLetter(char32_t character) {
  return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z');
}

// U+0410 to U+044F holds 32 letters in both cases; the 33rd, U+0401 and U+0451, lies outside that
// run and is tested apart.
bool IsRussianLetter(char32_t character) {
  return (character >= 0x0410 && character <= 0x044F) || character == 0x0401 || character == 0x0451;
}

}  // namespace check::text
