// Telling a CSV file's encoding and separator. The encoding: UTF-8 when the text
// behind a byte-order mark, or the whole text without one, is well-formed UTF-8;
// otherwise Windows-1251, unless it looks like DOS text. The separator: the one of ";", "," and tab
// that splits the most of the first rows into a row that roster can take (8 or 10 cells), then into
// more than one cell; ";" first, then ",", then tab, where two do as well.

#include "check/table/csv_format.h"

#include <algorithm>

#include "check/table/csv_columns.h"
#include "check/table/csv_reader.h"
#include "check/table/messages.h"

namespace check::table {

using diagnostics::Say;

namespace {

constexpr char Separators[] = {';', ',', '\t'};
constexpr std::uint64_t RowsLookedAt = 50;
constexpr std::size_t LookAhead = 4096;

// How well a separator splits the first rows: rows that roster can take, then
// rows of more than one cell.
struct Fit {
  std::uint64_t Taken = 0, Split = 0;
  auto operator<=>(const Fit&) const = default;
};

Fit FitOf(std::string_view text, char separator) {
  Fit fit;
  std::uint64_t rows = 0;
  CsvReader reader{.Separator = separator};
  auto count = [&](const CsvRow& row) {
    std::size_t cells = CellsInUse(row);
    if (cells == 0 || ++rows > RowsLookedAt) return;
    if (cells == NamesLayoutWidth || cells == FullNameLayoutWidth) ++fit.Taken;
    if (cells > 1) ++fit.Split;
  };
  for (std::size_t at = 0; at < text.size() && rows < RowsLookedAt; at += LookAhead)
    ReadCsv(reader, text.data() + at, std::min(LookAhead, text.size() - at), count);
  EndCsv(reader, count);
  return fit;
}

char SeparatorOf(std::string_view text) {
  char best = Separators[0];
  Fit bestFit = FitOf(text, best);
  for (char separator : Separators) {
    Fit fit = FitOf(text, separator);
    if (fit > bestFit) {
      best = separator;
      bestFit = fit;
    }
  }
  return best;
}

// Whether text that is no UTF-8 is the DOS code page 866 (Excel's "CSV (MS-DOS)")
// rather than Windows-1251: there its Cyrillic letters are bytes 0x80 to 0xAF and 0xE0
// to 0xF1, and more than half of them would read as Windows-1251's rarer signs of
// 0x80 to 0xBF. In Windows-1251 nearly every letter is 0xC0 to 0xFF; the signs of its
// upper half that a roster may hold (Ё, ё, І, і, « », typographic quotes, №, dashes,
// the ellipsis, the no-break space) count with the letters, and a few rarer signs
// alone do not make DOS text.
bool LooksLikeDosText(std::string_view text) {
  constexpr std::string_view Common =
      "\xA8\xB8\xB2\xB3\xAB\xBB\x91\x92\x93\x94\xB9\x96\x97\x85\xA0";
  constexpr std::uint64_t FewestSigns = 10;
  std::uint64_t letters = 0, signs = 0;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) continue;
    ++(byte >= 0xC0 || Common.find(c) != std::string_view::npos ? letters : signs);
  }
  return signs >= FewestSigns && signs > letters;
}

reference::Position PositionOf(std::string_view text, std::size_t index) {
  reference::Position where;
  for (std::size_t i = 0; i < index; ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) == 0x80) {
      ++where.Offset;
    } else {
      reference::Advance(where, byte);
    }
  }
  return where;
}

}  // namespace

bool DetectTableFormat(std::string_view bytes, TableFormat& format,
                       const diagnostics::FindingSink& report) {
  format = TableFormat{};
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    report(diagnostics::FileError(Say(msg::Utf16Table)));
    return false;
  }
  format.ByteOrderMark = bytes.starts_with(Utf8ByteOrderMark);
  std::string_view text = TableText(bytes, format);
  std::size_t broken = FirstNonUtf8(text);
  if (format.ByteOrderMark && broken != std::string_view::npos) {
    reference::Position where = PositionOf(text, broken);
    where.Offset += Utf8ByteOrderMark.size();
    report(diagnostics::Error(where, Say(msg::MarkBeforeNoUtf8), diagnostics::Topic::Encoding));
    return false;
  }
  format.Encoding = broken == std::string_view::npos ? TableEncoding::Utf8 : TableEncoding::Cp1251;
  if (format.Encoding == TableEncoding::Cp1251 && LooksLikeDosText(text)) {
    report(diagnostics::FileError(Say(msg::DosTable)));
    return false;
  }
  format.Separator = SeparatorOf(text);
  format.LineEnd = LineEndOf(text);
  return true;
}

std::string LineEndOf(std::string_view text) {
  std::size_t feed = text.find('\n');
  return feed != std::string_view::npos && (feed == 0 || text[feed - 1] != '\r') ? "\n" : "\r\n";
}

std::string_view TableText(std::string_view bytes, const TableFormat& format) {
  return format.ByteOrderMark ? bytes.substr(Utf8ByteOrderMark.size()) : bytes;
}

}  // namespace check::table
