// Reading a text file through a 128-byte buffer: the operations that define what a
// line, a number and the end of the file are. Failures only record the I/O code.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"
#include "roster/text.h"

inline constexpr std::uint32_t TextInputBufferSize = 128;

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
  // The valid bytes. The bytes behind them are never looked at; they are there so
  // that a run of up to a whole buffer's length, copied from any valid position in
  // one fixed-size move, stays inside the record. Aligned to a block's size, so
  // that the system copies each block into whole cache lines, within one page.
  alignas(TextInputBufferSize) unsigned char Buffer[2 * TextInputBufferSize] = {};
};

// Byte 26 (Ctrl-Z) ends the file wherever it stands; it is never consumed.
inline constexpr unsigned char EndOfFileMark = 26;
inline constexpr unsigned char LineFeed = 10;
inline constexpr unsigned char CarriageReturn = 13;

void OpenTextInput(TextInput& in, const char* name);

// Makes in standard input, bound to the standard input handle at its first use.
void BindStandardInputOnFirstUse(TextInput& in);

// The rest of the current line, without its line end, which stays unread.
void ReadLineText(TextInput& in, Text& line);

// Consumes bytes up to and including the next line feed.
void SkipToNextLine(TextInput& in);

// Passes over bytes 0 to 32 across lines, then reads one number; 0 at the end of the file.
std::int32_t ReadInteger(TextInput& in);

// True when no byte remains or the next byte is 26; consumes nothing.
bool AtEndOfFile(TextInput& in);

void CloseTextInput(TextInput& in);
