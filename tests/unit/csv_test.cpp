// A spreadsheet's CSV file as roster-check reads it: the CSV reader's cases, fed whole
// and a byte at a time, and its bound on a row; the format told from a file's bytes,
// the code page of one that is no UTF-8 with how sure the guess is; a cell written
// and read back; and a cell's name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/diagnostics/finding.h"
#include "check/table/code_page_guess.h"
#include "check/table/csv_cell.h"
#include "check/table/csv_format.h"
#include "check/table/csv_reader.h"
#include "check/table/table_source.h"
#include "check/text/code_pages.h"

using check::diagnostics::Finding;
using check::table::AppendCell;
using check::table::CellNameIn;
using check::table::CodePageGuess;
using check::table::CsvReader;
using check::table::DetectTableFormat;
using check::table::EndCsv;
using check::table::GuessCodePage;
using check::table::MostCellsInRow;
using check::table::ReadCsv;
using check::table::ReadCsvText;
using check::table::TableCell;
using check::table::TableEncoding;
using check::table::TableFormat;
using check::table::TableRow;
using check::table::TableSource;
using check::table::TextOfCell;
using check::text::CodePage;

namespace {

// The rows as "[cell|cell]", a quoted cell in <>, a line break inside quotes as
// "^", an unclosed last cell as "!".
std::string Rendered(const std::vector<TableRow>& rows) {
  std::string out;
  for (const TableRow& row : rows) {
    out += "[";
    for (std::size_t i = 0; i < row.Cells.size(); ++i) {
      const TableCell& cell = row.Cells[i];
      std::string text;
      for (char c : cell.Text)
        text += c == '\n' ? std::string("\\n") : c == '\r' ? "\\r" : std::string(1, c);
      out += (i > 0 ? "|" : "") + (cell.Quoted ? "<" + text + ">" : text) +
             (cell.LineBreak ? "^" : "");
    }
    out += row.Unclosed ? "!]" : "]";
  }
  return out;
}

// UTF-8 text of ASCII and Cyrillic letters in a code page.
std::string Encoded(const std::string& text, CodePage page) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      out += text[i];
      continue;
    }
    char32_t c = (byte & 0x1F) << 6 | (static_cast<unsigned char>(text[++i]) & 0x3F);
    for (int b = 0x80; b < 0x100; ++b)
      if (check::text::CodePageCharacter(page, static_cast<unsigned char>(b)) == c)
        out += static_cast<char>(b);
  }
  return out;
}

std::vector<TableRow> ReadAll(const std::string& text, char separator, std::size_t piece) {
  std::vector<TableRow> rows;
  CsvReader reader{.Separator = separator};
  auto keep = [&](const TableRow& row) { rows.push_back(row); };
  for (std::size_t at = 0; at < text.size(); at += piece)
    ReadCsv(reader, text.data() + at, std::min(piece, text.size() - at), keep);
  EndCsv(reader, keep);
  return rows;
}

TEST(CsvReader, ReadsWhatTheSpreadsheetsWriteWholeAndAByteAtATime) {
  const struct {
    const char* Text;
    const char* Rows;
  } cases[] = {
      {"a;b;c\r\nd;e;f\r\n", "[a|b|c][d|e|f]"},
      {"a;b\nc;d", "[a|b][c|d]"},                      // LF, and no line end at the end
      {"a;b\rc;d\r", "[a|b][c|d]"},                    // CR alone
      {"a;;c;\r\n", "[a||c|]"},                        // empty cells, one behind the last separator
      {";;;\r\n\r\nx\r\n", "[|||][][x]"},              // rows of empty cells, an empty line
      {"\"a;b\";c\r\n", "[<a;b>|c]"},                  // the separator inside quotes
      {"\"say \"\"hi\"\"\";x\n", "[<say \"hi\">|x]"},  // doubled quotes
      {"\"\";\"\"\"\"\n", "[<>|<\">]"},
      {"\"two\r\nlines\";x\r\n", "[<two\\r\\nlines>^|x]"},  // a line break inside quotes
      {"ab\"c;d\n", "[ab\"c|d]"},                           // a quote inside an unquoted cell
      {"\"ab\"cd;e\n", "[<abcd>|e]"},                       // text behind the closing quote
      {"a;\"open\nrest", "[a|<open\\nrest>^!]"},            // quotes that never close
      {"", ""},
      {"\r\n", "[]"},
  };
  for (const auto& c : cases)
    for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{4096}})
      EXPECT_EQ(Rendered(ReadAll(c.Text, ';', piece)), c.Rows)
          << c.Text << " in pieces of " << piece;
  EXPECT_EQ(Rendered(ReadAll("a,b;c\tx\n", ',', 2)), "[a|b;c\tx]");
  EXPECT_EQ(Rendered(ReadAll("a,b;c\tx\n", '\t', 2)), "[a,b;c|x]");
}

