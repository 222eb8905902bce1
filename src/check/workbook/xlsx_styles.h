// The styles of an Excel workbook (xl/styles.xml), as far as its cells need them: for
// each style that a cell names by its s attribute, whether it shows a date or a time.
#pragma once

#include <cstdint>
#include <vector>

#include "check/workbook/xlsx_dates.h"
#include "check/workbook/zip.h"

namespace check::workbook {

// The date style of each of <cellXfs>'s styles, by index.
WorkbookError ReadDateStyles(const ZipArchive& archive, const ZipEntry& entry, const Limits& limits,
                             std::uint64_t& budget, std::vector<DateStyle>& styles);

}  // namespace check::workbook
