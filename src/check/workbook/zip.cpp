// The central directory of a zip: found from the end, read with ZIP64 where the
// fields overflow, every entry checked against its local header, and the entries'
// bytes required to lie apart, so that no entry is read twice or from outside.

#include "check/workbook/zip.h"

#include <algorithm>

namespace check::workbook {
namespace {

// Turns the bytes of an archive into a list of entries whose data ranges have been checked,
// without inflating anything. OpenZip drives it: the end record, or its ZIP64 counterpart, gives a
// Directory, a cursor then walks the central records, and each record is compared with its local
// header before it joins the list. A last pass over the whole list looks for repeated names and
// shared bytes. The order matters, since each step indexes the bytes relying on bounds that the
// step before has established. ReadEntry later cuts out an entry's data by the DataOffset and
// CompressedSize settled here.
constexpr std::uint32_t EndSignature = 0x06054b50;
constexpr std::uint32_t Zip64EndSignature = 0x06064b50;
constexpr std::uint32_t Zip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t CentralSignature = 0x02014b50;
constexpr std::uint32_t LocalSignature = 0x04034b50;
constexpr std::size_t EndSize = 22, Zip64EndSize = 56, LocatorSize = 20;
constexpr std::size_t CentralSize = 46, LocalSize = 30;

// Reads count bytes, at most 8, as a little-endian number, from the last byte down: 0x34 0x12
// gives 0x1234. The indexing is unchecked, so the caller must already know that at + count lies
// within bytes.
std::uint64_t Le(std::string_view bytes, std::size_t at, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

// Success is a default WorkbookError, whose Kind the callers compare with None.
WorkbookError Fault(ErrorKind kind, std::uint64_t offset, std::string part = {}) {
  WorkbookError error;
  error.Kind = kind;
  error.Offset = offset;
  error.Part = std::move(part);
  return error;
}

// Where the central directory lies, and how many entries it says it holds.
struct Directory {
  std::uint64_t Offset = 0, Size = 0, Count = 0;
  std::uint64_t End = 0;  // where the records behind it start: nothing of an entry lies beyond
};

// The last end record whose comment fits in the file.
bool FindEnd(std::string_view bytes, std::size_t& at) {
  if (bytes.size() < EndSize) return false;
  // The comment's length is a 16-bit field, so the record starts at most 22 + 65535 bytes before
  // the end, and the search goes no further back.
  std::size_t lowest = bytes.size() > EndSize + 0xFFFF ? bytes.size() - EndSize - 0xFFFF : 0;
  // The decrement happens in the test, so with 100 bytes the first p is 78, the last place where
  // 22 bytes still fit.
  for (std::size_t p = bytes.size() - EndSize + 1; p-- > lowest;) {
    if (Le(bytes, p, 4) == EndSignature && p + EndSize + Le(bytes, p + 20, 2) <= bytes.size()) {
      at = p;
      return true;
    }
  }
  return false;
}

WorkbookError ReadZip64End(std::string_view bytes, std::size_t end, Directory& d) {
  // The locator is looked for directly in front of the end record, in the 20 bytes before it.
  if (end < LocatorSize || Le(bytes, end - LocatorSize, 4) != Zip64LocatorSignature)
    return Fault(ErrorKind::ZipDirectory, end);
  std::size_t locator = end - LocatorSize;
  std::uint64_t record = Le(bytes, locator + 8, 8);
  // That record is not behind the locator is tested before the subtraction, which would wrap
  // otherwise; the 56 bytes of room then cover every read from the record below.
  if (Le(bytes, locator + 4, 4) != 0 || Le(bytes, locator + 16, 4) > 1 || record > locator ||
      locator - record < Zip64EndSize || Le(bytes, record, 4) != Zip64EndSignature)
    return Fault(ErrorKind::ZipDirectory, locator);
  if (Le(bytes, record + 16, 4) != 0 || Le(bytes, record + 20, 4) != 0 ||
      Le(bytes, record + 24, 8) != Le(bytes, record + 32, 8))
    return Fault(ErrorKind::ZipDirectory, record);  // an archive over several disks
  d.Count = Le(bytes, record + 32, 8);
  d.Size = Le(bytes, record + 40, 8);
  d.Offset = Le(bytes, record + 48, 8);
  // Replaces the end record's position, so that the directory must finish before the ZIP64 record
  // too.
  d.End = record;
  return {};
}

WorkbookError FindDirectory(std::string_view bytes, Directory& d) {
  std::size_t end = 0;
  if (!FindEnd(bytes, end)) return Fault(ErrorKind::ZipTruncated, bytes.size());
  std::uint64_t disk = Le(bytes, end + 4, 2), startDisk = Le(bytes, end + 6, 2);
  std::uint64_t onDisk = Le(bytes, end + 8, 2);
  d.Count = Le(bytes, end + 10, 2);
  d.Size = Le(bytes, end + 12, 4);
  d.Offset = Le(bytes, end + 16, 4);
  d.End = end;
  // One field at its highest value is enough to send the reader to the ZIP64 record, which then
  // replaces all three, not just the one that overflowed.
  if (d.Count == 0xFFFF || d.Size == 0xFFFFFFFF || d.Offset == 0xFFFFFFFF) {
    if (WorkbookError e = ReadZip64End(bytes, end, d); e.Kind != ErrorKind::None) return e;
  } else if (disk != 0 || startDisk != 0 || onDisk != d.Count) {
    return Fault(ErrorKind::ZipDirectory, end);
  }
  // Offset is compared first so that End - Offset cannot wrap. A record takes at least 46 bytes,
  // so a directory of 460 bytes can claim no more than 10 entries.
  if (d.Offset > d.End || d.Size > d.End - d.Offset || d.Count > d.Size / CentralSize)
    return Fault(ErrorKind::ZipDirectory, end);
  return {};
}

// A name that would climb out of the folder it is unpacked into, or that no file
// system could hold.
bool NameMakesNoSense(std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos) return true;
  if (name[0] == '/' || name[0] == '\\') return true;
  if (name.size() >= 2 && name[1] == ':') return true;
  std::size_t start = 0;
  // Each part between slashes of either kind is compared whole: "a/../b" is refused, "a..b" is
  // not.
  while (start <= name.size()) {
    std::size_t stop = name.find_first_of("/\\", start);
    if (stop == std::string_view::npos) stop = name.size();
    if (name.substr(start, stop - start) == "..") return true;
    start = stop + 1;
  }
  return false;
}

// The ZIP64 extra field gives, in this order, each of the sizes and the offset that
// the header's own field could not hold.
bool ReadZip64Extra(std::string_view extra, ZipEntry& e) {
  for (std::size_t at = 0; at + 4 <= extra.size();) {
    std::uint64_t id = Le(extra, at, 2), length = Le(extra, at + 2, 2);
    if (at + 4 + length > extra.size()) return false;
    if (id == 1) {
      std::size_t field = at + 4, stop = at + 4 + length;
      // Only fields holding the marker 0xFFFFFFFF take a value. If Size and HeaderOffset hold it
      // but CompressedSize does not, the first 8 bytes go to Size and the next 8 to HeaderOffset.
      for (std::uint64_t* value : {&e.Size, &e.CompressedSize, &e.HeaderOffset}) {
        if (*value != 0xFFFFFFFF) continue;
        if (field + 8 > stop) return false;
        *value = Le(extra, field, 8);
        field += 8;
      }
      return true;
    }
    at += 4 + length;
  }
  // Without a ZIP64 block the header's own values must do, so a marker left in any of them is
  // refused.
  return e.Size != 0xFFFFFFFF && e.CompressedSize != 0xFFFFFFFF && e.HeaderOffset != 0xFFFFFFFF;
}

WorkbookError ReadCentral(std::string_view bytes, const Directory& d, std::uint64_t& at,
                          ZipEntry& e) {
  std::uint64_t stop = d.Offset + d.Size;
  // The cursor never passes stop, because it advances only by lengths checked here, so the
  // subtraction cannot wrap.
  if (stop - at < CentralSize || Le(bytes, at, 4) != CentralSignature)
    return Fault(ErrorKind::ZipDirectory, at);
  std::uint64_t nameLength = Le(bytes, at + 28, 2), extraLength = Le(bytes, at + 30, 2);
  std::uint64_t commentLength = Le(bytes, at + 32, 2);
  if (stop - at - CentralSize < nameLength + extraLength + commentLength)
    return Fault(ErrorKind::ZipDirectory, at);
  e.Flags = static_cast<std::uint16_t>(Le(bytes, at + 8, 2));
  e.Method = static_cast<std::uint16_t>(Le(bytes, at + 10, 2));
  e.Crc = static_cast<std::uint32_t>(Le(bytes, at + 16, 4));
  e.CompressedSize = Le(bytes, at + 20, 4);
  e.Size = Le(bytes, at + 24, 4);
  e.HeaderOffset = Le(bytes, at + 42, 4);
  e.Name.assign(bytes.substr(at + CentralSize, nameLength));
  // Has to follow the reads above, since it looks for markers in the fields they filled and
  // overwrites them.
  if (!ReadZip64Extra(bytes.substr(at + CentralSize + nameLength, extraLength), e))
    return Fault(ErrorKind::ZipDirectory, at);
  if (NameMakesNoSense(e.Name)) return Fault(ErrorKind::ZipName, at, e.Name);
  at += CentralSize + nameLength + extraLength + commentLength;
  return {};
}

// The local header must name the entry as the directory does, and its data must
// lie in front of the directory.
WorkbookError CheckLocal(std::string_view bytes, const Directory& d, ZipEntry& e) {
  std::uint64_t at = e.HeaderOffset;
  if (at > d.Offset || d.Offset - at < LocalSize || Le(bytes, at, 4) != LocalSignature)
    return Fault(ErrorKind::ZipEntry, at, e.Name);
  std::uint64_t nameLength = Le(bytes, at + 26, 2), extraLength = Le(bytes, at + 28, 2);
  std::uint64_t room = d.Offset - at - LocalSize;
  // The tests run left to right: once name and extra field are known to fit in room, the last
  // subtraction cannot wrap.
  if (nameLength + extraLength > room || bytes.substr(at + LocalSize, nameLength) != e.Name ||
      Le(bytes, at + 8, 2) != e.Method || room - nameLength - extraLength < e.CompressedSize)
    return Fault(ErrorKind::ZipEntry, at, e.Name);
  if (e.Method == 0 && e.CompressedSize != e.Size) return Fault(ErrorKind::ZipEntry, at, e.Name);
  // Uses the local header's own lengths, as its extra field may differ in size from the
  // directory's.
  e.DataOffset = at + LocalSize + nameLength + extraLength;
  return {};
}

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return lower(x) == lower(y);
  });
}