TEST(CsvReader, NumbersRowsAsTheSpreadsheetAndPlacesCellsByLineAndCharacter) {
  std::vector<TableRow> rows;
  ReadCsvText("\"x\ny\";b\r\n\r\n\xD0\x98\xD0\xB2;c\r\n", ';', true,
              [&](const TableRow& row) { rows.push_back(row); });
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Number, 1u);
  EXPECT_EQ(rows[0].Cells[0].Break.Line, 1u);
  EXPECT_EQ(rows[0].Cells[0].Break.Column, 3u);
  EXPECT_EQ(rows[0].Cells[1].Start.Line, 2u);  // behind the line break in quotes
  EXPECT_EQ(rows[0].Cells[1].Start.Column, 4u);
  EXPECT_EQ(rows[2].Number, 3u);
  EXPECT_EQ(rows[2].Cells[1].Start.Line, 4u);
  EXPECT_EQ(rows[2].Cells[1].Start.Column, 4u);  // two letters of two bytes each, then ";"
  EXPECT_EQ(rows[2].End.Column, 5u);
  // Behind a separator line, the first row is row 1 of line 2.
  rows.clear();
  ReadCsvText("a;b\r\n", ';', false, [&](const TableRow& row) { rows.push_back(row); },
              {.Line = 2, .Column = 1, .Offset = 7});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Number, 1u);
  EXPECT_EQ(rows[0].Cells[1].Start.Line, 2u);
  EXPECT_EQ(rows[0].Cells[1].Start.Offset, 9u);
}

// A row of cells past the bound is read through, but only its first cells are kept:
// its memory is that of its longest cell, whatever its width.
TEST(CsvReader, KeepsNoMoreCellsOfARowThanTheBound) {
  std::string wide;
  for (int i = 0; i < 5000; ++i) wide += "x" + std::string(i % 7, 'y') + ";";
  wide += "\"last\"\r\nnext\r\n";
  for (std::size_t piece : {std::size_t{1}, std::size_t{4096}}) {
    std::vector<TableRow> rows = ReadAll(wide, ';', piece);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Cells.size(), MostCellsInRow);
    EXPECT_EQ(rows[0].Width, 5001u);
    EXPECT_EQ(rows[0].Cells.back().Text, "x" + std::string((MostCellsInRow - 1) % 7, 'y'));
    EXPECT_FALSE(rows[0].Unclosed);
    EXPECT_EQ(rows[1].Cells[0].Text, "next");
    EXPECT_EQ(rows[1].Width, 1u);
  }
}

