// One worksheet of an Excel workbook (xl/worksheets/sheetN.xml): the cells of its
// <sheetData> with the value each stores, and its merged ranges.
#pragma once

#include <cstdint>

#include "check/workbook/xlsx_strings.h"
#include "check/workbook/xlsx_styles.h"
#include "check/workbook/zip.h"

namespace check::workbook {

// What every sheet's cells refer to: the shared strings, and the date styles with the
// workbook's epoch.
struct BookParts {
  SharedStrings Strings;
  std::vector<DateStyle> Styles;
  bool From1904 = false;
};

// Reads the sheet's rows into sheet (whose Name is set), taking each cell that holds
// text from cellsLeft.
WorkbookError ReadXlsxSheet(const ZipArchive& archive, const ZipEntry& entry, const Limits& limits,
                            std::uint64_t& budget, const BookParts& parts, std::size_t& cellsLeft,
                            Sheet& sheet);

}  // namespace check::workbook
