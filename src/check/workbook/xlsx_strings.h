// The shared strings of an Excel workbook (xl/sharedStrings.xml): each string's text,
// its runs of rich text joined, its phonetic guides left out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/workbook/zip.h"

namespace check::workbook {

struct SharedStrings {
  std::string Text;                 // every string, end to end
  std::vector<std::size_t> Starts;  // where each starts in Text; one more at the end
};

std::string_view SharedString(const SharedStrings& strings, std::size_t index);

WorkbookError ReadSharedStrings(const ZipArchive& archive, const ZipEntry& entry,
                                const Limits& limits, std::uint64_t& budget,
                                SharedStrings& strings);

// A string as Excel escapes it in XML: "_x000D_" is a carriage return, "_x005F_" a "_".
std::string Unescaped(std::string_view text);

}  // namespace check::workbook
