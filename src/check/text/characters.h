// Characters as a person sees them in an editor: those that show as nothing, the
// spaces that are not the plain space, letters that look like digits, and the
// Unicode names by which a finding names such characters.
#pragma once

namespace check::text {

// Controls, the soft hyphen, combining marks, variation selectors and the format
// characters (zero widths, marks and overrides of direction, line and paragraph
// separators, the byte-order mark): nothing of them shows where they stand, or
// they change what the text around them looks like. U+0000 is among them.
bool ShowsAsNothing(char32_t character);

// The no-break space and the other spaces that look like the plain space but
// separate no names, as only the plain space (byte 32) does.
bool IsOtherSpace(char32_t character);

// The digit that a letter looks like ("О" and "o" like 0, "З" like 3), or -1.
int LookalikeDigit(char32_t character);

// The Unicode name of a character that findings name ("NO-BREAK SPACE"), or
// nullptr for one they quote alone.
const char* UnicodeName(char32_t character);

// Whether a letter of the Cyrillic script or of the Latin alphabet; of the Cyrillic
// letters, whether one of the Russian alphabet's 33 (the Ukrainian "і" is not).
bool IsCyrillic(char32_t character);
bool IsLatinLetter(char32_t character);
bool IsRussianLetter(char32_t character);

}  // namespace check::text
