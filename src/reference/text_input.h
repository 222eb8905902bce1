// The plain reading engine's input: the bytes of input.txt as a stream, the read
// position with its line and column, and the reading operations that define the
// file's format, each a few lines of byte-at-a-time code over std::string.
//
// Written to be obviously right rather than fast. It is the judge that the
// program's own reader is held against, and the engine of roster-check, which
// tells a person where in the file each rule applies: every operation says what it
// read and where. It keeps only the part of the file that it has not yet taken
// (one piece of PieceSize bytes) and what it hands back, so a caller holds at most
// one line of the file at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace reference {

inline constexpr unsigned char LineFeed = 10;
inline constexpr unsigned char CarriageReturn = 13;
inline constexpr unsigned char EndOfFileMark = 26;
inline constexpr unsigned char Space = 32;
inline constexpr std::size_t TokenMost = 32;

// A place in the file. Lines end with a line feed; columns count bytes.
struct Position {
  std::uint64_t Line = 1;    // from 1
  std::uint64_t Column = 1;  // from 1
  std::uint64_t Offset = 0;  // the bytes in front of it, from 0
};

// The position behind a byte that stands at where: a line feed begins the next line.
inline void Advance(Position& where, unsigned char byte) {
  ++where.Offset;
  if (byte == LineFeed) {
    ++where.Line;
    where.Column = 1;
  } else {
    ++where.Column;
  }
}

// Where the file's bytes come from. Read fills buffer with up to size bytes and
// returns how many; 0 means that no more come (the end, or a failure that the
// source keeps to itself).
struct ByteSource {
  std::size_t (*Read)(void* context, char* buffer, std::size_t size);
  void* Context;
};

inline constexpr std::size_t PieceSize = std::size_t{64} << 10;

struct Input {
  ByteSource Source{};
  std::string Piece{};  // fetched bytes; those from At on are not taken yet
  std::size_t At = 0;
  bool Drained = false;    // the source has given its last byte
  Position Where{};        // of the next byte
  bool BadNumber = false;  // a malformed number was read (I/O code 106)
};

// The bytes of a string as a source, for files held in memory.
struct StringSource {
  const std::string* Bytes;
  std::size_t Next = 0;
};
ByteSource SourceOf(StringSource& bytes);

// What the test after a reading step raises: the run ends with code 106.
struct BadNumberFailure {};

// A line as ReadLineText takes it.
struct LineRead {
  Position Start;
  std::string Text;  // without its line end; carriage returns that end nothing are left out
  std::vector<std::size_t> DroppedReturns;  // where in Text each of those stood
};

// What SkipToNextLine kept of the text it passed over: a finding quotes its first
// bytes, and the rest of a line that roster passes over is held nowhere.
inline constexpr std::size_t SkipTextKept = 64;

// What SkipToNextLine passed over besides bytes 0 to 32.
struct SkipRead {
  bool PassedText = false;
  Position TextStart;        // of the first byte above 32 passed over
  std::string Text;          // the first SkipTextKept bytes from there on
  std::uint64_t Length = 0;  // from there up to the last byte above 32 before the line feed
};

// One number as ReadInteger reads it.
struct NumberRead {
  Position Start;          // of its token; of the end of the file when Missing
  std::string Token;       // at most 32 bytes
  bool Missing = false;    // the file ended first: the number is 0
  bool Malformed = false;  // no number: I/O code 106
  bool Cut = false;        // a 33rd token byte follows, which begins the next token
  std::int32_t Value = 0;
  std::uint64_t LinesPassed = 0;  // line feeds passed over before the token
};

// True at the physical end (no byte remains) and in front of a byte 26.
bool AtEndOfFile(Input& in);
// True in front of a byte 26 only.
bool AtEndOfFileMark(Input& in);

// The line into line, whose storage is kept from one line to the next.
void ReadLineText(Input& in, LineRead& line);
SkipRead SkipToNextLine(Input& in);
// The number into number, whose storage is kept from one number to the next.
void ReadInteger(Input& in, NumberRead& number);
void TestIoCode(const Input& in);

// Up to most of the bytes ahead, as far as the next line feed or byte 26, which is
// the last one given, or the physical end; nothing is taken.
std::string PeekLine(Input& in, std::size_t most);

// Takes every byte that is left, an end-of-file mark and all behind it, and
// returns how many there were; the position stays where the roster ended.
std::uint64_t TakeTheRest(Input& in);

// The number syntax on a whole token; false when the token is malformed.
bool ParseInteger(std::string_view token, std::int32_t& value);

}  // namespace reference
