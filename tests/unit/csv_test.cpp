// The spreadsheet tables of roster-check: the CSV reader's cases, fed whole and a
// byte at a time; the format told from a file's bytes; a cell written and read
// back; the header in every language; and the import's problems, each at its cell.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "check/diagnostics/localize.h"
#include "check/diagnostics/messages.h"
#include "check/diagnostics/words.h"
#include "check/findings/messages.h"
#include "check/table/csv_cell.h"
#include "check/table/csv_columns.h"
#include "check/table/csv_export.h"
#include "check/table/csv_format.h"
#include "check/table/csv_import.h"
#include "check/table/csv_reader.h"
#include "check/table/messages.h"

using check::diagnostics::CodePoint;
using check::diagnostics::Finding;
using check::diagnostics::Message;
using check::diagnostics::Quoted;
using check::diagnostics::Say;
using check::diagnostics::SelectLanguage;
using check::diagnostics::Words;
using check::findings::CheckOptions;
using check::table::AppendCell;
using check::table::CellName;
using check::table::CsvCell;
using check::table::CsvReader;
using check::table::CsvRow;
using check::table::DetectTableFormat;
using check::table::EndCsv;
using check::table::ExportResult;
using check::table::ExportRoster;
using check::table::HeadingOf;
using check::table::ImportResult;
using check::table::ImportTable;
using check::table::IsHeader;
using check::table::Layout;
using check::table::ReadCsv;
using check::table::ReadCsvText;
using check::table::TableEncoding;
using check::table::TableFormat;
using check::table::TextOfCell;