TEST(CsvFormat, TellsTheEncodingSeparatorAndLineEndFromTheBytes) {
  const std::string row10 = "a;b;c;1;2;3;4;5;6;7";
  const struct {
    std::string Bytes;
    bool Known;
    TableEncoding Encoding;
    bool Mark;
    char Separator;
    const char* LineEnd;
  } cases[] = {
      {row10 + "\r\n", true, TableEncoding::Utf8, false, ';', "\r\n"},
      {"\xEF\xBB\xBF" + row10 + "\n", true, TableEncoding::Utf8, true, ';', "\n"},
      {"\xC8\xE2\xE0\xED;b;c;1;2;3;4;5;6;7\r\n", true, TableEncoding::Cp1251, false, ';', "\r\n"},
      {"a,b,c,1,2,3,4,5,6,7\n", true, TableEncoding::Utf8, false, ',', "\n"},
      {"a\tb\tc\t1\t2\t3\t4\t5\t6\t7\n", true, TableEncoding::Utf8, false, '\t', "\n"},
      // A grade of "5,0" in a ";" table: ";" still gives 10 cells.
      {"a;b;c;1;2;5,0;4;5;3;4\r\n", true, TableEncoding::Utf8, false, ';', "\r\n"},
      // The full name in one cell, and the separator quoted inside a cell.
      {"\"a, b c\",1,2,3,4,5,6,7\n", true, TableEncoding::Utf8, false, ',', "\n"},
      {"\xFF\xFE"
       "a\0;\0",
       false, TableEncoding::Cp1251, false, ';', "\r\n"},
      {"\xEF\xBB\xBF\xC8\xE2;b\r\n", false, TableEncoding::Cp1251, true, ';', "\r\n"},
      // "Иванов;Иван;Иванович" in the DOS code page 866; Windows-1251 with its rarer
      // signs, and with a sign or two alone.
      {"\x88\xA2\xA0\xAD\xAE\xA2;\x88\xA2\xA0\xAD;\x88\xA2\xA0\xAD\xAE\xA2\xA8\xE7\r\n", false,
       TableEncoding::Cp1251, false, ';', "\r\n"},
      {"\xA8\xEB\xEA\xE8\xED \xAB\xB2\xB3\xBB;b;c;1;2;3;4;5;6;7\r\n", true, TableEncoding::Cp1251,
       false, ';', "\r\n"},
      {"O\x92Neil\x99;b;c;1;2;3;4;5;6;7\r\n", true, TableEncoding::Cp1251, false, ';', "\r\n"},
      // The same names in KOI8-R and in Mac Cyrillic.
      {"\xE9\xD7\xC1\xCE\xCF\xD7;\xE9\xD7\xC1\xCE;\xE9\xD7\xC1\xCE\xCF\xD7\xC9\xDE\r\n", false,
       TableEncoding::Cp1251, false, ';', "\r\n"},
      {"\x88\xE2\xE0\xED\xEE\xE2;\x88\xE2\xE0\xED;\x88\xE2\xE0\xED\xEE\xE2\xE8\xF7\r\n", false,
       TableEncoding::Cp1251, false, ';', "\r\n"},
      // A header of her list, with a column of decimal commas: ";" reads it as a header.
      {"№;ФИО;Курс;Группа;Оценка 1;Оценка 2;Оценка 3;Оценка 4;Оценка 5;Балл\r\n"
       "1;Иванов Иван Иванович;1;21;5;4;5;3;4;4,2\r\n",
       true, TableEncoding::Utf8, false, ';', "\r\n"},
      // A first line that names the separator, as Excel writes it when asked.
      {"sep=,\r\na;b;c;1;2;3;4;5;6;7\r\n", true, TableEncoding::Utf8, false, ',', "\r\n"},
      {"\xEF\xBB\xBFsep=\t\na,b\n", true, TableEncoding::Utf8, true, '\t', "\n"},
  };
  for (const auto& c : cases) {
    TableFormat format;
    int findings = 0;
    EXPECT_EQ(DetectTableFormat(c.Bytes, format, [&](const Finding&) { ++findings; }), c.Known)
        << c.Bytes;
    EXPECT_EQ(findings, c.Known ? 0 : 1) << c.Bytes;
    if (!c.Known) continue;
    EXPECT_EQ(format.Encoding, c.Encoding) << c.Bytes;
    EXPECT_EQ(format.ByteOrderMark, c.Mark) << c.Bytes;
    EXPECT_EQ(format.Separator, c.Separator) << c.Bytes;
    EXPECT_EQ(format.LineEnd, c.LineEnd) << c.Bytes;
  }
  TableFormat format;
  ASSERT_TRUE(DetectTableFormat("sep=;\r\nx", format, [](const Finding&) {}));
  EXPECT_EQ(format.SeparatorLine, 7u);
  EXPECT_EQ(check::table::TableText("sep=;\r\nx", format), "x");
}

