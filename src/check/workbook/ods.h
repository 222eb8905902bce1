// An OpenDocument spreadsheet (.ods): the sheets of its content.xml, with repeated rows
// and columns read as the cells they repeat, and its merged cells.
#pragma once

#include <cstdint>

#include "check/workbook/zip.h"

namespace check::workbook {

WorkbookError ReadOds(const ZipArchive& archive, const Limits& limits, std::uint64_t& budget,
                      Workbook& book);

}  // namespace check::workbook
