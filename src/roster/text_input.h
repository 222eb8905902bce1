// Reading a text file through a 128-byte buffer: the operations that define what a
// line, a number and the end of the file are. Failures only record the I/O code.
// ReadInteger, SkipToNextLine and AtEndOfFile have a small inline part for the
// common case, where the buffer already holds all that they look at; everything
// else, and every rule in full, is in the out-of-line part they fall back on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"
#include "roster/text.h"

inline constexpr std::uint32_t TextInputBufferSize = 128;

// Byte 26 (Ctrl-Z) ends the file wherever it stands; it is never consumed.
inline constexpr unsigned char EndOfFileMark = 26;
inline constexpr unsigned char LineFeed = 10;
inline constexpr unsigned char CarriageReturn = 13;

// The value of a decimal digit; above 9 for every other byte.
constexpr unsigned DigitValue(unsigned char byte) { return byte - unsigned{'0'}; }

// A number's token ends in front of the bytes 0 to 32 (byte 26 among them).
constexpr bool EndsToken(unsigned char byte) { return byte <= ' '; }

// The two sentinels kept behind the valid bytes of the buffer (see SetBufferEnd).
// The first is no digit, blank, token end or line end, so that the inline parts of
// ReadInteger and SkipToNextLine stop at it without counting bytes. The second is a control byte,
// so that the line scan's search for control bytes always ends at it.
inline constexpr unsigned char BufferSentinel = 0xFF;
inline constexpr unsigned char ScanSentinel = 0;
static_assert(DigitValue(BufferSentinel) > 9 && !EndsToken(BufferSentinel),
              "the inline parts of ReadInteger and SkipToNextLine stop at the buffer sentinel");

enum class InputState : std::uint8_t {
  Closed,
  Open,
  Unbound,  // standard input before its first use
};

struct TextInput {
  platform::Handle File = platform::InvalidHandle;
  InputState State = InputState::Closed;
  bool Ended = false;          // a fetch found the physical end or failed: nothing more comes
  std::uint32_t Count = 0;     // valid bytes in Buffer
  std::uint32_t Position = 0;  // the next byte to take
  // The valid bytes, then the two sentinels. The bytes behind those are never
  // looked at; they are there so that a run of up to a whole buffer's length, copied
  // from any valid position in one fixed-size move, and the word a scan reads at once
  // stay inside the record. Aligned to a block's size, so that the system copies
  // each block into whole cache lines, within one page.
  alignas(TextInputBufferSize) unsigned char Buffer[2 * TextInputBufferSize] = {};
};

// Sets the number of valid bytes and puts the two sentinels behind them. Every
// operation below relies on them from the moment an input is opened or bound.
inline void SetBufferEnd(TextInput& in, std::uint32_t count) {
  in.Count = count;
  in.Buffer[count] = BufferSentinel;
  in.Buffer[count + 1] = ScanSentinel;
}

void OpenTextInput(TextInput& in, const char* name);

// Makes in standard input, bound to the standard input handle at its first use.
void BindStandardInputOnFirstUse(TextInput& in);

// The rest of the current line, without its line end, which stays unread.
void ReadLineText(TextInput& in, Text& line);

// How many bytes of a line's block, from its start, ReadLineText has written: the
// whole of a first block, into which a line's first run is copied as a whole
// buffer's length (see AppendRun), and of a longer block only the line's own. A
// search may read that far past the line's end and find no byte never written.
inline std::size_t WrittenLineBytes(const Text& line) {
  static_assert(2 * FirstTextCapacity > FirstTextCapacity, "a longer block is never a first one");
  return line.Capacity == FirstTextCapacity ? FirstTextCapacity : line.Length;
}

// The out-of-line parts of the operations below: the whole rule, from any position.
void SkipToNextLineSlow(TextInput& in);
bool AtEndOfFileSlow(TextInput& in);

// Consumes bytes up to and including the next line feed. After a number or a
// name the line feed is nearly always the next byte, or the one after a CR.
inline void SkipToNextLine(TextInput& in) {
  std::uint32_t lineEnd = in.Position;
  if (in.Buffer[lineEnd] == CarriageReturn) ++lineEnd;
  if (in.Buffer[lineEnd] == LineFeed) {
    in.Position = lineEnd + 1;
    return;
  }
  SkipToNextLineSlow(in);
}

// The out-of-line part of ReadInteger: the whole rule, from any position.
std::int32_t ReadIntegerSlow(TextInput& in);

// Passes over bytes 0 to 32 across lines, then reads one number; 0 at the end of the file.
// Most numbers of a roster are one or two plain digits after at most one space,
// with the byte that ends them in the buffer too; such a number is read in place,
// and the buffer sentinel stops the look at the bytes where the valid ones end.
inline std::int32_t ReadInteger(TextInput& in) {
  std::uint32_t at = in.Position;
  if (in.Buffer[at] == ' ') ++at;
  unsigned first = DigitValue(in.Buffer[at]);
  if (first <= 9) {
    if (EndsToken(in.Buffer[at + 1])) {
      in.Position = at + 1;
      return static_cast<std::int32_t>(first);
    }
    unsigned second = DigitValue(in.Buffer[at + 1]);
    if (second <= 9 && EndsToken(in.Buffer[at + 2])) {
      in.Position = at + 2;
      return static_cast<std::int32_t>(first * 10 + second);
    }
  }
  return ReadIntegerSlow(in);
}

// True when no byte remains or the next byte is 26; consumes nothing.
inline bool AtEndOfFile(TextInput& in) {
  if (in.Position < in.Count) return in.Buffer[in.Position] == EndOfFileMark;
  return AtEndOfFileSlow(in);
}

void CloseTextInput(TextInput& in);
