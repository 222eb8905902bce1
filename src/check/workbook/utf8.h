// UTF-8 as the readers need it: whether bytes are UTF-8, and a character written as
// UTF-8. The one place that knows the encoding's rules.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace check::workbook {

// Well-formed UTF-8: no stray or missing continuation byte, no overlong form, no
// surrogate, nothing beyond U+10FFFF.
bool IsUtf8(std::string_view bytes);

// Appends the character; false, and nothing appended, for a surrogate, U+0000 or a
// value beyond U+10FFFF.
bool AppendUtf8(std::string& text, std::uint32_t character);

}  // namespace check::workbook
