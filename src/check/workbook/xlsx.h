// An Excel workbook (.xlsx, Office Open XML): its parts found through their
// relationships, from the package's to the workbook's sheets in the order of their
// tabs, each read with the shared strings.
#pragma once

#include <cstdint>

#include "check/workbook/zip.h"

namespace check::workbook {

WorkbookError ReadXlsx(const ZipArchive& archive, const Limits& limits, std::uint64_t& budget,
                       Workbook& book);

}  // namespace check::workbook
