// The signatures at the start of a file; the parts by which an Office Open XML package
// and an OpenDocument are known; the stream names of an old Office file (OLE2); and,
// for the rest, whether it reads as text: no NUL byte but those of UTF-16.

#include "check/workbook/sniff.h"

#include <algorithm>

namespace check::workbook {
namespace {

constexpr std::string_view OleSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::string_view OpenDocumentType = "application/vnd.oasis.opendocument.";

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// A stream of an OLE2 file by its name, as its directory entry spells it: UTF-16 LE,
// ended by U+0000, at the start of a 128-byte entry.
bool HasStream(std::string_view bytes, std::string_view name) {
  std::string wide;
  for (char c : name) wide += {c, '\0'};
  wide += std::string(2, '\0');
  for (std::size_t at = bytes.find(wide); at != std::string_view::npos;
       at = bytes.find(wide, at + 1))
    if (at % 128 == 0) return true;
  return false;
}

FileKind OleKind(std::string_view bytes) {
  if (HasStream(bytes, "EncryptedPackage")) return FileKind::EncryptedOffice;
  if (HasStream(bytes, "Workbook") || HasStream(bytes, "Book")) return FileKind::Xls;
  return FileKind::OldOffice;
}

// No NUL byte, or NUL bytes only at odd places or only at even ones, as in UTF-16 of
// which most characters are ASCII or Cyrillic; byte-order marks say so at once.
bool IsText(std::string_view bytes) {
  if (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF") ||
      StartsWith(bytes, "\xEF\xBB\xBF"))
    return true;
  bool odd = false, even = false;
  std::size_t controls = 0;
  std::size_t look = std::min<std::size_t>(bytes.size(), 64 * 1024);
  for (std::size_t i = 0; i < look; ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == 0)
      (i % 2 ? odd : even) = true;
    else if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1A)
      ++controls;
  }
  if (odd != even) return true;  // UTF-16, whose Cyrillic letters have a byte 0x04
  return !odd && controls * 10 <= look;
}

}  // namespace

bool LooksLikeZip(std::string_view bytes) {
  return StartsWith(bytes, "PK\x03\x04") || StartsWith(bytes, "PK\x05\x06");
}

bool NeedsWholeFile(std::string_view start) {
  return LooksLikeZip(start) || StartsWith(start, OleSignature);
}

FileKind ZipKind(const ZipArchive& archive) {
  if (const ZipEntry* mimetype = FindEntry(archive, "mimetype");
      mimetype != nullptr && mimetype->Method == 0 && mimetype->Size < 256) {
    std::string_view type = archive.Bytes.substr(mimetype->DataOffset, mimetype->Size);
    if (type == "application/vnd.oasis.opendocument.spreadsheet") return FileKind::Ods;
    if (type == "application/vnd.oasis.opendocument.text") return FileKind::Odt;
    if (StartsWith(type, OpenDocumentType)) return FileKind::OpenDocument;
  }
  if (FindEntry(archive, "xl/workbook.xml") != nullptr) return FileKind::Xlsx;
  if (FindEntry(archive, "xl/workbook.bin") != nullptr) return FileKind::Xlsb;
  if (FindEntry(archive, "word/document.xml") != nullptr) return FileKind::Docx;
  if (FindEntry(archive, "ppt/presentation.xml") != nullptr) return FileKind::Pptx;
  return FileKind::Zip;
}

FileKind Sniff(std::string_view bytes) {
  if (LooksLikeZip(bytes)) {
    ZipArchive archive;
    if (OpenZip(bytes, Limits{}, archive).Kind != ErrorKind::None) return FileKind::Zip;
    return ZipKind(archive);
  }
  if (StartsWith(bytes, OleSignature)) return OleKind(bytes);
  if (StartsWith(bytes, "%PDF-")) return FileKind::Pdf;
  return IsText(bytes) ? FileKind::Text : FileKind::Binary;
}

}  // namespace check::workbook
