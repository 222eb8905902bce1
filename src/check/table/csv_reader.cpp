// The CSV reader: a state machine over the bytes, one step a byte. A row ends at a
// line end outside quotes; a cell at the separator outside quotes.

#include "check/table/csv_reader.h"

namespace check::table {

namespace {

using State = CsvReader::State;

constexpr char Quote = '"';

void Step(CsvReader& r, unsigned char byte) {
  ++r.Next.Offset;
  if (byte == '\n' || byte == '\r') {
    // CR LF is one line end: the LF behind a CR starts no new line.
    if (!(byte == '\n' && r.AfterReturn)) ++r.Next.Line;
    r.Next.Column = 1;
  } else if (!(r.CountCharacters && (byte & 0xC0) == 0x80)) {
    ++r.Next.Column;
  }
  r.AfterReturn = byte == '\r';
}

CsvCell& BeginCell(CsvReader& r) {
  r.Row.Cells.emplace_back();
  CsvCell& cell = r.Row.Cells.back();
  cell.Start = r.Next;
  return cell;
}

void EndRow(CsvReader& r, const CsvRowSink& sink) {
  if (r.At == State::CellStart) BeginCell(r);  // the empty cell behind the last separator
  ++r.Row.Number;
  sink(r.Row);
  r.Row.Cells.clear();
  r.Row.Unclosed = false;
  r.At = State::CellStart;
  r.RowBegun = false;
}

// A byte outside quotes: the separator ends the cell, a line end the row.
void Outside(CsvReader& r, char byte, const CsvRowSink& sink) {
  if (byte == r.Separator) {
    if (r.At == State::CellStart) BeginCell(r);
    r.At = State::CellStart;
  } else if (byte == '\n' || byte == '\r') {
    if (byte == '\n' && r.AfterReturn && !r.RowBegun) return;  // the LF of a CR LF
    EndRow(r, sink);
    return;
  } else if (r.At == State::CellStart) {
    CsvCell& cell = BeginCell(r);
    if (byte == Quote) {
      cell.Quoted = true;
      r.At = State::Quoted;
    } else {
      cell.Text += byte;
      r.At = State::Unquoted;
    }
  } else {
    r.Row.Cells.back().Text += byte;  // text behind a closing quote too
    r.At = State::Unquoted;
  }
  r.RowBegun = true;
}

void Inside(CsvReader& r, char byte) {
  CsvCell& cell = r.Row.Cells.back();
  if (byte == Quote) {
    r.At = State::QuoteInQuoted;
    return;
  }
  if ((byte == '\n' || byte == '\r') && !cell.LineBreak) {
    cell.LineBreak = true;
    cell.Break = r.Next;
  }
  cell.Text += byte;
}

}  // namespace

void ReadCsv(CsvReader& r, const char* bytes, std::size_t count, const CsvRowSink& sink) {
  for (std::size_t i = 0; i < count; ++i) {
    char byte = bytes[i];
    if (r.At == State::Quoted) {
      Inside(r, byte);
    } else if (r.At == State::QuoteInQuoted && byte == Quote) {
      r.Row.Cells.back().Text += Quote;  // a doubled quote stands for one
      r.At = State::Quoted;
    } else {
      Outside(r, byte, sink);
    }
    Step(r, static_cast<unsigned char>(byte));
  }
}

void EndCsv(CsvReader& r, const CsvRowSink& sink) {
  if (!r.RowBegun) return;
  r.Row.Unclosed = r.At == State::Quoted;
  EndRow(r, sink);
}

void ReadCsvText(std::string_view text, char separator, bool countCharacters,
                 const CsvRowSink& sink) {
  CsvReader reader{.Separator = separator, .CountCharacters = countCharacters};
  ReadCsv(reader, text.data(), text.size(), sink);
  EndCsv(reader, sink);
}

}  // namespace check::table
