// The reader of a spreadsheet's CSV text (RFC 4180, as Excel and LibreOffice Calc
// write it): rows of cells, a cell quoted when it holds the separator, a quote or a
// line break, a quote inside it doubled. It takes the bytes a block at a time and
// hands on each row as it ends, keeping nothing but the row being read, and of a row
// no more than MostCellsInRow cells, so that its memory is bounded by the longest
// cell.
//
// Where RFC 4180 is stricter than the spreadsheets, it reads as they do: a line
// ends with CR LF, LF or CR alone; a quote inside an unquoted cell is a character
// like any other, and so is text behind a cell's closing quote.
#pragma once

#include <cstdint>
#include <string_view>

#include "check/table/table_row.h"
#include "reference/text_input.h"

namespace check::table {

struct CsvReader {
  char Separator = ';';
  bool CountCharacters = false;  // columns count UTF-8 characters, not bytes
  // Where the reader stands: in front of a cell, inside one unquoted or quoted,
  // or just behind a quote inside the quotes (a closing one, or the first of two).
  enum class State { CellStart, Unquoted, Quoted, QuoteInQuoted } At = State::CellStart;
  bool AfterReturn = false;  // a CR ended the last line; a LF right behind it belongs to it
  bool RowBegun = false;     // a byte of the row has come
  TableRow Row{};
  std::size_t Used = 0;        // the cells of Row in use; those behind them are kept for reuse
  TableCell Past{};            // takes the text of the cells past the kept ones
  reference::Position Next{};  // of the next byte
};

// Reads the next bytes, handing each row that ends among them to sink.
void ReadCsv(CsvReader& reader, const char* bytes, std::size_t count, const RowSink& sink);

// The end of the text: hands on the last row, when it has no line end behind it.
void EndCsv(CsvReader& reader, const RowSink& sink);

// Each row of a whole text, read with separator, from start (a separator line in
// front of the table is behind start).
void ReadCsvText(std::string_view text, char separator, bool countCharacters, const RowSink& sink,
                 const reference::Position& start = {});

}  // namespace check::table
