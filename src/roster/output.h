// The standard output stream: one buffered text stream on the standard output
// handle, bound on first use. Its operations never raise; a failure records the I/O code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/platform.h"

inline constexpr std::uint32_t OutputBufferSize = 128;

struct OutputStream {
  bool Bound = false;
  bool WriteOutAtEndLine = false;  // the flush rule: true on a character device
  platform::Handle Handle = platform::InvalidHandle;
  std::uint32_t Count = 0;  // bytes in Buffer
  char Buffer[OutputBufferSize];
};

// The one stream on standard output, for the whole run.
OutputStream& StandardOutput();

// The appends that the inline part of AppendBytes leaves: those that bind the
// stream or fill the buffer.
void AppendBytesFillingBuffer(OutputStream& out, const char* bytes, std::size_t count);

// A full buffer is written out at once, whatever the flush rule. Most appends
// fit in the buffer and only copy.
inline void AppendBytes(OutputStream& out, const char* bytes, std::size_t count) {
  if (out.Bound && count < OutputBufferSize - out.Count) {
    std::memcpy(out.Buffer + out.Count, bytes, count);
    out.Count += static_cast<std::uint32_t>(count);
    return;
  }
  AppendBytesFillingBuffer(out, bytes, count);
}

void AppendNumber(OutputStream& out, std::int64_t value);

// Appends CR LF, then writes the buffer out when the stream is on a character device.
void EndLine(OutputStream& out);

// Writes out what the buffer holds, if anything, with one write.
void WriteOut(OutputStream& out);
