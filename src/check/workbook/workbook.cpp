// The read of a whole file: the zip opened and told apart, the spreadsheet read within
// one budget of inflated bytes, and nothing handed up but a whole book or an error.

#include "check/workbook/workbook.h"

#include "check/workbook/ods.h"
#include "check/workbook/sniff.h"
#include "check/workbook/xlsx.h"

namespace check::workbook {

ReadResult ReadWorkbook(std::string_view bytes, const Limits& limits) {
  ReadResult result;
  ZipArchive archive;
  FileKind kind = FileKind::Binary;
  if (LooksLikeZip(bytes)) {
    result.Error = OpenZip(bytes, limits, archive);
    if (result.Error.Kind != ErrorKind::None) return result;
    kind = ZipKind(archive);
  } else {
    kind = Sniff(bytes);
  }
  result.Book.Kind = kind;
  std::uint64_t budget = limits.MaxTotalBytes;
  if (kind == FileKind::Xlsx) {
    result.Error = ReadXlsx(archive, limits, budget, result.Book);
  } else if (kind == FileKind::Ods) {
    result.Error = ReadOds(archive, limits, budget, result.Book);
  } else {
    result.Error.Kind = ErrorKind::NotASpreadsheet;
    result.Error.File = kind;
  }
  if (result.Error.Kind != ErrorKind::None) result.Book.Sheets.clear();
  return result;
}

}  // namespace check::workbook
