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

// The cell being read: the row's last, or past the kept ones the one that takes
// their text.
TableCell& Current(CsvReader& r) { return r.Row.Width > r.Used ? r.Past : r.Row.Cells[r.Used - 1]; }

// A new cell: one left from an earlier row, made empty, or a new one; the cells of a
// row that is no wider than the one before take no memory of their own.
TableCell& BeginCell(CsvReader& r) {
  ++r.Row.Width;
  if (r.Used == MostCellsInRow) {
    r.Past = TableCell{};
    return r.Past;
  }
  if (r.Used == r.Row.Cells.size()) r.Row.Cells.emplace_back();
  TableCell& cell = r.Row.Cells[r.Used++];
  cell.Text.clear();
  cell.Start = r.Next;
  cell.Quoted = cell.LineBreak = false;
  return cell;
}

void EndRow(CsvReader& r, const RowSink& sink) {
  if (r.At == State::CellStart) BeginCell(r);  // the empty cell behind the last separator
  ++r.Row.Number;
  r.Row.End = r.Next;
  r.Row.Cells.resize(r.Used);
  sink(r.Row);
  r.Used = 0;
  r.Row.Width = 0;
  r.Row.Unclosed = false;
  r.At = State::CellStart;
  r.RowBegun = false;
}

// A byte outside quotes: the separator ends the cell, a line end the row.
void Outside(CsvReader& r, char byte, const RowSink& sink) {
  if (byte == r.Separator) {
    if (r.At == State::CellStart) BeginCell(r);
    r.At = State::CellStart;
  } else if (byte == '\n' || byte == '\r') {
    if (byte == '\n' && r.AfterReturn && !r.RowBegun) return;  // the LF of a CR LF
    EndRow(r, sink);
    return;
  } else if (r.At == State::CellStart) {
    TableCell& cell = BeginCell(r);
    if (byte == Quote) {
      cell.Quoted = true;
      r.At = State::Quoted;
    } else {
      cell.Text += byte;
      r.At = State::Unquoted;
    }
  } else {
    Current(r).Text += byte;  // text behind a closing quote too
    r.At = State::Unquoted;
  }
  r.RowBegun = true;
}

void Inside(CsvReader& r, char byte) {
  TableCell& cell = Current(r);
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

// The bytes from bytes on that are text of the cell being read, up to the next that
// ends it or a row, or is a quote inside quotes: taken in one go.
std::size_t TakeRun(CsvReader& r, const char* bytes, std::size_t count) {
  char stop = r.At == State::Quoted ? Quote : r.Separator;
  std::size_t n = 0, characters = 0;
  for (; n < count; ++n) {
    char byte = bytes[n];
    if (byte == stop || byte == '\n' || byte == '\r') break;
    characters += !r.CountCharacters || (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  }
  if (n == 0) return 0;
  Current(r).Text.append(bytes, n);
  r.Next.Offset += n;
  r.Next.Column += characters;
  r.AfterReturn = false;
  return n;
}

}  // namespace

void ReadCsv(CsvReader& r, const char* bytes, std::size_t count, const RowSink& sink) {
  for (std::size_t i = 0; i < count; ++i) {
    if (r.At == State::Unquoted || r.At == State::Quoted) {
      i += TakeRun(r, bytes + i, count - i);
      if (i == count) break;
    }
    char byte = bytes[i];
    if (r.At == State::Quoted) {
      Inside(r, byte);
    } else if (r.At == State::QuoteInQuoted && byte == Quote) {
      Current(r).Text += Quote;  // a doubled quote stands for one
      r.At = State::Quoted;
    } else {
      Outside(r, byte, sink);
    }
    Step(r, static_cast<unsigned char>(byte));
  }
}

void EndCsv(CsvReader& r, const RowSink& sink) {
  if (!r.RowBegun) return;
  r.Row.Unclosed = r.At == State::Quoted;
  EndRow(r, sink);
}

void ReadCsvText(std::string_view text, char separator, bool countCharacters, const RowSink& sink,
                 const reference::Position& start) {
  CsvReader reader{.Separator = separator, .CountCharacters = countCharacters, .Next = start};
  ReadCsv(reader, text.data(), text.size(), sink);
  EndCsv(reader, sink);
}

}  // namespace check::table
