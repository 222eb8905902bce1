// Telling a CSV file's encoding and separator. The encoding: UTF-8 when the text
// behind a byte-order mark, or the whole text without one, is well-formed UTF-8;
// otherwise the Cyrillic code page whose letters read best (code_page_guess.h), which
// must be Windows-1251. The separator: the one that a first line "sep=X" names, or
// else the one of ";", "," and tab that splits the most of the first rows into a
// header, then into rows that roster can take (8 or 10 cells, or 9 or 11 behind a
// column of numbers), then into more than one cell; ";" first, then ",", then tab,
// where two do as well.

#include "check/table/csv_format.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "check/table/code_page_guess.h"
#include "check/table/columns.h"
#include "check/table/csv_reader.h"
#include "check/table/messages.h"
#include "check/table/table_layout.h"

namespace check::table {

using diagnostics::Say;

namespace {

constexpr char Separators[] = {';', ',', '\t'};
constexpr std::uint64_t RowsLookedAt = 50;
constexpr std::size_t LookAhead = 4096;

// How well a separator splits the first rows: headers, rows that roster can take,
// then rows of more than one cell.
struct Fit {
  std::uint64_t Headers = 0, Taken = 0, Split = 0;
  auto operator<=>(const Fit&) const = default;
};

Fit FitOf(std::string_view text, char separator, TableEncoding encoding) {
  Fit fit;
  std::uint64_t rows = 0;
  CsvReader reader{.Separator = separator};
  auto count = [&](const TableRow& row) {
    std::size_t cells = CellsInUse(row);
    if (cells == 0 || ++rows > RowsLookedAt) return;
    if (ReadsAsHeader(row, encoding)) ++fit.Headers;
    if (cells == NamesLayoutWidth || cells == FullNameLayoutWidth ||
        cells == NamesLayoutWidth + 1 || cells == FullNameLayoutWidth + 1)
      ++fit.Taken;
    if (cells > 1) ++fit.Split;
  };
  for (std::size_t at = 0; at < text.size() && rows < RowsLookedAt; at += LookAhead)
    ReadCsv(reader, text.data() + at, std::min(LookAhead, text.size() - at), count);
  EndCsv(reader, count);
  return fit;
}

char SeparatorOf(std::string_view text, TableEncoding encoding) {
  char best = Separators[0];
  Fit bestFit = FitOf(text, best, encoding);
  for (char separator : Separators) {
    Fit fit = FitOf(text, separator, encoding);
    if (fit > bestFit) {
      best = separator;
      bestFit = fit;
    }
  }
  return best;
}

// The bytes of a first line "sep=X" with its line end, which names the separator X;
// 0 when the text has none.
std::size_t SeparatorLine(std::string_view text, char& separator) {
  if (!text.starts_with("sep=") || text.size() < 5) return 0;
  char named = text[4];
  std::string_view rest = text.substr(5);
  std::size_t end = rest.starts_with("\r\n")                           ? 2
                    : rest.starts_with("\n") || rest.starts_with("\r") ? 1
                    : rest.empty()                                     ? 0
                                                                       : SIZE_MAX;
  if (end == SIZE_MAX || named == '"' || named == '\r' || named == '\n') return 0;
  separator = named;
  return 5 + end;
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

// A text that is no UTF-8, in a code page other than Windows-1251: refused with the
// code page, as sure as the guess is.
// The message that refuses a table in another code page than Windows-1251; none
// for Windows-1251.
std::optional<diagnostics::Message> OtherCodePage(const CodePageGuess& guess) {
  using diagnostics::Say;
  switch (guess.Page) {
    case text::CodePage::Windows1251: return std::nullopt;
    case text::CodePage::Dos866:
      return guess.Certain ? Say(msg::DosTable) : Say(msg::DosTableProbably);
    case text::CodePage::Koi8R:
      return guess.Certain ? Say(msg::Koi8Table) : Say(msg::Koi8TableProbably);
    case text::CodePage::MacCyrillic:
      return guess.Certain ? Say(msg::MacTable) : Say(msg::MacTableProbably);
  }
  return std::nullopt;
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
  if (format.Encoding == TableEncoding::Cp1251) {
    if (std::optional<diagnostics::Message> refused = OtherCodePage(GuessCodePage(text))) {
      report(diagnostics::FileError(std::move(*refused)));
      return false;
    }
  }
  format.SeparatorLine = SeparatorLine(text, format.Separator);
  text = TableText(bytes, format);
  if (format.SeparatorLine == 0) format.Separator = SeparatorOf(text, format.Encoding);
  format.LineEnd = LineEndOf(text);
  return true;
}

std::string LineEndOf(std::string_view text) {
  std::size_t feed = text.find('\n');
  return feed != std::string_view::npos && (feed == 0 || text[feed - 1] != '\r') ? "\n" : "\r\n";
}

std::string_view TableText(std::string_view bytes, const TableFormat& format) {
  return bytes.substr((format.ByteOrderMark ? Utf8ByteOrderMark.size() : 0) + format.SeparatorLine);
}

reference::Position TableStart(const TableFormat& format) {
  reference::Position start;
  if (format.SeparatorLine > 0) {
    start.Line = 2;
    start.Offset = format.SeparatorLine;
  }
  return start;
}

}  // namespace check::table
