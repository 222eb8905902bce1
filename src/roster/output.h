// The standard output stream: one buffered text stream on the standard output
// handle, bound on first use. Its operations never raise; a failure records the I/O code.
//
// An append is the unit in which bytes enter the stream. Whenever the buffer
// becomes full, also exactly, its 128 bytes go out at once by one write, and the
// append goes on in the emptied buffer. When that write fails, the buffer's bytes
// are lost and the rest of the current append is dropped; the next append starts
// afresh in the empty buffer. So how a printer splits its lines into appends decides
// what is left after a failed write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/platform.h"
#include "support/number_text.h"

inline constexpr std::uint32_t OutputBufferSize = 128;
// The longest append that is composed in place (see AppendRoom).
inline constexpr std::uint32_t InPlaceAppendMost = 64;
// The longest run of appends composed in place one behind another (see CountAppendsIn).
inline constexpr std::uint32_t InPlaceRunMost = 160;
static_assert(InPlaceRunMost >= InPlaceAppendMost && InPlaceRunMost < 256);

struct OutputStream {
  bool WriteOutAtEndLine = false;  // the flush rule: true on a character device
  platform::Handle Handle = platform::InvalidHandle;
  std::uint32_t Count = 0;  // bytes in the buffer, the first OutputBufferSize of Buffer
  // OutputBufferSize once bound, 0 before: an unbound stream has no room, so every
  // append goes by the out-of-line path, which binds, and no inline path tests binding.
  std::uint32_t Capacity = 0;
  // The buffer, and behind it room for an append or a run of appends composed in
  // place to run on past a full buffer until that has gone out. Aligned to its
  // size, so that the system copies each write out of whole cache lines, within one page.
  alignas(OutputBufferSize) char Buffer[OutputBufferSize + InPlaceRunMost];
};

inline bool IsBound(const OutputStream& out) { return out.Capacity != 0; }

// The one stream on standard output, for the whole run.
extern OutputStream StandardOutputStream;
inline OutputStream& StandardOutput() { return StandardOutputStream; }

// Writes out what the buffer holds, if anything, with one write.
void WriteOut(OutputStream& out);

// The one way to write in place. An append of at most InPlaceAppendMost bytes is
// composed at AppendRoom, right behind the bytes in the buffer (running on past its
// end if need be; at the front of the buffer while the stream is unbound), and then
// counted in by CountAppended, which writes out a buffer that it fills and binds an
// unbound stream (dropping the append when that fails).
inline char* AppendRoom(OutputStream& out) { return out.Buffer + out.Count; }

// What CountAppended leaves: the appends that fill the buffer or bind the stream.
void CountAppendedSlow(OutputStream& out, std::size_t count);

inline void CountAppended(OutputStream& out, std::size_t count) {
  out.Count += static_cast<std::uint32_t>(count);
  if (out.Count >= out.Capacity) CountAppendedSlow(out, count);
}

// What CountAppendsIn leaves: runs in which an append fills the buffer or binds
// the stream. Each append is moved to right behind the bytes kept so far and
// counted in alone, as if it had been composed there.
void CountAppendsSlow(OutputStream& out, const std::uint8_t* ends, std::size_t count);

// Counts in a run of appends composed in place one behind another from AppendRoom,
// at most InPlaceRunMost bytes in all, the i-th ending ends[i] bytes behind it:
// exactly as counting in each in turn would, with one test for the whole run while
// none of them fills the buffer.
template <std::size_t Count>
inline void CountAppendsIn(OutputStream& out, const std::uint8_t (&ends)[Count]) {
  std::uint32_t total = ends[Count - 1];
  if (out.Count + total < out.Capacity) {
    out.Count += total;
    return;
  }
  CountAppendsSlow(out, ends, Count);
}

// What AppendBytes leaves: appends too long to compose in place.
void AppendBytesSlow(OutputStream& out, const char* bytes, std::size_t count);

inline void AppendBytes(OutputStream& out, const char* bytes, std::size_t count) {
  if (count > InPlaceAppendMost) return AppendBytesSlow(out, bytes, count);
  std::memcpy(AppendRoom(out), bytes, count);
  CountAppended(out, count);
}

// The digits of value, composed in place as one append.
inline void AppendNumber(OutputStream& out, std::int64_t value) {
  static_assert(DecimalMost <= InPlaceAppendMost);
  CountAppended(out, FormatDecimal(value, AppendRoom(out)));
}

// What end line does after its CR LF: writes the buffer out when the stream is on
// a character device (only a bound stream can be).
inline void FinishEndLine(OutputStream& out) {
  if (out.WriteOutAtEndLine && out.Count > 0) WriteOut(out);
}

// Appends CR LF, then finishes the end line.
inline void EndLine(OutputStream& out) {
  AppendBytes(out, "\r\n", 2);
  FinishEndLine(out);
}
