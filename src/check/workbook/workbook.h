// A spreadsheet file read into sheets of cells: an Excel workbook (.xlsx) or an
// OpenDocument spreadsheet (.ods), told by its content, from its bytes in memory.
#pragma once

#include <string_view>

#include "check/workbook/model.h"

namespace check::workbook {

struct ReadResult {
  Workbook Book;
  WorkbookError Error;  // Kind None when the whole workbook was read
};

// Reads an .xlsx or an .ods within limits. On an error the book is empty; another
// kind of file is the error NotASpreadsheet, with what it is.
ReadResult ReadWorkbook(std::string_view bytes, const Limits& limits = {});

}  // namespace check::workbook
