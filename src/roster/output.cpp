// The standard output stream: binding, appending into the 128-byte buffer, and
// the one write-out that serves a full buffer, end line and the end of the run.

#include "roster/output.h"

#include <cstring>

#include "roster/unrolled.h"
#include "support/io_code.h"
#include "support/io_messages.h"
#include "support/number_text.h"

OutputStream StandardOutputStream;

namespace {

// While binding fails the stream stays unbound, and the next use tries again.
bool Bind(OutputStream& out) {
  if (IsBound(out)) return true;
  platform::Handle handle = platform::StandardHandle(platform::StdStream::Output);
  if (handle != platform::InvalidHandle) {
    platform::FileKind kind = platform::KindOfFile(handle);
    if (kind != platform::FileKind::Unknown) {
      out.Handle = handle;
      out.WriteOutAtEndLine = kind == platform::FileKind::Character;
      out.Count = 0;
      out.Capacity = OutputBufferSize;
      return true;
    }
    platform::CloseFile(handle);
  }
  RecordIoCode(IoCodeNoStandardOutput);
  return false;
}

// A failed write loses the buffer's bytes all the same.
bool WriteBuffer(OutputStream& out) {
  int error = platform::WriteAll(out.Handle, out.Buffer, out.Count);
  out.Count = 0;
  if (error != 0) RecordIoCode(error);
  return error == 0;
}

}  // namespace

// Each time the bytes fill the buffer it goes out whole; when that write fails,
// the rest of the append is dropped.
void AppendBytesSlow(OutputStream& out, const char* bytes, std::size_t count) {
  if (!Bind(out)) return;
  for (std::size_t room = OutputBufferSize - out.Count; count >= room;
       room = OutputBufferSize - out.Count) {
    std::memcpy(out.Buffer + out.Count, bytes, room);
    out.Count = OutputBufferSize;
    if (!WriteBuffer(out)) return;
    bytes += room;
    count -= room;
  }
  std::memcpy(out.Buffer + out.Count, bytes, count);
  out.Count += static_cast<std::uint32_t>(count);
}

// A full buffer goes out, and the rest of the append, fewer than InPlaceAppendMost
// bytes, moves to the front by one fixed-size copy of the whole room behind the
// buffer.
void CountAppendedSlow(OutputStream& out, std::size_t count) {
  if (!IsBound(out)) {
    // The append is at the front of the buffer; binding empties the buffer.
    bool bound = Bind(out);
    out.Count = bound ? static_cast<std::uint32_t>(count) : 0;
    return;  // an append alone never fills the buffer
  }
  std::uint32_t rest = out.Count - OutputBufferSize;
  out.Count = OutputBufferSize;
  if (!WriteBuffer(out)) return;
  CopyFixed<InPlaceAppendMost>(out.Buffer, out.Buffer + OutputBufferSize);
  out.Count = rest;
}

namespace {

// Counts in the appends first to count of a run composed from composed on, each
// moved to right behind the bytes kept so far and counted in alone. The bytes kept
// always lie in front of the next append as composed: a write-out and a dropped
// append only ever take bytes away in front of it.
void CountEachAppended(OutputStream& out, const char* composed, const std::uint8_t* ends,
                       std::size_t first, std::size_t count) {
  for (std::size_t i = first, start = first == 0 ? 0 : ends[first - 1]; i < count;
       start = ends[i++]) {
    char* room = AppendRoom(out);
    std::size_t length = ends[i] - start;
    if (room != composed + start) std::memmove(room, composed + start, length);
    CountAppended(out, length);
  }
}

}  // namespace

// Most such runs fill a bound stream's buffer once and its write succeeds: then the
// rest, shorter than the buffer, moves to the front by one fixed-size copy of a
// buffer's length. When that write fails, the rest of the append that filled the
// buffer is dropped and the appends after it go on from there; a run that binds the
// stream or fills the buffer twice goes append by append from the start.
void CountAppendsSlow(OutputStream& out, const std::uint8_t* ends, std::size_t count) {
  const char* composed = AppendRoom(out);
  std::uint32_t before = out.Count, total = ends[count - 1];
  std::size_t first = 0;
  if (IsBound(out) && before + total < 2 * OutputBufferSize) {
    out.Count = OutputBufferSize;
    if (WriteBuffer(out)) {
      static_assert(InPlaceRunMost >= OutputBufferSize, "a buffer's length lies behind the buffer");
      CopyFixed<OutputBufferSize>(out.Buffer, out.Buffer + OutputBufferSize);
      out.Count = before + total - OutputBufferSize;
      return;
    }
    while (before + ends[first] < OutputBufferSize) ++first;
    ++first;
  }
  CountEachAppended(out, composed, ends, first, count);
}

void WriteOut(OutputStream& out) {
  if (IsBound(out) && out.Count > 0) WriteBuffer(out);
}