// Two entries of one name, or two that share bytes, as a zip bomb's entries do.
WorkbookError CheckApart(const std::vector<ZipEntry>& entries) {
  std::vector<const ZipEntry*> order;
  for (const ZipEntry& e : entries) order.push_back(&e);
  std::sort(order.begin(), order.end(),
            [](const ZipEntry* a, const ZipEntry* b) { return a->Name < b->Name; });
  for (std::size_t i = 1; i < order.size(); ++i)
    if (order[i]->Name == order[i - 1]->Name)
      return Fault(ErrorKind::ZipName, order[i]->HeaderOffset, order[i]->Name);
  // Once sorted by offset, comparing neighbours is enough: if each entry ends before the next
  // begins, no two can overlap. Two entries with the same header offset fail as well, because data
  // always starts behind its header. Sorting pointers leaves the entries themselves in directory
  // order.
  std::sort(order.begin(), order.end(),
            [](const ZipEntry* a, const ZipEntry* b) { return a->HeaderOffset < b->HeaderOffset; });
  for (std::size_t i = 1; i < order.size(); ++i)
    if (order[i - 1]->DataOffset + order[i - 1]->CompressedSize > order[i]->HeaderOffset)
      return Fault(ErrorKind::ZipOverlap, order[i]->HeaderOffset, order[i]->Name);
  return {};
}

}  // namespace

