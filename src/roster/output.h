// The standard output stream: one buffered text stream on the standard output
// handle, bound on first use. Its operations never raise; a failure records the I/O code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/platform.h"
#include "support/number_text.h"

inline constexpr std::uint32_t OutputBufferSize = 128;
// The longest piece that is composed in place (see PieceRoom).
inline constexpr std::uint32_t OutputPieceMost = 64;

struct OutputStream {
  bool WriteOutAtEndLine = false;  // the flush rule: true on a character device
  platform::Handle Handle = platform::InvalidHandle;
  std::uint32_t Count = 0;  // bytes in the buffer, the first OutputBufferSize of Buffer
  // OutputBufferSize once bound, 0 before: an unbound stream has no room, so every
  // append goes by the out-of-line path, which binds, and no inline path tests binding.
  std::uint32_t Capacity = 0;
  // The buffer, and behind it room for a piece composed in place to run on past a
  // full buffer until that has gone out. Aligned to its size, so that the system
  // copies each write out of whole cache lines, within one page.
  alignas(OutputBufferSize) char Buffer[OutputBufferSize + OutputPieceMost];
};

inline bool IsBound(const OutputStream& out) { return out.Capacity != 0; }

// The one stream on standard output, for the whole run.
extern OutputStream StandardOutputStream;
inline OutputStream& StandardOutput() { return StandardOutputStream; }

// The appends that the inline part of AppendBytes leaves: those that bind the
// stream or fill the buffer.
void AppendBytesFillingBuffer(OutputStream& out, const char* bytes, std::size_t count);

// Writes out what the buffer holds, if anything, with one write.
void WriteOut(OutputStream& out);

// Settles a piece composed in place that has filled the buffer, or that was
// composed while the stream was unbound; see CountPiece.
void SettlePiece(OutputStream& out, std::size_t count);

// Where a piece of at most OutputPieceMost bytes is composed in place: right behind
// the bytes in the buffer, running on past its end if need be; at the front of the
// buffer while the stream is unbound.
inline char* PieceRoom(OutputStream& out) { return out.Buffer + out.Count; }

// Counts in the count bytes composed at PieceRoom, as one append: when they fill
// the buffer, its 128 bytes go out at once and the rest of the piece follows them;
// when that write fails, the rest of the piece is dropped. On an unbound stream
// the piece binds it first, and is dropped when that fails.
inline void CountPiece(OutputStream& out, std::size_t count) {
  out.Count += static_cast<std::uint32_t>(count);
  if (out.Count >= out.Capacity) SettlePiece(out, count);
}

// Room for count bytes straight in the buffer, when they leave the buffer short of
// full, so that no write-out falls due: the bytes are counted in at once and the
// caller puts them there. Otherwise (also while the stream is unbound) nullptr, and
// the caller appends them the ordinary way, which binds or writes out as needed.
inline char* ClaimBufferRoom(OutputStream& out, std::size_t count) {
  if (__builtin_expect(count < out.Capacity - out.Count, 1)) {
    char* room = out.Buffer + out.Count;
    out.Count += static_cast<std::uint32_t>(count);
    return room;
  }
  return nullptr;
}

// A full buffer is written out at once, whatever the flush rule. Most appends
// fit in the buffer and only copy.
inline void AppendBytes(OutputStream& out, const char* bytes, std::size_t count) {
  if (char* room = ClaimBufferRoom(out, count)) {
    std::memcpy(room, bytes, count);
    return;
  }
  AppendBytesFillingBuffer(out, bytes, count);
}

// AppendBytes for a run of exactly Count bytes, such as a label: one fixed-size
// move, as a piece.
template <std::size_t Count>
inline void AppendFixedBytes(OutputStream& out, const char* bytes) {
  static_assert(Count <= OutputPieceMost);
  std::memcpy(PieceRoom(out), bytes, Count);
  CountPiece(out, Count);
}

// AppendNumber for an unsigned 8-bit value: its digits from the table, as a piece.
inline void AppendByteNumber(OutputStream& out, std::uint8_t value) {
  const ByteDecimal& number = ByteDecimals[value];
  // All three digit bytes, one fixed-size move; only Length of them are counted in.
  std::memcpy(PieceRoom(out), number.Digits, sizeof number.Digits);
  CountPiece(out, number.Length);
}

void AppendNumber(OutputStream& out, std::int64_t value);

// Appends CR LF, then writes the buffer out when the stream is on a character
// device (only a bound stream can be).
inline void EndLine(OutputStream& out) {
  AppendFixedBytes<2>(out, "\r\n");
  if (out.WriteOutAtEndLine && out.Count > 0) WriteOut(out);
}