namespace {

// The rows as "[cell|cell]", a quoted cell in <>, a line break inside quotes as
// "^", an unclosed last cell as "!".
std::string Rendered(const std::vector<CsvRow>& rows) {
  std::string out;
  for (const CsvRow& row : rows) {
    out += "[";
    for (std::size_t i = 0; i < row.Cells.size(); ++i) {
      const CsvCell& cell = row.Cells[i];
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

std::vector<CsvRow> ReadAll(const std::string& text, char separator, std::size_t piece) {
  std::vector<CsvRow> rows;
  CsvReader reader{.Separator = separator};
  auto keep = [&](const CsvRow& row) { rows.push_back(row); };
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
  std::vector<CsvRow> rows;
  ReadCsvText("\"x\ny\";b\r\n\r\n\xD0\x98\xD0\xB2;c\r\n", ';', true,
              [&](const CsvRow& row) { rows.push_back(row); });
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Number, 1u);
  EXPECT_EQ(rows[0].Cells[0].Break.Line, 1u);
  EXPECT_EQ(rows[0].Cells[0].Break.Column, 3u);
  EXPECT_EQ(rows[0].Cells[1].Start.Line, 2u);  // behind the line break in quotes
  EXPECT_EQ(rows[0].Cells[1].Start.Column, 4u);
  EXPECT_EQ(rows[2].Number, 3u);
  EXPECT_EQ(rows[2].Cells[1].Start.Line, 4u);
  EXPECT_EQ(rows[2].Cells[1].Start.Column, 4u);  // two letters of two bytes each, then ";"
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
    std::vector<CsvRow> rows;
    ReadCsvText(cell + "\r\n", ';', true, [&](const CsvRow& row) { rows.push_back(row); });
    ASSERT_EQ(rows.size(), 1u) << c.Text;
    EXPECT_EQ(TextOfCell(rows[0].Cells[0].Text), c.Text);
  }
}

TEST(CsvColumns, NamesCellsAsTheSpreadsheetDoes) {
  EXPECT_EQ(CellName(0, 1), "A1");
  EXPECT_EQ(CellName(3, 7), "D7");
  EXPECT_EQ(CellName(25, 2), "Z2");
  EXPECT_EQ(CellName(26, 2), "AA2");
  EXPECT_EQ(CellName(51, 2), "AZ2");
  EXPECT_EQ(CellName(52, 2), "BA2");
  EXPECT_EQ(CellName(701, 9), "ZZ9");
  EXPECT_EQ(CellName(702, 9), "AAA9");
}

// Every heading that the export writes, in every language, is a header that the
// import knows, whichever language it speaks itself.
TEST(CsvColumns, KnowsTheHeadersOfEveryLanguageAndTheWordsPeopleUse) {
  for (const char* written : {"ru", ""}) {
    SelectLanguage(written);
    std::string names = Words(HeadingOf(Layout::Names, 0), nullptr),
                full = Words(HeadingOf(Layout::FullName, 0), nullptr);
    for (const char* reading : {"ru", ""}) {
      SelectLanguage(reading);
      Layout layout = Layout::FullName;
      CsvRow row;
      row.Cells.push_back({.Text = names});
      EXPECT_TRUE(IsHeader(row, TableEncoding::Utf8, layout)) << names;
      EXPECT_EQ(layout, Layout::Names);
      row.Cells[0].Text = full;
      EXPECT_TRUE(IsHeader(row, TableEncoding::Utf8, layout)) << full;
      EXPECT_EQ(layout, Layout::FullName);
    }
  }
  const struct {
    const char* First;
    bool Header;
    Layout Columns;
  } cases[] = {
      {"ФАМИЛИЯ", true, Layout::Names},         {" Last name ", true, Layout::Names},
      {"Ф. И. О.", true, Layout::FullName},     {"Фамилия, имя, отчество", true, Layout::FullName},
      {"\xD4\xC8\xCE", true, Layout::FullName},  // "ФИО" in Windows-1251
      {"Иванов", false, Layout::Names},         {"", false, Layout::Names},
  };
  for (const auto& c : cases) {
    Layout layout = Layout::Names;
    CsvRow row;
    row.Cells.push_back({.Text = c.First});
    TableEncoding encoding =
        std::string(c.First).starts_with("\xD4") ? TableEncoding::Cp1251 : TableEncoding::Utf8;
    EXPECT_EQ(IsHeader(row, encoding, layout), c.Header) << c.First;
    if (c.Header) {
      EXPECT_EQ(layout, c.Columns) << c.First;
    }
  }
}

// What the import makes of a table: the text of input.txt, or "" with its findings.
struct Made {
  std::string Roster;
  std::vector<Finding> Problems;
};

Made Import(const std::string& table) {
  Made made;
  ImportTable(table, CheckOptions{}, made.Roster,
              [&](const Finding& finding) { made.Problems.push_back(finding); });
  if (!made.Problems.empty()) made.Roster.clear();
  return made;
}

std::string Imported(const std::string& table) { return Import(table).Roster; }

const std::string Ivanov = "Иванов;Иван;Иванович;1;11;5;4;5;3;4";
const std::string IvanovLines =
    "\xC8\xE2\xE0\xED\xEE\xE2 \xC8\xE2\xE0\xED \xC8\xE2\xE0\xED\xEE\xE2"
    "\xE8\xF7\r\n1\r\n11\r\n5 4 5 3 4\r\n";

TEST(CsvImport, MakesTheFourLinesOfEveryStudentInEitherLayout) {
  const struct {
    std::string Table;
    std::string Roster;
  } cases[] = {
      {Ivanov + "\r\n", IvanovLines},
      {"Фамилия;Имя;Отчество;Курс;Группа;Оценка 1;Оценка 2;Оценка 3;Оценка 4;Оценка 5\r\n" +
           Ivanov + "\r\n;;;;;;;;;\r\n;;;;;;;;;\r\n",
       IvanovLines},
      {"ФИО;Курс;Группа;1;2;3;4;5\r\nИванов Иван Иванович;1;11;5;4;5;3;4\r\n", IvanovLines},
      {"Иванов Иван Иванович,1,11,5,4,5,3,4\r\n", IvanovLines},  // no header: 8 cells say it
  };
  for (const auto& c : cases) EXPECT_EQ(Imported(c.Table), c.Roster) << c.Table;
  // Numbers are written as they stand, spaces around them aside; empty cells past the
  // layout's last column are Excel's, and do not count; LF stays LF.
  EXPECT_EQ(Imported("Иванов;Иван;Иванович; 01 ;$B;5;4;5;3;+4;;\n"),
            "\xC8\xE2\xE0\xED\xEE\xE2 \xC8\xE2\xE0\xED \xC8\xE2\xE0\xED\xEE\xE2\xE8\xF7\n01\n$B\n"
            "5 4 5 3 +4\n");
}

// A problem as the test expects it: where (line and column, or none for the whole
// table) and what it says, as data.
struct Problem {
  std::uint64_t Line, Column;
  Message Says;
};

std::vector<Problem> ProblemsOf(const Made& made) {
  std::vector<Problem> problems;
  for (const Finding& f : made.Problems)
    problems.push_back({f.Placed ? f.Where.Line : 0, f.Placed ? f.Where.Column : 0, f.Text});
  return problems;
}

bool operator==(const Problem& a, const Problem& b) {
  return a.Line == b.Line && a.Column == b.Column && a.Says == b.Says;
}

std::ostream& operator<<(std::ostream& out, const Problem& p) {
  return out << p.Line << ":" << p.Column << ": " << Words(p.Says, nullptr);
}

TEST(CsvImport, NamesEveryProblemByItsCellAndWritesNothing) {
  namespace msg = check::table::msg;
  auto names = [](std::size_t column) { return HeadingOf(Layout::Names, column); };
  auto full = [](std::size_t column) { return HeadingOf(Layout::FullName, column); };
  const Quoted dash{"-"};
  const Message namesLayout = Say(msg::NamesLayout);
  const std::string header = "Фамилия;Имя;Отчество;Курс;Группа;1;2;3;4;5\r\n";
  const struct {
    std::string Table;
    std::vector<Problem> Problems;
  } cases[] = {
      {header + "Иванов;Иван Петр;Иванович;1;11;5,0;4;5;3;\r\n",
       {{2, 8, Say(msg::CellNameSpace, "B2", names(1), Quoted{"Иван Петр"}, dash)},
        {2, 32, Say(msg::CellFractionOfWhole, "F2", names(5), Quoted{"5,0"}, "5")},
        {2, 42, Say(msg::CellNumberEmpty, "J2", names(9))}}},
      {"Константинопольский-Задунайский;Иван;Иванович;1;11;5;4;5;3;4\r\n",
       {{1, 1,
         Say(msg::CellNameTooLong, "A1", names(0), 31, Quoted{"Константинопольский-Задунайский"},
             30)}}},
      {"Иванов;;Иванович;1;11;5;4;5;3;4\r\n",
       {{1, 8, Say(msg::CellNameEmpty, "B1", names(1), dash)}}},
      {"Иванов;Иван;Иванович;пять;300;4.5;о;x;-1;5\r\n",
       {{1, 22, Say(msg::CellNotANumber, "D1", names(3), Quoted{"пять"})},
        {1, 27, Say(msg::CellOutOfRange, "E1", names(4), Quoted{"300"}, 44)},
        {1, 31, Say(msg::CellFraction, "F1", names(5), Quoted{"4.5"})},
        {1, 35,
         Say(msg::CellRussianLookalike, "G1", names(6), Quoted{"о"}, Quoted{"о"}, 0,
             CodePoint{U'\u043E'})},
        {1, 37, Say(msg::CellNotANumber, "H1", names(7), Quoted{"x"})},
        {1, 39, Say(msg::CellOutOfRange, "I1", names(8), Quoted{"-1"}, 255)}}},
      {"Иванов;Иван;Иванович;1;11;O;і;5;3;4\r\n",
       {{1, 27,
         Say(msg::CellLatinLookalike, "F1", names(5), Quoted{"O"}, Quoted{"O"}, 0,
             CodePoint{U'O'})},
        {1, 29,
         Say(msg::CellCyrillicLookalike, "G1", names(6), Quoted{"і"}, Quoted{"і"}, 1,
             CodePoint{U'\u0456'})}}},
      {Ivanov + "\r\nПетров;Пётр;1;11;5;4;5;3;4\r\n" + Ivanov + ";7\r\n",
       {{2, 1, Say(msg::RowCells, 2, 9, 10, namesLayout)},
        {3, 1, Say(msg::RowCells, 3, 11, 10, namesLayout)}}},
      {"\"Иванов\r\nПетров\";Иван;Иванович;1;11;5;4;5;3;4\r\n",
       {{1, 8, Say(msg::CellLineBreak, "A1", names(0), Quoted{"Иванов\\x0D\\x0AПетров"})}}},
      {"Әлиев;Иван;Иванович;1;11;5;4;5;3;4\r\n",
       {{1, 1, Say(msg::CellLacking, "A1", names(0), Quoted{"Ә"}, "U+04D8", Quoted{"Әлиев"})}}},
      {"Иванов;Иван\tИ;Иванович;1;11;5;4;5;3;4\r\nИванов;Иван\xC2\xA0;Иванович;1;11;5;4;5;3;4\r\n",
       {{1, 8, Say(msg::CellTab, "B1", names(1), Quoted{"Иван\\x09И"})},
        {2, 8,
         Say(msg::CellOtherSpace, "B2", names(1), CodePoint{U'\u00A0'}, Quoted{"Иван\\u00A0"})}}},
      {"Иванов Иван;1;11;5;4;5;3;4\r\nИванов  Иван Иванович;1;11;5;4;5;3;4\r\n",
       {{1, 1, Say(msg::CellWords, "A1", full(0), 2, Quoted{"Иванов Иван"})},
        {2, 1, Say(msg::CellFullNameSpaces, "A2", full(0), Quoted{"Иванов  Иван Иванович"})}}},
      {Ivanov + ";\"open\r\n", {{1, 37, Say(msg::Unclosed, "K1")}}},
      {header + ";;;;;;;;;\r\n", {{0, 0, Say(msg::NoStudentInTable)}}},
      {"Список группы 21\r\n" + header + Ivanov + "\r\n",
       {{1, 1, Say(msg::RowCells, 1, 1, 10, namesLayout)}, {2, 1, Say(msg::SecondHeader, 2)}}},
  };
  for (const auto& c : cases) {
    Made made = Import(c.Table);
    EXPECT_EQ(made.Roster, "");
    EXPECT_EQ(ProblemsOf(made), c.Problems) << c.Table;
  }
}

// Whether a message, or one said in it, suggests a command.
bool SuggestsACommand(const Message& message) {
  for (const check::diagnostics::Argument& argument : message.Arguments) {
    if (argument.Kind == check::diagnostics::ArgumentKind::Command) return true;
    if (argument.Said && SuggestsACommand(*argument.Said)) return true;
    if (argument.Line && SuggestsACommand(argument.Line->Text)) return true;
  }
  return false;
}

// What the cell checks let pass and roster-check finds in the text made (here a byte
// that Windows-1251 has no character for, and a name line that reads as a row of a
// table) is an error of the row that made it; and it suggests no command, least of all
// --from-csv, the one being run.
TEST(CsvImport, SaysWhatRosterCheckFindsInTheTextMadeOfTheRowThatMadeIt) {
  namespace msg = check::table::msg;
  Made made =
      Import("Ivanov;Ivan;Ivanovich;1;11;5;4;5;3;4\r\nAb\x98;Ivan;Ivanovich;1;11;5;4;5;3;4\r\n");
  ASSERT_FALSE(made.Problems.empty());
  const Message& first = made.Problems[0].Text;
  EXPECT_STREQ(first.Id, msg::MadeStudentFinding.Id);
  EXPECT_EQ(made.Problems[0].Where.Line, 2u);
  const Finding& said = *first.Arguments[0].Line;
  EXPECT_EQ(first.Arguments[0].Text, "input.txt");
  EXPECT_EQ(said.Where.Line, 5u);
  EXPECT_EQ(said.Kind, check::diagnostics::Severity::Warning);

  made = Import("\"a;b;c;d;e;f;g;h\";Ivan;Ivanovich;1;11;5;4;5;3;4\r\n");
  ASSERT_FALSE(made.Problems.empty());
  EXPECT_EQ(made.Problems[0].Text.Arguments[0].Line->Text, Say(check::findings::msg::TableMade));
  for (const Finding& problem : made.Problems) EXPECT_FALSE(SuggestsACommand(problem.Text));
}

// A problem that repeats is shown ten times, then counted: one more line says how
// many more there are, at the last one shown; the count of errors is all of them.
TEST(CsvImport, ShowsAProblemThatRepeatsTenTimes) {
  std::string table, roster;
  for (int row = 0; row < 13; ++row) table += "Иванов;Иван;Иванович;1;11;5;4;5;3;\r\n";
  table += "Иванов;Иван;Иванович;1;11;5;4;5;3\r\n";
  std::vector<Finding> shown;
  ImportResult result = ImportTable(table, CheckOptions{}, roster,
                                    [&](const Finding& finding) { shown.push_back(finding); });
  EXPECT_EQ(result.Errors, 14u);
  ASSERT_EQ(shown.size(), 12u);
  for (int row = 1; row <= 10; ++row) {
    EXPECT_EQ(shown[row - 1].Where.Line, static_cast<std::uint64_t>(row));
    EXPECT_STREQ(shown[row - 1].Text.Id, check::table::msg::CellNumberEmpty.Id);
  }
  EXPECT_STREQ(shown[10].Text.Id, check::table::msg::RowCells.Id);
  // The count comes last, so that the lines keep the order of the file.
  EXPECT_FALSE(shown[11].Placed);
  EXPECT_EQ(shown[11].Text, Say(check::diagnostics::msg::MoreLikeIt, 3, 10));
}

// A roster that roster reads as meant comes back from its table byte for byte.
TEST(CsvExport, WritesATableThatImportsBackIntoTheSameFile) {
  SelectLanguage("ru");
  const std::string rosters[] = {
      IvanovLines,
      "O'Neil \"Star\" =x\n$1F\n007\n+5 -0 0x3 5 4\n",
      "A;b C,d -\r\n1\r\n2\r\n3 4 5 1 2\r\n" + IvanovLines,
  };
  for (const std::string& roster : rosters) {
    std::string table, back;
    ExportResult exported = ExportRoster(roster, CheckOptions{}, table, [](const Finding&) {});
    ASSERT_FALSE(exported.Refused) << roster;
    EXPECT_TRUE(table.starts_with("\xEF\xBB\xBF\xD0\xA4\xD0\xB0")) << table;  // "Фа"
    ImportResult imported = ImportTable(table, CheckOptions{}, back, [&](const Finding& finding) {
      ADD_FAILURE() << Words(finding.Text, nullptr) << " in " << table;
    });
    EXPECT_EQ(imported.Errors, 0u);
    EXPECT_EQ(back, roster) << table;
  }
  std::string table;
  EXPECT_TRUE(
      ExportRoster("Иванов Иван Иванович\r\nвторой\r\n", CheckOptions{}, table, [](const Finding&) {
      }).Refused);
  SelectLanguage("");
}

}  // namespace
