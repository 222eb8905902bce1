// The plain reading engine's input: the bytes of input.txt as a stream, the read
// position with its line and column, and the reading operations that define the
// file's format, each a few lines of byte-at-a-time code over std::string.
//
// Written to be obviously right rather than fast. It is the judge that the
// program's own reader is held against, and the engine of roster-check, which
// tells a person where in the file each rule applies: every operation says what it
// read and where, and what it passed over on the way. It keeps only the part of
// the file that it has not yet taken (a piece of PieceSize bytes, fetched when the
// last is taken) and what it hands back, so a caller holds at most one line of the
// file at a time.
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
  bool Drained = false;  // the source has given its last byte
  Position Where{};      // of the next byte
};

// The bytes of a string as a source, for files held in memory.
struct StringSource {
  const std::string* Bytes;
  std::size_t Next = 0;
};
ByteSource SourceOf(StringSource& bytes);

// A line as ReadLineText takes it.
struct LineRead {
  Position Start;
  std::string Text;  // without its line end; carriage returns that end nothing are left out
  std::vector<std::size_t> DroppedReturns;  // where in Text each of those stood
};

// What a step passed over on its way, as far as it is kept: the rest of a line, or
// the blanks and line ends in front of a number, may be of any length, and only
// their first PassedKept bytes are held.
inline constexpr std::size_t PassedKept = 4096;

struct Passed {
  Position Start;           // of the first byte passed over
  std::string Kept;         // the first PassedKept bytes passed over
  std::uint64_t Count = 0;  // all the bytes passed over
};

// What SkipToNextLine kept of the text it passed over: a finding quotes its first
// bytes, and the rest of a line that roster passes over is held nowhere.
inline constexpr std::size_t SkipTextKept = 64;

// What SkipToNextLine passed over: every byte, its line feed included, and what of
// it is above 32.
struct SkipRead {
  Passed Bytes;
  bool PassedText = false;
  Position TextStart;        // of the first byte above 32 passed over
  std::string Text;          // the first SkipTextKept bytes from there on
  std::uint64_t Length = 0;  // from there up to the last byte above 32 before the line feed
};

// One number as ReadInteger reads it.
struct NumberRead {
  Passed Blanks;           // the bytes 0 to 32 passed over in front of the token
  Position Start;          // of its token; of the end of the file when Missing
  std::string Token;       // at most 32 bytes
  bool Missing = false;    // the file ended first: the number is 0
  bool Malformed = false;  // no number: I/O code 106, which the test after it raises
  bool Cut = false;        // a 33rd token byte follows, which begins the next token
  std::int32_t Value = 0;
  std::uint64_t LinesPassed = 0;  // line feeds passed over before the token
};

// True at the physical end (no byte remains) and in front of a byte 26.
bool AtEndOfFile(Input& in);
// True in front of a byte 26 only.
bool AtEndOfFileMark(Input& in);

LineRead ReadLineText(Input& in);
SkipRead SkipToNextLine(Input& in);
NumberRead ReadInteger(Input& in);

// Up to most of the bytes that are not taken yet, as they stand in the file, a
// byte 26 and what is behind it included; nothing is taken.
std::string LookAhead(Input& in, std::size_t most);

// Takes every byte that is left, an end-of-file mark and all behind it, and
// returns how many there were; the position stays where the roster ended.
std::uint64_t TakeTheRest(Input& in);

// The number syntax on a whole token; false when the token is malformed.
bool ParseInteger(std::string_view token, std::int32_t& value);

}  // namespace reference
