// The text-input operations. Bytes are taken in order from the buffer, which is
// refilled one block of up to 128 bytes at a time; the file is never read twice.

#include "roster/text_input.h"

#include <cstring>

#include "roster/integer_syntax.h"
#include "roster/word_scan.h"
#include "support/io_code.h"
#include "support/io_messages.h"

namespace {

constexpr int End = -1;
constexpr std::uint32_t MaxTokenLength = 32;

// An input with nothing read yet.
void StartInput(TextInput& in, InputState state) {
  in.State = state;
  in.Ended = false;
  in.Position = 0;
  SetBufferEnd(in, 0);
}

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
  SetBufferEnd(in, error != 0 ? 0 : got);
  in.Ended = in.Count == 0;
  return !in.Ended;
}

// Whether a byte is waiting in the buffer, fetching the next block when it is used
// up; false at the physical end. The loops below scan the buffer through this.
bool HasByte(TextInput& in) { return in.Position < in.Count || Fetch(in); }

// The next byte without taking it, or End: the physical end or byte 26.
int PeekByte(TextInput& in) {
  if (!HasByte(in)) return End;
  unsigned char byte = in.Buffer[in.Position];
  return byte == EndOfFileMark ? End : byte;
}

// The first byte below 27 from at on, or end when there is none. The bytes above
// 26 make up nearly all of a line and are passed over a word at a time; the scan
// sentinel behind the valid bytes ends the search without a count of the bytes left.
const unsigned char* FindControlByte(const unsigned char* at, const unsigned char* end) {
  static_assert(ScanSentinel <= EndOfFileMark, "the scan ends at the scan sentinel");
  for (;; at += ScanWordBytes) {
    if (ScanWord below = BytesBelow(LoadScanWord(at), EndOfFileMark + 1)) {
      const unsigned char* found = at + FirstFlagged(below);
      return found < end ? found : end;  // one behind the valid bytes is none
    }
  }
}

// The first byte from at on that ends or breaks a line: a line feed, a carriage
// return or byte 26; end when there is none.
const unsigned char* FindLineByte(const unsigned char* at, const unsigned char* end) {
  for (;; ++at) {
    at = FindControlByte(at, end);
    if (at == end || *at == LineFeed || *at == CarriageReturn || *at == EndOfFileMark) return at;
    // Any other control byte is an ordinary part of the line.
  }
}

// Appends a run of the buffer's bytes to a line. A line's first run makes its first
// block, which a run always fits, and is copied as a whole buffer's length: one
// fixed-size move instead of a measured one. The bytes past the run are no part of
// the text.
void AppendRun(Text& line, const unsigned char* run, std::size_t count) {
  static_assert(FirstTextCapacity >= TextInputBufferSize, "a run fits a first block");
  if (line.Capacity != 0) return AppendText(line, reinterpret_cast<const char*>(run), count);
  ReserveText(line, FirstTextCapacity);
  std::memcpy(line.Bytes, run, TextInputBufferSize);
  line.Length = count;
}

// Blanks are the bytes 0 to 32; byte 26 among them is the end of the file.
bool IsBlank(unsigned char byte) { return EndsToken(byte) && byte != EndOfFileMark; }

// Passes over blanks, across lines; false when the end of the file comes first.
bool SkipBlanks(TextInput& in) {
  while (HasByte(in)) {
    const unsigned char* at = in.Buffer + in.Position;
    const unsigned char* end = in.Buffer + in.Count;
    while (at != end && IsBlank(*at)) ++at;
    in.Position = static_cast<std::uint32_t>(at - in.Buffer);
    if (at != end) return *at != EndOfFileMark;
  }
  return false;
}

// Takes a whole token, as many bytes as it has up to 32, and parses it; records 106
// when it is no number.
std::int32_t ReadToken(TextInput& in) {
  // The token ends before a byte of 0 to 32 (byte 26 among them), at the end, or
  // after its 32nd byte.
  unsigned char token[MaxTokenLength];
  std::uint32_t length = 0;
  while (length < MaxTokenLength && HasByte(in) && !EndsToken(in.Buffer[in.Position]))
    token[length++] = in.Buffer[in.Position++];
  std::int32_t value = 0;
  if (!ParseInteger(token, length, &value)) RecordIoCode(IoCodeBadNumber);
  return value;
}

}  // namespace

void OpenTextInput(TextInput& in, const char* name) {
  int error = platform::OpenForReading(name, &in.File);
  if (error != 0) {
    RecordIoCode(error);
    return;
  }
  StartInput(in, InputState::Open);
}

void BindStandardInputOnFirstUse(TextInput& in) { StartInput(in, InputState::Unbound); }

void ReadLineText(TextInput& in, Text& line) {
  while (HasByte(in)) {
    // The run of ordinary bytes in the buffer goes into the text at once.
    const unsigned char* start = in.Buffer + in.Position;
    const unsigned char* end = in.Buffer + in.Count;
    const unsigned char* at = FindLineByte(start, end);
    in.Position = static_cast<std::uint32_t>(at - in.Buffer);
    if (at != start) AppendRun(line, start, static_cast<std::size_t>(at - start));
    if (at == end) continue;
    if (*at != CarriageReturn) return;  // a line feed or byte 26, left unread
    // A CR before LF ends the line; any other CR is dropped. Taking it here
    // instead of leaving it unread changes nothing: every operation passes over it.
    ++in.Position;
    if (PeekByte(in) == LineFeed) return;
  }
}

void SkipToNextLineSlow(TextInput& in) {
  while (HasByte(in)) {
    unsigned char byte = in.Buffer[in.Position];
    if (byte == EndOfFileMark) return;
    ++in.Position;
    if (byte == LineFeed) return;
  }
}

bool AtEndOfFileSlow(TextInput& in) { return PeekByte(in) == End; }

void CloseTextInput(TextInput& in) {
  in.State = InputState::Closed;
  int error = platform::CloseFile(in.File);
  if (error != 0) RecordIoCode(error);
}

std::int32_t ReadIntegerSlow(TextInput& in) {
  if (!SkipBlanks(in)) return 0;
  return ReadToken(in);
}
