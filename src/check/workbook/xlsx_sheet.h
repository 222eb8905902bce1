// One worksheet of an Excel workbook (xl/worksheets/sheetN.xml): the cells of its
// <sheetData> with the value each stores, and its merged ranges.
#pragma once

#include <cstdint>

#include "check/workbook/xlsx_strings.h"
#include "check/workbook/zip.h"

namespace workbook {

// Reads the sheet's rows into sheet (whose Name is set), taking each cell that holds
// text from cellsLeft.
WorkbookError ReadXlsxSheet(const ZipArchive& archive, const ZipEntry& entry, const Limits& limits,
                            std::uint64_t& budget, const SharedStrings& strings,
                            std::size_t& cellsLeft, Sheet& sheet);

}  // namespace workbook
