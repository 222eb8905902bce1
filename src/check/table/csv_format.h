// What a spreadsheet's CSV file is written in, told from its bytes: the encoding
// (UTF-8, with or without a byte-order mark, or else Windows-1251, which Excel's
// plain "CSV" is on a Russian Windows), the separator (";", "," or tab) and the
// line end.
#pragma once

#include <string>
#include <string_view>

#include "check/diagnostics/finding.h"
#include "check/table/csv_text.h"

namespace check::table {

struct TableFormat {
  TableEncoding Encoding = TableEncoding::Cp1251;
  bool ByteOrderMark = false;  // the text starts behind a UTF-8 byte-order mark
  char Separator = ';';
  std::string LineEnd = "\r\n";  // that of the first line: CR LF, or LF
};

inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// Tells the format of a whole file. Text that roster-check does not read (UTF-16,
// DOS text, or a UTF-8 byte-order mark in front of bytes that are no UTF-8) is
// reported, and the answer is false.
bool DetectTableFormat(std::string_view bytes, TableFormat& format,
                       const diagnostics::FindingSink& report);

// The line end of a text, a table or a roster, as its first line ends: LF, or CR LF
// (also where no line ends, or a CR alone, which input.txt cannot keep).
std::string LineEndOf(std::string_view text);

// The file's text behind its byte-order mark.
std::string_view TableText(std::string_view bytes, const TableFormat& format);

}  // namespace check::table
