// roster-check's pieces that no file shows whole: the decoder's edges, the code page
// both ways, how text from a roster is quoted, what a file is taken for, and the
// findings, which depend on a file's bytes and not on how reads cut them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/findings/messages.h"
#include "check/findings/roster_check.h"
#include "check/reading/judged_text.h"
#include "check/text/cp1251.h"
#include "check/text/quote.h"
#include "check/text/text_decoder.h"

using check::diagnostics::Finding;
using check::diagnostics::Message;
using check::diagnostics::Quoted;
using check::diagnostics::Say;
using check::diagnostics::Topic;
using check::findings::CheckOptions;
using check::findings::CheckResult;
using check::findings::CheckRoster;
using check::findings::CheckSource;
using check::findings::SourceOfString;
using check::findings::Summary;
using check::reading::EncodingScan;
using check::reading::EndScan;
using check::reading::ScanText;
using check::reading::TextKind;
using check::text::CodePointName;
using check::text::Cp1251Byte;
using check::text::Cp1251Character;
using check::text::Decode;
using check::text::Encoding;
using check::text::EndDecoding;
using check::text::Fault;
using check::text::NoCharacterByte;
using check::text::Shown;
using check::text::ShownBytes;
using check::text::ShownCharacter;
using check::text::ShownUtf8;
using check::text::StandIns;
using check::text::TextDecoder;