// How each code page's table of short names is told, and how sure the guess is (a
// table in another code page than Windows-1251 is refused as "probably" of that code
// page when the guess is not sure): a row of three names of two or three letters is
// told right, but not with certainty; a row of names of usual length is told with
// certainty, and so is a table of three rows of short names. Names in capitals alone
// read the same in the DOS code page and in Mac Cyrillic, which the guess cannot
// tell apart.
TEST(CodePageGuess, TellsTheCodePagesApartAndHowSureItIsOnShortTables) {
  const struct {
    const char* Table;
    bool Certain;  // in a code page other than Windows-1251
  } tables[] = {
      {"Ли;Ян;Ив;1;11;5;4;5;3;4\r\n", false},
      {"Ким;Ия;Ли;1;11;5;4;5;3;4\r\n", false},
      {"Иванов;Иван;Иванович;1;11;5;4;5;3;4\r\n", true},
      {"Ёлкина;Мария-Луиза;Олеговна;1;11;5;4;5;3;4\r\n", true},
      {"Ли;Ян;Ив;1;11;5;4;5;3;4\r\nЦой;Ия;Ли;1;11;5;4;5;3;4\r\nЮн;Ева;Ян;1;11;5;4;5;3;4\r\n", true},
  };
  for (CodePage page : check::text::CodePages) {
    for (const auto& table : tables) {
      CodePageGuess guess = GuessCodePage(Encoded(table.Table, page));
      EXPECT_EQ(guess.Page, page) << static_cast<int>(page) << ": " << table.Table;
      if (page != CodePage::Windows1251) {
        EXPECT_EQ(guess.Certain, table.Certain)
            << static_cast<int>(page) << ": " << table.Table << " leads by " << guess.Lead;
      }
    }
  }
  const std::string capitals = "ИВАНОВ ИВАН ИВАНОВИЧ,1,11,5,4,5,3,4\r\n";
  EXPECT_TRUE(GuessCodePage(Encoded(capitals, CodePage::Windows1251)).Page ==
              CodePage::Windows1251);
  EXPECT_TRUE(GuessCodePage(Encoded(capitals, CodePage::Koi8R)).Certain);
  CodePageGuess dos = GuessCodePage(Encoded(capitals, CodePage::Dos866));
  EXPECT_EQ(dos.Page, CodePage::Dos866);
  EXPECT_FALSE(dos.Certain);
  EXPECT_EQ(Encoded(capitals, CodePage::Dos866), Encoded(capitals, CodePage::MacCyrillic));
  // The tables themselves: "И" and "я" of each code page.
  const struct {
    CodePage Page;
    unsigned char I, Ya;
  } letters[] = {{CodePage::Windows1251, 0xC8, 0xFF},
                 {CodePage::Dos866, 0x88, 0xEF},
                 {CodePage::Koi8R, 0xE9, 0xD1},
                 {CodePage::MacCyrillic, 0x88, 0xDF}};
  for (const auto& l : letters) {
    EXPECT_EQ(check::text::CodePageCharacter(l.Page, l.I), U'И');
    EXPECT_EQ(check::text::CodePageCharacter(l.Page, l.Ya), U'я');
  }
}

TEST(CsvCell, QuotesWhereNeededGuardsFormulasAndReadsBackEveryText) {
  const struct {
    const char* Text;
    const char* Cell;
  } cases[] = {
      {"Иванов", "Иванов"},
      {"", ""},
      {"a;b", "\"a;b\""},
      {"a,b", "a,b"},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {" lead", "\" lead\""},
      {"trail ", "\"trail \""},
      {"=1+1", "'=1+1"},
      {"+5", "'+5"},
      {"-", "'-"},
      {"@x", "'@x"},
      {"'=x", "''=x"},
      {"'x", "'x"},
      {"''", "''"},
      {"=a;b", "\"'=a;b\""},
  };
  for (const auto& c : cases) {
    std::string cell;
    AppendCell(cell, c.Text, ';');
    EXPECT_EQ(cell, c.Cell) << c.Text;
    std::vector<TableRow> rows;
    ReadCsvText(cell + "\r\n", ';', true, [&](const TableRow& row) { rows.push_back(row); });
    ASSERT_EQ(rows.size(), 1u) << c.Text;
    EXPECT_EQ(TextOfCell(rows[0].Cells[0].Text), c.Text);
  }
}

// A CSV file's cells by their names alone, a workbook's with their sheet's name, in
// quotes where the name holds a space or a sign, as the spreadsheets write it.
TEST(TableSource, NamesCellsAsTheSpreadsheetDoes) {
  const struct {
    const char* Sheet;
    std::uint64_t Row;
    std::size_t Column;
    const char* Name;
  } cases[] = {
      {"", 1, 0, "A1"},
      {"", 7, 3, "D7"},
      {"", 2, 26, "AA2"},
      {"Лист1", 7, 3, "Лист1!D7"},
      {"Sheet_1.a", 1, 0, "Sheet_1.a!A1"},
      {"Группа 21", 12, 9, "'Группа 21'!J12"},
      {"О'Нил", 1, 1, "'О''Нил'!B1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CellNameIn(TableSource{.Sheet = c.Sheet}, c.Row, c.Column), c.Name) << c.Sheet;
}

}  // namespace
