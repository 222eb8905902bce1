// The text-input operations. Bytes are taken in order from the buffer, which is
// refilled one block of up to 128 bytes at a time; the file is never read twice.

#include "roster/text_input.h"

#include "roster/integer_syntax.h"
#include "shell/failure.h"

namespace {

constexpr unsigned char LineFeed = 10;
constexpr unsigned char CarriageReturn = 13;
constexpr int End = -1;
constexpr std::uint32_t MaxTokenLength = 32;

// Standard input is bound on its first fetch.
bool BindStandardInput(TextInput& in) {
  in.File = platform::StandardHandle(platform::StdStream::Input);
  if (in.File == platform::InvalidHandle) {
    RecordIoCode(IoCodeNoStandardInput);
    return false;
  }
  in.State = InputState::Open;
  return true;
}

// Refills the buffer. A failed read records its code and, like the physical end
// and a broken pipe, leaves the input at its end for good.
bool Fetch(TextInput& in) {
  if (in.Ended || in.State == InputState::Closed) return false;
  if (in.State == InputState::Unbound && !BindStandardInput(in)) return false;
  std::uint32_t got = 0;
  int error = platform::ReadBlock(in.File, in.Buffer, TextInputBufferSize, &got);
  if (error != 0 && error != platform::ErrorBrokenPipe) RecordIoCode(error);
  in.Position = 0;
  in.Count = error != 0 ? 0 : got;
  in.Ended = in.Count == 0;
  return !in.Ended;
}

// The next byte without taking it, or End: the physical end or byte 26.
int PeekByte(TextInput& in) {
  if (in.Position == in.Count && !Fetch(in)) return End;
  unsigned char byte = in.Buffer[in.Position];
  return byte == EndOfFileMark ? End : byte;
}

bool IsOrdinaryLineByte(unsigned char byte) {
  return byte != LineFeed && byte != CarriageReturn && byte != EndOfFileMark;
}

}  // namespace

void OpenTextInput(TextInput& in, const char* name) {
  int error = platform::OpenForReading(name, &in.File);
  if (error != 0) {
    RecordIoCode(error);
    return;
  }
  in.State = InputState::Open;
  in.Ended = false;
  in.Count = in.Position = 0;
}

void ReadLineText(TextInput& in, Text& line) {
  for (;;) {
    int byte = PeekByte(in);
    if (byte == End || byte == LineFeed) return;
    if (byte == CarriageReturn) {
      // A CR before LF ends the line; any other CR is dropped. Taking it here
      // instead of leaving it unread changes nothing: every operation passes over it.
      ++in.Position;
      if (PeekByte(in) == LineFeed) return;
      continue;
    }
    // Append the whole run of ordinary bytes in the buffer at once.
    std::uint32_t start = in.Position;
    while (in.Position < in.Count && IsOrdinaryLineByte(in.Buffer[in.Position])) ++in.Position;
    AppendText(line, reinterpret_cast<const char*>(in.Buffer + start), in.Position - start);
  }
}

void SkipToNextLine(TextInput& in) {
  for (int byte; (byte = PeekByte(in)) != End;) {
    ++in.Position;
    if (byte == LineFeed) return;
  }
}

bool AtEndOfFile(TextInput& in) { return PeekByte(in) == End; }

void CloseTextInput(TextInput& in) {
  in.State = InputState::Closed;
  int error = platform::CloseFile(in.File);
  if (error != 0) RecordIoCode(error);
}

std::int32_t ReadInteger(TextInput& in) {
  int byte;
  while ((byte = PeekByte(in)) != End && byte <= ' ') ++in.Position;
  if (byte == End) return 0;

  // The token ends before a byte of 0 to 32, at the end, or after its 32nd byte.
  unsigned char token[MaxTokenLength];
  std::uint32_t length = 0;
  while (length < MaxTokenLength && (byte = PeekByte(in)) != End && byte > ' ') {
    token[length++] = static_cast<unsigned char>(byte);
    ++in.Position;
  }
  std::int32_t value = 0;
  if (!ParseInteger(token, length, &value)) RecordIoCode(IoCodeBadNumber);
  return value;
}
