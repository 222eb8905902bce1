// Taking bytes, line text, the skip to the next line and the integer token: each
// rule of the format as a few lines over the file held whole in memory. Reading in
// 128-byte blocks changes none of these results, so the reference has no blocks.

#include "text_input.h"

namespace reference {

namespace {

constexpr unsigned char LineFeed = 10;
constexpr unsigned char CarriageReturn = 13;
constexpr unsigned char EndOfFileMark = 26;
constexpr unsigned char Space = 32;
constexpr std::size_t TokenMost = 32;

unsigned char Peek(const Input& in) { return static_cast<unsigned char>(in.Bytes[in.At]); }

// The physical end: no byte remains.
bool AtPhysicalEnd(const Input& in) { return in.At >= in.Bytes.size(); }

// A carriage return directly followed by a line feed is a line end.
bool AtCarriageReturnLineFeed(const Input& in) {
  return Peek(in) == CarriageReturn && in.At + 1 < in.Bytes.size() &&
         static_cast<unsigned char>(in.Bytes[in.At + 1]) == LineFeed;
}

// Bytes 0 to 32 separate numbers; byte 26 is no blank but the end of the file.
bool AtBlank(const Input& in) { return !AtEndOfFile(in) && Peek(in) <= Space; }

// Token bytes are 33 to 255.
bool AtTokenByte(const Input& in) { return !AtEndOfFile(in) && Peek(in) > Space; }

}  // namespace

// The file ends where no byte remains, or in front of a byte 26, wherever it stands.
bool AtEndOfFile(const Input& in) { return AtPhysicalEnd(in) || Peek(in) == EndOfFileMark; }

// The rest of the line: its line end, and a byte 26, stay unread; a carriage return
// that is no part of a line end is dropped.
std::string ReadLineText(Input& in) {
  std::string text;
  while (!AtEndOfFile(in) && Peek(in) != LineFeed && !AtCarriageReturnLineFeed(in)) {
    if (Peek(in) != CarriageReturn) text += in.Bytes[in.At];
    ++in.At;
  }
  return text;
}

// Up to and including the next line feed, never past the end of the file.
void SkipToNextLine(Input& in) {
  while (!AtEndOfFile(in)) {
    unsigned char byte = Peek(in);
    ++in.At;
    if (byte == LineFeed) return;
  }
}

// Blanks and line ends are passed over, then a token of at most 32 bytes is
// parsed whole. A number missing at the end of the file is 0.
std::int32_t ReadInteger(Input& in) {
  while (AtBlank(in)) ++in.At;
  if (AtEndOfFile(in)) return 0;
  std::string token;
  while (AtTokenByte(in) && token.size() < TokenMost) token += in.Bytes[in.At++];
  std::int32_t value = 0;
  if (!ParseInteger(token, value)) in.BadNumber = true;
  return value;
}

void TestIoCode(const Input& in) {
  if (in.BadNumber) throw BadNumberFailure{};
}

}  // namespace reference
