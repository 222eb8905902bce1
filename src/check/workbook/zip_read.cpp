// One zip entry's bytes, stored or inflated by zlib, in pieces of 64 KiB: the size
// that the directory gives is a bound checked before the first byte (against the
// part's limit, the ratio to the compressed size and the read's budget) and must be
// met exactly, and the check sum must agree.

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <string>

#include "check/workbook/zip.h"

namespace check::workbook {
namespace {

constexpr std::size_t PieceSize = 64 * 1024;

WorkbookError Fault(ErrorKind kind, const ZipEntry& entry, std::uint64_t offset) {
  WorkbookError error;
  error.Kind = kind;
  error.Part = entry.Name;
  error.Offset = offset;
  return error;
}

// What the directory says of the entry, before anything of it is read.
WorkbookError CheckDeclared(const ZipEntry& e, const Limits& limits, std::uint64_t budget) {
  if (e.Flags & 0x41) return Fault(ErrorKind::ZipEncrypted, e, e.HeaderOffset);
  if (e.Method != 0 && e.Method != 8) return Fault(ErrorKind::ZipMethod, e, e.HeaderOffset);
  if (e.Size > limits.MaxPartBytes || e.Size > budget)
    return Fault(ErrorKind::ZipTooLarge, e, e.HeaderOffset);
  if (limits.MaxRatio > 0 && e.Size > limits.RatioGrace &&
      e.Size / limits.MaxRatio > e.CompressedSize)
    return Fault(ErrorKind::ZipRatio, e, e.HeaderOffset);
  return {};
}

struct Inflater {
  z_stream Stream{};
  bool Open = false;
  ~Inflater() {
    if (Open) inflateEnd(&Stream);
  }
};

// Inflates the raw deflate data; the piece sink gets the bytes as they come.
WorkbookError Inflate(std::string_view data, const ZipEntry& e,
                      const std::function<bool(const char*, std::size_t)>& piece) {
  Inflater z;
  if (inflateInit2(&z.Stream, -MAX_WBITS) != Z_OK) return Fault(ErrorKind::ZipData, e, 0);
  z.Open = true;
  std::string out(PieceSize, '\0');
  std::size_t fed = 0;
  std::uint64_t made = 0;
  for (;;) {
    if (z.Stream.avail_in == 0 && fed < data.size()) {
      std::size_t take = std::min<std::size_t>(data.size() - fed, UINT_MAX / 2);
      z.Stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + fed));
      z.Stream.avail_in = static_cast<uInt>(take);
      fed += take;
    }
    z.Stream.next_out = reinterpret_cast<Bytef*>(out.data());
    z.Stream.avail_out = static_cast<uInt>(out.size());
    int status = inflate(&z.Stream, Z_NO_FLUSH);
    std::size_t count = out.size() - z.Stream.avail_out;
    made += count;
    if (made > e.Size) return Fault(ErrorKind::ZipData, e, e.Size);  // more than it said
    if (count > 0 && !piece(out.data(), count)) return {};
    if (status == Z_STREAM_END) break;
    if (status != Z_OK) return Fault(ErrorKind::ZipData, e, made);
  }
  if (made != e.Size) return Fault(ErrorKind::ZipData, e, made);
  return {};
}

}  // namespace

WorkbookError ReadEntry(const ZipArchive& archive, const ZipEntry& entry, const Limits& limits,
                        std::uint64_t& budget, const ZipSink& sink) {
  if (WorkbookError e = CheckDeclared(entry, limits, budget); e.Kind != ErrorKind::None) return e;
  budget -= entry.Size;
  std::string_view data = archive.Bytes.substr(entry.DataOffset, entry.CompressedSize);
  uLong crc = crc32(0L, Z_NULL, 0);
  bool stopped = false;
  auto piece = [&](const char* bytes, std::size_t count) {
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes), static_cast<uInt>(count));
    stopped = !sink(std::string_view(bytes, count));
    return !stopped;
  };
  if (entry.Method == 0) {
    for (std::size_t at = 0; at < data.size() && !stopped; at += PieceSize)
      piece(data.data() + at, std::min(PieceSize, data.size() - at));
  } else if (WorkbookError e = Inflate(data, entry, piece); e.Kind != ErrorKind::None) {
    return e;
  }
  if (!stopped && crc != entry.Crc) return Fault(ErrorKind::ZipData, entry, entry.Size);
  return {};
}

}  // namespace check::workbook
