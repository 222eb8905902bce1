// The workbook library's zip reader: entries read back as they were put in, stored,
// deflated and in ZIP64 form; and every hostile or damaged archive refused with its
// own error, in bounded time, without a byte written anywhere.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/workbook/zip.h"
#include "workbook_zip_maker.h"

namespace {

using check::workbook::ErrorKind;
using zip_maker::Set;

check::workbook::ErrorKind OpenError(const std::string& bytes) {
  check::workbook::ZipArchive archive;
  return check::workbook::OpenZip(bytes, check::workbook::Limits{}, archive).Kind;
}

// Every entry's bytes, "name=data;" each, or the first error's kind as "!N".
std::string ReadAll(const std::string& bytes, const check::workbook::Limits& limits = {}) {
  check::workbook::ZipArchive archive;
  check::workbook::WorkbookError e = check::workbook::OpenZip(bytes, limits, archive);
  std::uint64_t budget = limits.MaxTotalBytes;
  std::string out;
  for (const check::workbook::ZipEntry& entry : archive.Entries) {
    if (e.Kind != ErrorKind::None) break;
    std::string data;
    e = check::workbook::ReadEntry(archive, entry, limits, budget, [&](std::string_view piece) {
      EXPECT_LE(piece.size(), 64u * 1024);
      data += piece;
      return true;
    });
    out += entry.Name + "=" + data + ";";
  }
  if (e.Kind != ErrorKind::None) return "!" + std::to_string(static_cast<int>(e.Kind));
  return out;
}

std::string Error(ErrorKind kind) { return "!" + std::to_string(static_cast<int>(kind)); }

const std::vector<zip_maker::Part> TwoParts = {
    {"mimetype", "application/vnd.oasis.opendocument.spreadsheet", false},
    {"content.xml", std::string(200000, 'x') + "end"}};

TEST(WorkbookZip, ReadsStoredDeflatedAndZip64EntriesAsTheyWerePutIn) {
  std::string expected = "mimetype=application/vnd.oasis.opendocument.spreadsheet;content.xml=" +
                         std::string(200000, 'x') + "end;";
  EXPECT_EQ(ReadAll(zip_maker::Make(TwoParts).Bytes), expected);
  EXPECT_EQ(ReadAll(zip_maker::Make(TwoParts, true).Bytes), expected);
  EXPECT_EQ(ReadAll(zip_maker::Make({}).Bytes), "");
  check::workbook::ZipArchive archive;
  std::string bytes = zip_maker::Make(TwoParts).Bytes;
  ASSERT_EQ(check::workbook::OpenZip(bytes, {}, archive).Kind, ErrorKind::None);
  ASSERT_NE(check::workbook::FindEntry(archive, "CONTENT.xml"), nullptr);
  EXPECT_EQ(check::workbook::FindEntry(archive, "CONTENT.xml")->Name, "content.xml");
  EXPECT_EQ(check::workbook::FindEntry(archive, "styles.xml"), nullptr);
}

TEST(WorkbookZip, AZipBombIsRefusedBeforeItIsInflated) {
  // 64 MiB of zeros deflate to some 64 KiB: refused by its ratio, and by the
  // part's bound when the ratio is allowed.
  std::string zeros(std::size_t{64} << 20, '\0');
  zip_maker::Made bomb = zip_maker::Make({{"xl/worksheets/sheet1.xml", zeros}});
  EXPECT_EQ(ReadAll(bomb.Bytes), Error(ErrorKind::ZipRatio));
  check::workbook::Limits lenient;
  lenient.MaxRatio = 2000;
  lenient.MaxPartBytes = std::size_t{16} << 20;
  EXPECT_EQ(ReadAll(bomb.Bytes, lenient), Error(ErrorKind::ZipTooLarge));
  lenient.MaxPartBytes = std::size_t{1} << 30;
  lenient.MaxTotalBytes = std::size_t{32} << 20;
  EXPECT_EQ(ReadAll(bomb.Bytes, lenient), Error(ErrorKind::ZipTooLarge));
  // A directory that understates the size: inflating stops where it said the part ends.
  zip_maker::Made liar = zip_maker::Make({{"a.xml", std::string(100000, 'a')}});
  Set(liar.Bytes, liar.Central[0] + 24, 1000, 4);
  Set(liar.Bytes, liar.Local[0] + 22, 1000, 4);
  EXPECT_EQ(ReadAll(liar.Bytes), Error(ErrorKind::ZipData));
}

// Entries that share their bytes, as the bombs of overlapping files do, or that the
// directory places where no local header is.
TEST(WorkbookZip, OverlappingAndMisplacedEntriesAreRefused) {
  zip_maker::Made made = zip_maker::Make({{"a.xml", "aaaa"}, {"b.xml", "bbbb"}});
  std::string overlap = made.Bytes;  // the first entry's data runs over the second's header
  Set(overlap, made.Central[0] + 20, made.Local[1] - made.Local[0], 4);
  EXPECT_EQ(OpenError(overlap), ErrorKind::ZipOverlap);
  std::string elsewhere = made.Bytes;  // the second entry at the first one's header
  Set(elsewhere, made.Central[1] + 42, made.Local[0], 4);
  EXPECT_EQ(OpenError(elsewhere), ErrorKind::ZipEntry);
  zip_maker::Made same = zip_maker::Make({{"a.xml", "aaaa"}, {"a.xml", "bbbb"}});
  EXPECT_EQ(OpenError(same.Bytes), ErrorKind::ZipName);
  std::string twice = same.Bytes;  // one header, listed twice
  Set(twice, same.Central[1] + 42, same.Local[0], 4);
  EXPECT_EQ(OpenError(twice), ErrorKind::ZipName);
  std::string beyond = made.Bytes;
  Set(beyond, made.Central[1] + 42, made.Bytes.size() - 10, 4);
  EXPECT_EQ(OpenError(beyond), ErrorKind::ZipEntry);
  std::string bigger = made.Bytes;
  Set(bigger, made.Central[0] + 20, 1 << 20, 4);
  EXPECT_EQ(OpenError(bigger), ErrorKind::ZipEntry);
}

TEST(WorkbookZip, ALyingDirectoryIsRefused) {
  zip_maker::Made made = zip_maker::Make(TwoParts);
  auto with = [&](std::size_t at, std::uint64_t value, int count) {
    std::string bytes = made.Bytes;
    Set(bytes, at, value, count);
    return OpenError(bytes);
  };
  EXPECT_EQ(with(made.End + 10, 3, 2), ErrorKind::ZipDirectory);         // more entries
  EXPECT_EQ(with(made.End + 8, 3, 2), ErrorKind::ZipDirectory);          // on this disk
  EXPECT_EQ(with(made.End + 12, 1 << 30, 4), ErrorKind::ZipDirectory);   // its size
  EXPECT_EQ(with(made.End + 16, made.End, 4), ErrorKind::ZipDirectory);  // its place
  EXPECT_EQ(with(made.End + 4, 1, 2), ErrorKind::ZipDirectory);          // another disk
  EXPECT_EQ(with(made.Central[1], 0x12345678, 4), ErrorKind::ZipDirectory);
  EXPECT_EQ(with(made.Central[1] + 28, 0xFFFF, 2), ErrorKind::ZipDirectory);  // its name's length
  EXPECT_EQ(with(made.Local[1] + 8, 0, 2), ErrorKind::ZipEntry);     // another method locally
  EXPECT_EQ(with(made.Local[0] + 30, 'M', 1), ErrorKind::ZipEntry);  // another name locally
  // The check sum, and damaged deflate data.
  std::string crc = made.Bytes;
  Set(crc, made.Central[1] + 16, 0, 4);
  EXPECT_EQ(ReadAll(crc), Error(ErrorKind::ZipData));
  std::string damaged = made.Bytes;
  for (std::size_t i = 0; i < 8; ++i) damaged[made.Local[1] + 30 + 11 + i] = '\xFF';
  EXPECT_EQ(ReadAll(damaged), Error(ErrorKind::ZipData));
}

TEST(WorkbookZip, Zip64ThatDoesNotAddUpIsRefused) {
  zip_maker::Made made = zip_maker::Make(TwoParts, true);
  std::size_t locator = made.End - 20, record = locator - 56;
  auto with = [&](std::size_t at, std::uint64_t value, int count) {
    std::string bytes = made.Bytes;
    Set(bytes, at, value, count);
    return OpenError(bytes);
  };
  EXPECT_EQ(with(locator, 0, 4), ErrorKind::ZipDirectory);                      // no locator
  EXPECT_EQ(with(locator + 8, made.End, 8), ErrorKind::ZipDirectory);           // record behind it
  EXPECT_EQ(with(record + 32, 1000000, 8), ErrorKind::ZipDirectory);            // entries
  EXPECT_EQ(with(record + 48, ~std::uint64_t{0}, 8), ErrorKind::ZipDirectory);  // place
  EXPECT_EQ(with(made.Central[0] + 30, 0, 2), ErrorKind::ZipDirectory);         // no extra field
  EXPECT_EQ(with(made.Central[0] + 46 + 8 + 4 + 16, 1 << 20, 8), ErrorKind::ZipEntry);  // offset
}

TEST(WorkbookZip, NamesThatClimbOutAreRefused) {
  for (const char* name : {"../evil.xml", "xl/../../evil.xml", "/etc/passwd", "\\evil.xml",
                           "C:/evil.xml", "xl\\..\\..\\evil.xml", "..", ""}) {
    EXPECT_EQ(OpenError(zip_maker::Make({{name, "x"}}).Bytes), ErrorKind::ZipName) << name;
  }
  EXPECT_EQ(OpenError(zip_maker::Make({{std::string("a\0b", 3), "x"}}).Bytes), ErrorKind::ZipName);
  for (const char* name : {"xl/worksheets/sheet1.xml", "a..b/c", "..a", "dir/"})
    EXPECT_EQ(OpenError(zip_maker::Make({{name, "x"}}).Bytes), ErrorKind::None) << name;
}

TEST(WorkbookZip, EncryptedAndUnknownMethodsAreRefusedWhenRead) {
  zip_maker::Made made = zip_maker::Make(TwoParts);
  std::string encrypted = made.Bytes;
  Set(encrypted, made.Central[1] + 8, 1, 2);
  EXPECT_EQ(OpenError(encrypted), ErrorKind::None);  // the other entries stay readable
  EXPECT_EQ(ReadAll(encrypted), Error(ErrorKind::ZipEncrypted));
  std::string strong = made.Bytes;
  Set(strong, made.Central[1] + 8, 0x41, 2);
  EXPECT_EQ(ReadAll(strong), Error(ErrorKind::ZipEncrypted));
  std::string bzip2 = made.Bytes;
  Set(bzip2, made.Central[1] + 10, 12, 2);
  Set(bzip2, made.Local[1] + 8, 12, 2);
  EXPECT_EQ(ReadAll(bzip2), Error(ErrorKind::ZipMethod));
}

// Cut short anywhere, an archive is refused or read whole: never a crash, and never
// an entry's bytes from beyond the cut.
TEST(WorkbookZip, ATruncatedArchiveIsRefusedWhereverItIsCut) {
  std::string bytes = zip_maker::Make(TwoParts).Bytes;
  EXPECT_EQ(OpenError(""), ErrorKind::ZipTruncated);
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    std::string cut = bytes.substr(0, size);
    EXPECT_NE(ReadAll(cut).substr(0, 1), "m") << size;
  }
  EXPECT_EQ(OpenError(bytes.substr(0, bytes.size() - 22)), ErrorKind::ZipTruncated);
}

TEST(WorkbookZip, TooManyEntriesAreRefusedBeforeTheyAreRead) {
  std::vector<zip_maker::Part> many;
  for (int i = 0; i < 20; ++i) many.push_back({"p" + std::to_string(i), "x", false});
  check::workbook::Limits limits;
  limits.MaxEntries = 19;
  check::workbook::ZipArchive archive;
  EXPECT_EQ(check::workbook::OpenZip(zip_maker::Make(many).Bytes, limits, archive).Kind,
            ErrorKind::ZipTooLarge);
}

}  // namespace
