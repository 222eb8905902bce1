// Zip archives made in memory for the workbook tests: entries stored or deflated (by
// zlib), optionally in ZIP64 form, with the places of every header, so that a test
// can make any field lie.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zip_maker {

struct Part {
  std::string Name;
  std::string Data;
  bool Deflate = true;
};

struct Made {
  std::string Bytes;
  std::vector<std::size_t> Local, Central;  // where each entry's headers start
  std::size_t End = 0;                      // the end of central directory record
};

inline void Put(std::string& out, std::uint64_t value, int count) {
  for (int i = 0; i < count; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

inline void Set(std::string& bytes, std::size_t at, std::uint64_t value, int count) {
  for (int i = 0; i < count; ++i)
    bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i) & 0xFF);
}

inline std::string Deflated(const std::string& data) {
  z_stream z{};
  deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// With zip64, every size and offset of the directory is in the ZIP64 extra field
// and the end records, the 32-bit fields all ones, as a writer that streams does.
inline Made Make(const std::vector<Part>& parts, bool zip64 = false) {
  Made made;
  std::string central;
  for (const Part& part : parts) {
    std::string data = part.Deflate ? Deflated(part.Data) : part.Data;
    std::uint32_t crc = static_cast<std::uint32_t>(crc32(
        0, reinterpret_cast<const Bytef*>(part.Data.data()), static_cast<uInt>(part.Data.size())));
    std::uint16_t method = part.Deflate ? 8 : 0;
    std::size_t offset = made.Bytes.size();
    made.Local.push_back(offset);
    std::string& out = made.Bytes;
    Put(out, 0x04034b50, 4), Put(out, 20, 2), Put(out, 0, 2), Put(out, method, 2);
    Put(out, 0, 4), Put(out, crc, 4), Put(out, data.size(), 4), Put(out, part.Data.size(), 4);
    Put(out, part.Name.size(), 2), Put(out, 0, 2);
    out += part.Name + data;
    made.Central.push_back(central.size());
    Put(central, 0x02014b50, 4), Put(central, 45, 2), Put(central, 45, 2), Put(central, 0, 2);
    Put(central, method, 2), Put(central, 0, 4), Put(central, crc, 4);
    std::string extra;
    if (zip64) {
      Put(extra, 1, 2), Put(extra, 24, 2), Put(extra, part.Data.size(), 8);
      Put(extra, data.size(), 8), Put(extra, offset, 8);
    }
    std::uint64_t ones = 0xFFFFFFFF;
    Put(central, zip64 ? ones : data.size(), 4), Put(central, zip64 ? ones : part.Data.size(), 4);
    Put(central, part.Name.size(), 2), Put(central, extra.size(), 2), Put(central, 0, 2);
    Put(central, 0, 2), Put(central, 0, 2), Put(central, 0, 4),
        Put(central, zip64 ? ones : offset, 4);
    central += part.Name + extra;
  }
  std::size_t start = made.Bytes.size();
  for (std::size_t& at : made.Central) at += start;
  made.Bytes += central;
  std::string& out = made.Bytes;
  if (zip64) {
    std::size_t record = out.size();
    Put(out, 0x06064b50, 4), Put(out, 44, 8), Put(out, 45, 2), Put(out, 45, 2), Put(out, 0, 4);
    Put(out, 0, 4), Put(out, parts.size(), 8), Put(out, parts.size(), 8);
    Put(out, central.size(), 8), Put(out, start, 8);
    Put(out, 0x07064b50, 4), Put(out, 0, 4), Put(out, record, 8), Put(out, 1, 4);
  }
  made.End = out.size();
  std::uint64_t count = zip64 ? 0xFFFF : parts.size();
  Put(out, 0x06054b50, 4), Put(out, 0, 2), Put(out, 0, 2), Put(out, count, 2), Put(out, count, 2);
  Put(out, zip64 ? 0xFFFFFFFF : central.size(), 4), Put(out, zip64 ? 0xFFFFFFFF : start, 4);
  Put(out, 0, 2);
  return made;
}

// An .xlsx of one sheet "Лист1" whose worksheet part is sheet, wrapped in <worksheet>
// unless it is a whole <x:worksheet>; without the shared strings part when strings is
// empty. As small as Excel would read.
inline std::string Xlsx(const std::string& sheet, const std::string& strings = "") {
  const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  const std::string pkg = "http://schemas.openxmlformats.org/package/2006/relationships";
  std::vector<Part> parts = {
      {"[Content_Types].xml", "<Types/>"},
      {"_rels/.rels", "<Relationships xmlns=\"" + pkg + "\"><Relationship Id=\"rId1\" Type=\"" +
                          rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml", "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel +
                              "\"><sheets><sheet name=\"Лист1\" sheetId=\"1\" r:id=\"rId1\"/>"
                              "</sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns=\"" + pkg + "\"><Relationship Id=\"rId1\" Type=\"" + rel +
           "/worksheet\" Target=\"worksheets/sheet1.xml\"/>" +
           (strings.empty() ? ""
                            : "<Relationship Id=\"rId2\" Type=\"" + rel +
                                  "/sharedStrings\" Target=\"/xl/sharedStrings.xml\"/>") +
           "</Relationships>"},
      {"xl/worksheets/sheet1.xml",
       sheet.rfind("<x:worksheet", 0) == 0
           ? sheet
           : "<worksheet xmlns=\"" + main + "\">" + sheet + "</worksheet>"},
  };
  if (!strings.empty())
    parts.push_back({"xl/sharedStrings.xml", "<sst xmlns=\"" + main + "\">" + strings + "</sst>"});
  return Make(parts).Bytes;
}

// An .ods whose office:spreadsheet holds body.
inline std::string Ods(const std::string& body) {
  std::string content =
      "<office:document-content"
      " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
      " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
      " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\">"
      "<office:body><office:spreadsheet>" +
      body + "</office:spreadsheet></office:body></office:document-content>";
  return Make({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", false},
               {"content.xml", content}})
      .Bytes;
}

}  // namespace zip_maker
