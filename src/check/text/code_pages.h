// The Cyrillic code pages that a table saved by an older program may be in besides
// Windows-1251: DOS (code page 866, Excel's "CSV (MS-DOS)"), KOI8-R (older Unix
// programs) and Mac Cyrillic (Excel's "CSV (Macintosh)"). Their bytes as characters.
#pragma once

#include <cstdint>

namespace check::text {

enum class CodePage : std::uint8_t { Windows1251, Dos866, Koi8R, MacCyrillic };

inline constexpr CodePage CodePages[] = {CodePage::Windows1251, CodePage::Dos866, CodePage::Koi8R,
                                         CodePage::MacCyrillic};

// The character of a byte in a code page; 0 for Windows-1251's byte 0x98, which has
// none. Bytes 0 to 127 are ASCII in each.
char32_t CodePageCharacter(CodePage page, unsigned char byte);

}  // namespace check::text