namespace {

// What the decoder makes of a text, split where cut says: each character as U+XXXX,
// a byte-order mark at the start as BOM, and a fault by its kind and bytes.
std::string Decoded(const std::string& bytes, std::size_t cut) {
  struct Listing {
    std::string Out;
    void Ascii(const char* run, std::size_t count) {
      for (std::size_t i = 0; i < count; ++i) Out += CodePointName(run[i]) + " ";
    }
    void Character(const check::text::Decoded& item) {
      static const char* const Faults[] = {"", "bad", "alone", "cut"};
      if (item.Mark)
        Out += "BOM ";
      else if (item.Problem == Fault::None)
        Out += CodePointName(item.Character) + " ";
      else
        Out += std::string(Faults[static_cast<int>(item.Problem)]) + ":" +
               ShownBytes(item.Bytes, item.Count) + " ";
    }
  } listing;
  TextDecoder decoder;
  cut = std::min(cut, bytes.size());
  Decode(decoder, bytes.data(), cut, listing);
  Decode(decoder, bytes.data() + cut, bytes.size() - cut, listing);
  EndDecoding(decoder, listing);
  return listing.Out;
}

TEST(TextDecoder, TakesTheShortestFormOfEveryCharacterAndLosesNoByteBehindAFault) {
  // Texts with zero bytes give their length, since a std::string made from a bare literal would
  // stop at the first zero. Literals are split before A or B because a hex escape would swallow
  // those letters as digits. In the surrogate pair D83D DE00, 3D times 400 plus 200 (all hex) is
  // F600, and adding 10000 gives U+1F600.
  const struct {
    std::string Bytes;
    const char* Decoded;
  } cases[] = {
      {"A\x7F", "U+0041 U+007F "},
      {"\xC2\x80\xDF\xBF", "U+0080 U+07FF "},
      {"\xD0\x98\xD0\xB2", "U+0418 U+0432 "},
      {"\xE0\xA0\x80\xEF\xBF\xBF", "U+0800 U+FFFF "},
      {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", "U+10000 U+10FFFF "},
      {"\xEF\xBB\xBF"
       "A\xEF\xBB\xBF",
       "BOM U+0041 U+FEFF "},                              // a mark after the start is a character
      {"\xC0\x80", "bad:\\xC0 bad:\\x80 "},                // an overlong zero: C0 is no lead byte
      {"\xE0\x9F\xBF", "bad:\\xE0 bad:\\x9F bad:\\xBF "},  // U+07FF in three bytes
      {"\xED\xA0\x80", "bad:\\xED bad:\\xA0 bad:\\x80 "},  // a surrogate
      {"\xF4\x90\x80\x80", "bad:\\xF4 bad:\\x90 bad:\\x80 bad:\\x80 "},  // past U+10FFFF
      {"\xD0"
       "A",
       "bad:\\xD0 U+0041 "},  // the byte that ends a sequence is taken afresh
      {"\xE2\x82"
       "\xD0\x98",
       "bad:\\xE2\\x82 U+0418 "},
      {"AB\xE2\x82", "U+0041 U+0042 cut:\\xE2\\x82 "},
      {"\xFF", "bad:\\xFF "},
      {std::string("\xFF\xFE"
                   "A\0\x18\x04\n\0",
                   8),
       "BOM U+0041 U+0418 U+000A "},
      {std::string("\xFE\xFF\0A\x04\x18", 6), "BOM U+0041 U+0418 "},
      {std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "BOM U+1F600 "},
      {std::string("\xFF\xFE\x3D\xD8"
                   "A\0",
                   6),
       "BOM alone:\\x3D\\xD8 U+0041 "},
      {std::string("\xFF\xFE\x00\xDE", 4), "BOM alone:\\x00\\xDE "},
      {std::string("\xFF\xFE"
                   "A\0B",
                   5),
       "BOM U+0041 cut:\\x42 "},
      {std::string("\xFF\xFE\x3D\xD8", 4), "BOM cut:\\x3D\\xD8 "},
  };
  // The cut runs from 0 to the size inclusive, so each text is also decoded with an empty first
  // piece and an empty second one. The expected listing is the same for every cut.
  for (const auto& c : cases)
    for (std::size_t cut = 0; cut <= c.Bytes.size(); ++cut)
      EXPECT_EQ(Decoded(c.Bytes, cut), c.Decoded) << c.Bytes << " cut at " << cut;
}

TEST(Cp1251, EveryByteButOneIsACharacterThatConvertsBack) {
  // The counter is an int because an unsigned char would wrap to 0 after 255 and the loop would
  // never end.
  for (int byte = 0; byte < 256; ++byte) {
    char32_t character = Cp1251Character(static_cast<unsigned char>(byte));
    // This byte yields character 0, which is also what byte 0 stands for. Converting 0 back can
    // give only one of the two, so the round trip leaves this byte out.
    if (byte == NoCharacterByte) {
      EXPECT_EQ(character, 0u);
      continue;
    }
    EXPECT_EQ(Cp1251Byte(character), byte) << byte;
  }
  // The answer for a character outside the code page is -1, which no byte value can equal.
  EXPECT_EQ(Cp1251Byte(U'\u04D8'), -1);  // a Kazakh letter
  EXPECT_EQ(Cp1251Byte(U'\u00E9'), -1);  // a Latin one
}

TEST(Shown, ShowsTextAsTypedAndSpellsOutWhatShowsAsNothing) {
  StandIns converted{true, {"Ә", "\\u2028", "\\xC8"}};
  const struct {
    std::string Bytes;
    StandIns Behind;
    std::string Shown;
  } cases[] = {
      {"\xC8\xE2\xE0\xED", {}, "Иван"},
      {"a\tb\x01\x7F\x98", {}, "a\\x09b\\x01\\x7F\\x98"},
      {"\"Jr\"", {}, "\"Jr\""},  // the quotation marks of the words escape their own
      {"x\\x01", {}, "x\\\\x01"},
      {"\xCF\xE5\xF2\xF0\xEE\xE2\xA0\xCF\xE5\xF2\xF0", {}, "Петров\\u00A0Петр"},
      {"\xAD", {}, "\\u00AD"},
      {"\x98\xE0\x98\x98\x98", converted, "Әа\\u2028\\xC8\\uFFFD"},
      {std::string(41, 'x'), {}, std::string(40, 'x') + "..."},
      {std::string(40, 'x'), {}, std::string(40, 'x')},
  };
  for (const auto& c : cases) EXPECT_EQ(Shown(c.Bytes, c.Behind), c.Shown) << c.Bytes;
  EXPECT_EQ(ShownUtf8("\xEF\xBB\xBF\"\xD0\x98\xE2\x80\xA8\xD0"), "\\uFEFF\"И\\u2028\\xD0");
  EXPECT_EQ(ShownUtf8(std::string(41, 'x')), std::string(40, 'x') + "...");
  EXPECT_EQ(ShownCharacter(U'\u202E'), "\\u202E");
  EXPECT_EQ(ShownCharacter(U'\u0301'), "\\u0301");  // a combining mark
  EXPECT_EQ(ShownCharacter(U'\u0085'), "\\u0085");
  EXPECT_EQ(ShownCharacter(U'\U000E0041'), "\\U000E0041");
}

TextKind KindOf(const std::string& file) {
  EncodingScan scan;
  ScanText(scan, file.data(), file.size());
  return EndScan(scan);
}

TEST(TextKind, IsDecidedOnTheWholeFile) {
  // 70000 letters reach past 65536 bytes, so a verdict drawn from the first 64 KiB would miss the
  // Cyrillic that follows and call the file Windows-1251.
  std::string ascii(70000, 'A');
  // Pure ASCII counts as Windows-1251 even behind a UTF-8 mark, as it needs no conversion. Columns
  // count characters and leave the mark out, so the И after "Ab " is at column 4. One valid pair
  // doesn't make a file UTF-8: D1 B8 is followed by EC E8, which no UTF-8 text can hold.
  const struct {
    const char* Name;
    std::string File;
    Encoding Kind;
    std::uint64_t Unconvertible, Line, Column;
  } cases[] = {
      {"Windows-1251", "\xC8\xE2\xE0\xED\n", Encoding::Cp1251, 0, 1, 1},
      {"ASCII", "Ivanov\n", Encoding::Cp1251, 0, 1, 1},
      {"UTF-8", "Ivanov\nИван\n", Encoding::Utf8, 0, 2, 1},
      {"UTF-8 letters past the first 64 KiB", ascii + "\nИван\n", Encoding::Utf8, 0, 2, 1},
      {"a byte-order mark and ASCII", "\xEF\xBB\xBFIvanov\n", Encoding::Cp1251, 0, 1, 1},
      {"a byte-order mark and UTF-8",
       "\xEF\xBB\xBF"
       "Ab Иван\n",
       Encoding::Utf8, 0, 1, 4},
      {"a letter that Windows-1251 lacks", "Әлиев\n", Encoding::Utf8, 1, 1, 1},
      {"UTF-8 that ends inside a letter", "Иван Иванович\xD0", Encoding::Utf8, 1, 1, 1},
      {"Windows-1251 with a pair that is UTF-8", "\xD1\xB8\xEC\xE8\xED", Encoding::Cp1251, 0, 1, 1},
      {"UTF-16 LE", std::string("\xFF\xFEI\0", 4), Encoding::Utf16Le, 0, 1, 1},
      {"UTF-16 BE, odd", std::string("\xFE\xFF\0I\0", 5), Encoding::Utf16Be, 1, 1, 1},
      {"Windows-1251 that starts with the mark's bytes", "\xFF\xFE\xF0\xE0 \xC8\xE2\xE0\xED\r\n",
       Encoding::Cp1251, 0, 1, 1},
  };
  for (const auto& c : cases) {
    TextKind kind = KindOf(c.File);
    EXPECT_EQ(kind.Kind, c.Kind) << c.Name;
    EXPECT_EQ(kind.Unconvertible, c.Unconvertible) << c.Name;
    // For the other encodings the 1, 1 in the table is only filler and isn't compared.
    if (c.Kind == Encoding::Utf8) {
      EXPECT_EQ(kind.FirstLetter.Line, c.Line) << c.Name;
      EXPECT_EQ(kind.FirstLetter.Column, c.Column) << c.Name;
    }
  }
}

TEST(TextKind, ATableIsToldByItsFirstRowAsASpreadsheetEndsIt) {
  const struct {
    const char* File;
    bool Table;
  } cases[] = {
      {"A;B;C;1;2;5;4;5;3;4\r\n", true},
      {"A;B;C;1;2;5;4;5;3;4\n", true},
      {"A;B;C;1;2;5;4;5;3;4\rD;E;F;1;2;5;4;5;3;4\r", true},  // a Mac's CSV
      {"A,B,C 1,2,5,4,5,3,4\r\n", true},
      {"A\tB\tC\t1\t2\t5\t4\t5\t3\t4\r\n", true},
      {"A;B;C;1;2;5;4\r\n", false},  // six separators: no row of a roster's table
      // Carriage returns alone: no table, however many separators the lines hold.
      {"A B C\r1\r2\r5,4,5,3,4\rD B C\r1\r2\r5,4,5,3,4\n", false},
      {"A B C\r\n1;2;3;4;5;6;7;8\r\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(KindOf(c.File).Table, c.Table) << c.File;
}

// A source that gives one byte a read, as a slow pipe does.
std::size_t ReadOneByte(void* context, char* buffer, std::size_t size) {
  // A request for 0 bytes stays 0, so nothing is written to a buffer without room.
  return reference::SourceOf(*static_cast<reference::StringSource*>(context))
      .Read(context, buffer, size > 0 ? 1 : 0);
}

// The findings on a file, then its summary as a note about the whole file.
std::vector<Finding> Findings(const std::string& file, bool byteAtATime) {
  reference::StringSource bytes{&file};
  CheckSource source = SourceOfString(bytes);
  if (byteAtATime) source.Bytes = {ReadOneByte, &bytes};
  std::vector<Finding> found;
  CheckResult result = CheckRoster(source, CheckOptions{},
                                   [&](const Finding& finding) { found.push_back(finding); });
  found.push_back(check::diagnostics::FileNote(Summary("input.txt", result)));
  return found;
}

TEST(CheckRoster, FindsTheSameWhateverTheReads) {
  std::string latin;
  for (int i = 0; i < 1600; ++i) latin += "Ivanov Ivan Ivanovich\r\n2\r\n21\r\n5 4 5 3 4\r\n";
  const std::string files[] = {
      latin + "Иванов Иван\tИванович\r\n2\r\n21\r\n5 4 5 3 4\r\n",  // UTF-8 after 64 KiB
      "Иванов Иван Иванович\r\n2\r\n21\r\n5 4 5 3 4\xD0",
      "\xC8\xE2\xE0\xED\xEE\xE2 \xC8\xE2\xE0\xED\r\n2\r\n21\r\n5 4 \xEE 3 4\r\n\r\n",
      std::string("\xFF\xFE"
                  "A\0 \0B\0 \0C\0\r\0\n\0"
                  "1\0",
                  18),
  };
  for (const std::string& file : files) {
    std::vector<Finding> whole = Findings(file, false);
    EXPECT_GT(whole.size(), 1u) << file;
    EXPECT_TRUE(Findings(file, true) == whole) << file;
  }
}

// The command suggested for a pipe makes input.txt in the current folder, and a note
// says that the command reads the pipe anew.
TEST(CheckRoster, ACommandSuggestedForAPipeSaysThatItReadsThePipeAnew) {
  namespace msg = check::findings::msg;
  using check::diagnostics::Action;
  using check::diagnostics::Suggestion;
  const std::string file = "Иванов Иван Иванович\r\n2\r\n21\r\n5 4 5 3 4\r\n";
  for (bool pipe : {false, true}) {
    reference::StringSource bytes{&file};
    CheckOptions options{.FileName = "/dev/stdin", .FileIsInputTxt = false, .ReadOnce = pipe};
    std::vector<Finding> found;
    CheckRoster(SourceOfString(bytes), options, [&](const Finding& f) { found.push_back(f); });
    ASSERT_EQ(found.size(), pipe ? 2u : 1u);  // the finding, then its note
    EXPECT_EQ(found[0].Text,
              Say(msg::Utf8, Suggestion{Action::ConvertToCp1251, "/dev/stdin", "input.txt"}));
    std::vector<Finding> notes;
    if (pipe) notes.push_back(check::diagnostics::Note(found[0].Where, Say(msg::ReadAnew)));
    EXPECT_TRUE(found[0].Notes == notes) << pipe;
  }
}

// A file that roster would show garbled, or that is no roster, is an error; the summary
// gives roster's own reading of the file as it is, and of a garbled one then the
// reading once converted. A table gets its one finding and no finding on its rows.
TEST(CheckRoster, AFileThatRosterMisreadsAsAWholeIsAnErrorAndTheSummarySaysRostersReading) {
  namespace msg = check::findings::msg;
  using check::diagnostics::Action;
  using check::diagnostics::Suggestion;
  const std::string student = "Иванов Иван Иванович\r\n2\r\n21\r\n5 4 5 3 4\r\n";
  const Suggestion inPlace{Action::ConvertToCp1251, "input.txt", "input.txt"};
  // The UTF-8 of student read as Windows-1251 and saved again as UTF-8, and a roster
  // in UTF-16 BE.
  std::string doubled, utf16 = "\xFE\xFF";
  for (char byte : student)
    doubled += byte == '\x98' ? "\xC2\x98" : check::text::Utf8Of(Cp1251Character(byte));
  for (char byte : std::string("A B C\r\n1\r\n2\r\n1 2 3 4 5\r\n")) utf16 += {'\0', byte};
  const Message errors = Say(msg::Errors, 1), warnings = Say(msg::Warnings, 0);
  const struct {
    std::string File;
    Message First, Summary;
  } cases[] = {
      {student, Say(msg::Utf8, inPlace),
       Say(msg::ReadsGarbled, "input.txt", Say(msg::GarbledLetters, 1), Say(msg::Students, 1),
           errors, warnings)},
      {utf16, Say(msg::Utf16, "UTF-16 BE", inPlace),
       Say(msg::ReadsGarbled, "input.txt", Say(msg::GarbledText, 1), Say(msg::Students, 1), errors,
           warnings)},
      {doubled,
       Say(msg::DoubledToConvert, "UTF-8", Quoted{"Р\\u0098РІР°РЅРѕРІ"}, Quoted{"Иванов"}, inPlace),
       Say(msg::ReadsGarbled, "input.txt", Say(msg::GarbledLetters, 1), Say(msg::Students, 1),
           errors, warnings)},
      {"Иванов;Иван;Иванович;2;21;5;4;5;3;4\r\n",
       Say(msg::TableToRename, Suggestion{Action::MakeRosterFromTable, "class.csv", "input.txt"}),
       Say(msg::Reads, "input.txt", Say(msg::Students, 1), errors, warnings)},
  };
  for (const auto& c : cases) {
    reference::StringSource source{&c.File};
    std::vector<Finding> found;
    CheckResult result = CheckRoster(SourceOfString(source), CheckOptions{},
                                     [&](const Finding& f) { found.push_back(f); });
    ASSERT_FALSE(found.empty()) << c.File;
    EXPECT_EQ(found[0].Kind, check::diagnostics::Severity::Error) << c.File;
    EXPECT_TRUE(found[0].Text == c.First) << c.File;
    EXPECT_TRUE(Summary("input.txt", result) == c.Summary) << c.File;
    EXPECT_FALSE(check::findings::RosterReadsIt(result)) << c.File;
  }
}

// A file whose read fails after its first bytes, on both readings: roster stops
// there, at the student being read, whatever came before.
struct FailingSource {
  reference::StringSource Bytes;
  // An offset into the file: bytes before it are delivered, and a read that starts at it or later
  // fails.
  std::size_t FailAt;
  int Error = 0;
};

std::size_t ReadUntilFailure(void* context, char* buffer, std::size_t size) {
  auto& source = *static_cast<FailingSource*>(context);
  // Returning 0 alone would look like the end of the file, and the error code is what sets the two
  // apart. Code 5 is the one reported as "File access denied".
  if (source.Bytes.Next >= source.FailAt) {
    source.Error = 5;
    return 0;
  }
  // Stops the read short of FailAt, however large the buffer. The subtraction can't wrap, because
  // the check above leaves Next below FailAt.
  std::size_t most = std::min(size, source.FailAt - source.Bytes.Next);
  return reference::SourceOf(source.Bytes).Read(&source.Bytes, buffer, most);
}

reference::Position At(std::uint64_t line, std::uint64_t column, std::uint64_t offset) {
  return {.Line = line, .Column = column, .Offset = offset};
}

TEST(CheckRoster, AFailedReadStopsRosterAtTheStudentBeingRead) {
  namespace msg = check::findings::msg;
  const std::string student = "A B C\n1\n2\n3 3 3 3 3\n";
  const Quoted denied{"File access denied"}, malformed{"Invalid numeric input"};
  auto failed = [&](reference::Position where) {
    return check::diagnostics::Error(where, Say(msg::ReadFailed, denied), Topic::ReadFailure);
  };
  auto course = check::diagnostics::Error(At(6, 1, 26), Say(msg::CourseNotANumber, 2, Quoted{"x"}),
                                          Topic::BadNumber);
  auto counts = [](int errors) {
    return std::pair{Say(msg::Errors, errors), Say(msg::Warnings, 0)};
  };
  const struct {
    std::string File;
    std::size_t FailAt;
    std::vector<Finding> Found;
    Message Summary;
  } cases[] = {
      {student + student,
       student.size() + 3,
       {failed(At(5, 4, 23))},
       Say(msg::Stops, "input.txt", Say(msg::StopsAt, denied, 2, Say(msg::AtLine, 5), 1),
           counts(1).first, counts(1).second)},
      {student + "A B C\nx\n1\n3 3 3 3 3\n" + student,
       2 * student.size() + 3,
       {course, failed(At(9, 4, 43))},
       Say(msg::Stops, "input.txt", Say(msg::StopsAt, malformed, 2, Say(msg::AtCourse, 6), 1),
           counts(2).first, counts(2).second)},
      {student + "A B C\nx\n1\n3 3 3",
       student.size() + 12,
       {course, failed(At(8, 3, 32))},
       Say(msg::Stops, "input.txt", Say(msg::StopsAt, malformed, 2, Say(msg::AtCourse, 6), 1),
           counts(2).first, counts(2).second)},
  };
  for (const auto& c : cases) {
    FailingSource failing{{&c.File}, c.FailAt};
    CheckSource source = SourceOfString(failing.Bytes);
    source.Bytes = {ReadUntilFailure, &failing};
    source.Error = &failing.Error;
    std::vector<Finding> found;
    CheckResult result = CheckRoster(source, CheckOptions{},
                                     [&](const Finding& finding) { found.push_back(finding); });
    EXPECT_TRUE(found == c.Found) << c.File;
    EXPECT_TRUE(Summary("input.txt", result) == c.Summary) << c.File;
    EXPECT_TRUE(result.Stops);
  }
}

}  // namespace
