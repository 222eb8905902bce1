// The reader of a spreadsheet's CSV text (RFC 4180, as Excel and LibreOffice Calc
// write it): rows of cells, a cell quoted when it holds the separator, a quote or a
// line break, a quote inside it doubled. It takes the bytes a block at a time and
// hands on each row as it ends, keeping nothing but the row being read, so that its
// memory is bounded by the longest row.
//
// Where RFC 4180 is stricter than the spreadsheets, it reads as they do: a line
// ends with CR LF, LF or CR alone; a quote inside an unquoted cell is a character
// like any other, and so is text behind a cell's closing quote.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "reference/text_input.h"

namespace check::table {

struct CsvCell {
  std::string Text;             // the bytes as in the file, without quotes, "" made "
  reference::Position Start{};  // of its first byte (the opening quote of a quoted cell)
  bool Quoted = false;          // it began with a quote
  bool LineBreak = false;       // a line break stands inside its quotes
  reference::Position Break{};  // of the first such line break
};

struct CsvRow {
  std::uint64_t Number = 0;  // from 1, as the spreadsheet numbers its rows
  std::vector<CsvCell> Cells;
  bool Unclosed = false;  // the file ended inside a cell's quotes
};

using CsvRowSink = std::function<void(const CsvRow&)>;

struct CsvReader {
  char Separator = ';';
  bool CountCharacters = false;  // columns count UTF-8 characters, not bytes
  // Where the reader stands: in front of a cell, inside one unquoted or quoted,
  // or just behind a quote inside the quotes (a closing one, or the first of two).
  enum class State { CellStart, Unquoted, Quoted, QuoteInQuoted } At = State::CellStart;
  bool AfterReturn = false;  // a CR ended the last line; a LF right behind it belongs to it
  bool RowBegun = false;     // a byte of the row has come
  CsvRow Row{};
  reference::Position Next{};  // of the next byte
};

// Reads the next bytes, handing each row that ends among them to sink.
void ReadCsv(CsvReader& reader, const char* bytes, std::size_t count, const CsvRowSink& sink);

// The end of the text: hands on the last row, when it has no line end behind it.
void EndCsv(CsvReader& reader, const CsvRowSink& sink);

// Each row of a whole text, read with separator.
void ReadCsvText(std::string_view text, char separator, bool countCharacters,
                 const CsvRowSink& sink);

}  // namespace check::table
