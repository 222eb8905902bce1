// Taking bytes, line text, the skip to the next line and the integer token: each
// rule of the format as a few lines that look at one byte at a time. Where the
// source cuts the file into pieces changes none of these results.

#include "reference/text_input.h"

#include <algorithm>
#include <cstring>

namespace reference {

namespace {

// Whether at least count bytes are left to take, fetching pieces until they are
// or the source has no more. Taken bytes go when a piece is fetched.
bool Has(Input& in, std::size_t count) {
  while (in.Piece.size() - in.At < count && !in.Drained) {
    in.Piece.erase(0, in.At);
    in.At = 0;
    std::size_t had = in.Piece.size();
    in.Piece.resize(had + PieceSize);
    std::size_t got = in.Source.Read(in.Source.Context, in.Piece.data() + had, PieceSize);
    in.Piece.resize(had + got);
    in.Drained = got == 0;
  }
  return in.Piece.size() - in.At >= count;
}

// The byte ahead bytes from the read position; Has must have said it is there.
unsigned char Peek(const Input& in, std::size_t ahead = 0) {
  return static_cast<unsigned char>(in.Piece[in.At + ahead]);
}

char Take(Input& in) {
  char byte = in.Piece[in.At++];
  Advance(in.Where, static_cast<unsigned char>(byte));
  return byte;
}

// A byte taken in passing, kept as far as there is room.
void Pass(Passed& passed, char byte) {
  if (passed.Kept.size() < PassedKept) passed.Kept += byte;
  ++passed.Count;
}

// The physical end: no byte remains.
bool AtPhysicalEnd(Input& in) { return !Has(in, 1); }

// A carriage return directly followed by a line feed is a line end.
bool AtCarriageReturnLineFeed(Input& in) {
  return Peek(in) == CarriageReturn && Has(in, 2) && Peek(in, 1) == LineFeed;
}

// Bytes 0 to 32 separate numbers; byte 26 is no blank but the end of the file.
bool AtBlank(Input& in) { return !AtEndOfFile(in) && Peek(in) <= Space; }

// Token bytes are 33 to 255.
bool AtTokenByte(Input& in) { return !AtEndOfFile(in) && Peek(in) > Space; }

std::size_t ReadFromString(void* context, char* buffer, std::size_t size) {
  auto& source = *static_cast<StringSource*>(context);
  std::size_t count = std::min(size, source.Bytes->size() - source.Next);
  std::memcpy(buffer, source.Bytes->data() + source.Next, count);
  source.Next += count;
  return count;
}

}  // namespace

ByteSource SourceOf(StringSource& bytes) { return {ReadFromString, &bytes}; }

// The file ends where no byte remains, or in front of a byte 26, wherever it stands.
bool AtEndOfFile(Input& in) { return AtPhysicalEnd(in) || Peek(in) == EndOfFileMark; }

bool AtEndOfFileMark(Input& in) { return !AtPhysicalEnd(in) && Peek(in) == EndOfFileMark; }

// The rest of the line: its line end, and a byte 26, stay unread; a carriage return
// that is no part of a line end is dropped.
LineRead ReadLineText(Input& in) {
  LineRead line;
  line.Start = in.Where;
  while (!AtEndOfFile(in) && Peek(in) != LineFeed && !AtCarriageReturnLineFeed(in)) {
    if (Peek(in) == CarriageReturn) {
      line.DroppedReturns.push_back(line.Text.size());
      Take(in);
    } else {
      line.Text += Take(in);
    }
  }
  return line;
}

// Up to and including the next line feed, never past the end of the file.
SkipRead SkipToNextLine(Input& in) {
  SkipRead skip;
  skip.Bytes.Start = in.Where;
  std::uint64_t passed = 0;  // bytes from the start of the text on
  while (!AtEndOfFile(in)) {
    bool lineFeed = Peek(in) == LineFeed;
    bool text = Peek(in) > Space;
    if (text && !skip.PassedText) {
      skip.PassedText = true;
      skip.TextStart = in.Where;
    }
    char byte = Take(in);
    Pass(skip.Bytes, byte);
    if (lineFeed) break;
    if (!skip.PassedText) continue;
    if (skip.Text.size() < SkipTextKept) skip.Text += byte;
    ++passed;
    if (text) skip.Length = passed;
  }
  return skip;
}

// Blanks and line ends are passed over, then a token of at most 32 bytes is
// parsed whole. A number missing at the end of the file is 0.
NumberRead ReadInteger(Input& in) {
  NumberRead number;
  number.Blanks.Start = in.Where;
  while (AtBlank(in)) {
    if (Peek(in) == LineFeed) ++number.LinesPassed;
    Pass(number.Blanks, Take(in));
  }
  number.Start = in.Where;
  if (AtEndOfFile(in)) {
    number.Missing = true;
    return number;
  }
  while (AtTokenByte(in) && number.Token.size() < TokenMost) number.Token += Take(in);
  number.Cut = AtTokenByte(in);
  if (!ParseInteger(number.Token, number.Value)) {
    number.Malformed = true;
    number.Value = 0;
  }
  return number;
}

std::string LookAhead(Input& in, std::size_t most) {
  Has(in, most);
  return in.Piece.substr(in.At, most);
}

std::uint64_t TakeTheRest(Input& in) {
  std::uint64_t count = 0;
  while (Has(in, 1)) {
    count += in.Piece.size() - in.At;
    in.At = in.Piece.size();
  }
  return count;
}

}  // namespace reference
