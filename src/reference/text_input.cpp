// Taking bytes, line text, the skip to the next line and the integer token: each
// rule of the format as a few lines that look at one byte at a time. Where the
// source cuts the file into pieces changes none of these results.

#include "reference/text_input.h"

#include <algorithm>
#include <cstring>

namespace reference {

namespace {

// Fetches pieces until count bytes are left to take or the source has no more.
// Taken bytes go when a piece is fetched.
[[gnu::noinline]] bool Fetch(Input& in, std::size_t count) {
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

// Whether at least count bytes are left to take, fetching more when they are not
// in the piece at hand. Kept apart from the fetch for speed alone.
inline bool Has(Input& in, std::size_t count) {
  return in.Piece.size() - in.At >= count || Fetch(in, count);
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
void ReadLineText(Input& in, LineRead& line) {
  line.Start = in.Where;
  line.Text.clear();
  line.DroppedReturns.clear();
  while (!AtEndOfFile(in) && Peek(in) != LineFeed && !AtCarriageReturnLineFeed(in)) {
    if (Peek(in) == CarriageReturn) {
      line.DroppedReturns.push_back(line.Text.size());
      Take(in);
    } else {
      line.Text += Take(in);
    }
  }
}

// Up to and including the next line feed, never past the end of the file.
SkipRead SkipToNextLine(Input& in) {
  SkipRead skip;
  std::uint64_t passed = 0;  // bytes from the start of the text on
  while (!AtEndOfFile(in)) {
    if (Peek(in) == LineFeed) {
      Take(in);
      break;
    }
    if (!skip.PassedText && Peek(in) > Space) {
      skip.PassedText = true;
      skip.TextStart = in.Where;
    }
    bool text = Peek(in) > Space;
    char byte = Take(in);
    if (!skip.PassedText) continue;
    if (skip.Text.size() < SkipTextKept) skip.Text += byte;
    ++passed;
    if (text) skip.Length = passed;
  }
  return skip;
}

// Blanks and line ends are passed over, then a token of at most 32 bytes is
// parsed whole. A number missing at the end of the file is 0.
void ReadInteger(Input& in, NumberRead& number) {
  number.LinesPassed = 0;
  number.Token.clear();
  number.Missing = number.Malformed = number.Cut = false;
  number.Value = 0;
  while (AtBlank(in)) {
    if (Peek(in) == LineFeed) ++number.LinesPassed;
    Take(in);
  }
  number.Start = in.Where;
  if (AtEndOfFile(in)) {
    number.Missing = true;
    return;
  }
  while (AtTokenByte(in) && number.Token.size() < TokenMost) number.Token += Take(in);
  number.Cut = AtTokenByte(in);
  if (!ParseInteger(number.Token, number.Value)) {
    number.Malformed = true;
    number.Value = 0;
    in.BadNumber = true;
  }
}

void TestIoCode(const Input& in) {
  if (in.BadNumber) throw BadNumberFailure{};
}

std::string PeekLine(Input& in, std::size_t most) {
  std::string line;
  while (line.size() < most && Has(in, line.size() + 1)) {
    unsigned char byte = Peek(in, line.size());
    line += static_cast<char>(byte);
    if (byte == LineFeed || byte == EndOfFileMark) break;
  }
  return line;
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
