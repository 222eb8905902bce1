// Reading a text file through a 128-byte buffer: the operations that define what a
// line, a number and the end of the file are. Failures only record the I/O code.
#pragma once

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
  unsigned char Buffer[TextInputBufferSize];
};

// Byte 26 (Ctrl-Z) ends the file wherever it stands; it is never consumed.
inline constexpr unsigned char EndOfFileMark = 26;

void OpenTextInput(TextInput& in, const char* name);

// The rest of the current line, without its line end, which stays unread.
void ReadLineText(TextInput& in, Text& line);

// Consumes bytes up to and including the next line feed.
void SkipToNextLine(TextInput& in);

// Passes over bytes 0 to 32 across lines, then reads one number; 0 at the end of the file.
std::int32_t ReadInteger(TextInput& in);

bool AtEndOfFile(TextInput& in);

void CloseTextInput(TextInput& in);
