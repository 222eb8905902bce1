// What a spreadsheet's CSV file is written in, told from its bytes: the encoding
// (UTF-8, with or without a byte-order mark, or else Windows-1251, which Excel's
// plain "CSV" is on a Russian Windows; another Cyrillic code page is refused), the
// separator (";", "," or tab, or the one that a first line "sep=;" names, as Excel
// writes it when asked) and the line end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "check/diagnostics/finding.h"
#include "check/table/table_text.h"
#include "reference/text_input.h"

namespace check::table {

struct TableFormat {
  TableEncoding Encoding = TableEncoding::Cp1251;
  bool ByteOrderMark = false;  // the text starts behind a UTF-8 byte-order mark
  char Separator = ';';
  std::size_t SeparatorLine = 0;  // the bytes of a first line "sep=;", its line end too
  std::string LineEnd = "\r\n";   // that of the first line: CR LF, or LF
};

inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// Tells the format of a whole file. Text that roster-check does not read (UTF-16,
// another code page than Windows-1251, or a UTF-8 byte-order mark in front of bytes
// that are no UTF-8) is reported, and the answer is false.
bool DetectTableFormat(std::string_view bytes, TableFormat& format,
                       const diagnostics::FindingSink& report);

// The line end of a text, a table or a roster, as its first line ends: LF, or CR LF
// (also where no line ends, or a CR alone, which input.txt cannot keep).
std::string LineEndOf(std::string_view text);

// The file's table: its text behind the byte-order mark and the separator line, and
// where that text starts in the file.
std::string_view TableText(std::string_view bytes, const TableFormat& format);
reference::Position TableStart(const TableFormat& format);

}  // namespace check::table
