// A spreadsheet cell's text in the encoding of its file (UTF-8 or Windows-1251):
// in Windows-1251, the code page of input.txt, and quoted for a finding.
#pragma once

#include <string>
#include <string_view>

#include "check/diagnostics/message.h"

namespace check::table {

enum class TableEncoding { Utf8, Cp1251 };

// The place of the first byte of a text that forms no UTF-8 character; npos when the
// whole text is UTF-8.
std::size_t FirstNonUtf8(std::string_view text);

// A cell's text in Windows-1251. Lacking is the first character that the code page
// has none for (0 when every one has a byte); it stands in the result as '?'.
struct Cp1251Text {
  std::string Bytes;
  char32_t Lacking = 0;
};
Cp1251Text CellInCp1251(std::string_view text, TableEncoding encoding);

// A cell's text as a finding quotes it, as the person typed it.
diagnostics::Quoted QuoteCell(std::string_view text, TableEncoding encoding);

}  // namespace check::table