WorkbookError OpenZip(std::string_view bytes, const Limits& limits, ZipArchive& archive) {
  archive = ZipArchive{bytes, {}};
  Directory d;
  if (WorkbookError e = FindDirectory(bytes, d); e.Kind != ErrorKind::None) return e;
  // Checked before the reserve, so that the file's own count cannot decide how much memory is
  // taken.
  if (d.Count > limits.MaxEntries) return Fault(ErrorKind::ZipTooLarge, d.Offset);
  archive.Entries.reserve(d.Count);
  std::uint64_t at = d.Offset;
  for (std::uint64_t i = 0; i < d.Count; ++i) {
    ZipEntry entry;
    if (WorkbookError e = ReadCentral(bytes, d, at, entry); e.Kind != ErrorKind::None) return e;
    if (WorkbookError e = CheckLocal(bytes, d, entry); e.Kind != ErrorKind::None) return e;
    archive.Entries.push_back(std::move(entry));
  }
  return CheckApart(archive.Entries);
}

// An exact match anywhere wins over one that differs in case, hence two passes. The pointer leads
// into archive.Entries and lasts only while that vector is unchanged.
const ZipEntry* FindEntry(const ZipArchive& archive, std::string_view name) {
  for (const ZipEntry& e : archive.Entries)
    if (e.Name == name) return &e;
  for (const ZipEntry& e : archive.Entries)
    if (SameName(e.Name, name)) return &e;
  return nullptr;
}

}  // namespace check::workbook
