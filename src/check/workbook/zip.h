// A zip archive read in memory: its central directory, checked against the local
// headers, and an entry inflated in pieces. Stored and deflate entries, ZIP64, and a
// refusal of everything else that makes no sense; nothing is ever written to disk.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "check/workbook/model.h"

namespace check::workbook {

struct ZipEntry {
  std::string Name;
  std::uint16_t Flags = 0;
  std::uint16_t Method = 0;  // 0 stored, 8 deflate
  std::uint32_t Crc = 0;
  std::uint64_t CompressedSize = 0;
  std::uint64_t Size = 0;
  std::uint64_t HeaderOffset = 0;  // of the local header
  std::uint64_t DataOffset = 0;    // of the data behind it
};

struct ZipArchive {
  std::string_view Bytes;
  std::vector<ZipEntry> Entries;  // in the order of the central directory
};

// Reads and checks the directory of bytes, which must outlive the archive.
WorkbookError OpenZip(std::string_view bytes, const Limits& limits, ZipArchive& archive);

// The entry of that name (ASCII letters in either case, as Office documents name
// their parts), or null.
const ZipEntry* FindEntry(const ZipArchive& archive, std::string_view name);

// Gets the next piece of an entry's bytes; false stops the read.
using ZipSink = std::function<bool(std::string_view piece)>;

// Inflates the entry, handing its bytes to sink in pieces of at most 64 KiB, within
// the limits of one part and of budget, the inflated bytes that the whole read has
// left, which it lowers. A sink that stops the read is no error of the zip's.
WorkbookError ReadEntry(const ZipArchive& archive, const ZipEntry& entry, const Limits& limits,
                        std::uint64_t& budget, const ZipSink& sink);

}  // namespace check::workbook
