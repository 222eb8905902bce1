// A table as the import reads it, whatever its kind: the heading words in every
// language, what reads as a header, the layout decided by the table as a whole, the
// import of a CSV file, an .xlsx and an .ods along one path, each problem named by
// its cell in the order of the cells, and the export, with what does not come back.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "check/diagnostics/finding.h"
#include "check/diagnostics/localize.h"
#include "check/table/csv_export.h"
#include "check/table/headings.h"
#include "check/table/table_import.h"
#include "check/table/table_layout.h"
#include "check/table/workbook_table.h"
#include "workbook_zip_maker.h"

using check::diagnostics::Finding;
using check::diagnostics::SelectLanguage;
using check::diagnostics::Severity;
using check::findings::CheckOptions;
using check::table::ExportResult;
using check::table::ExportRoster;
using check::table::Field;
using check::table::FieldHeading;
using check::table::HeadingWord;
using check::table::HeadingWords;
using check::table::ImportResult;
using check::table::ImportTable;
using check::table::MatchHeading;
using check::table::ReadsAsHeader;
using check::table::TableCell;
using check::table::TableEncoding;
using check::table::TableRow;

namespace {

// UTF-8 text of Cyrillic letters and other bytes in Windows-1251 (the bytes that are
// no Cyrillic letter's stay as they are), and in UTF-16 LE with its byte-order mark.
std::string Cp1251(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte != 0xD0 && byte != 0xD1) {
      out += utf8[i];
      continue;
    }
    char32_t c = (byte & 0x1F) << 6 | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
    out += static_cast<char>(c == U'ё' ? 0xB8 : c == U'Ё' ? 0xA8 : c - 0x410 + 0xC0);
  }
  return out;
}
std::string Utf16(const std::string& utf8) {
  std::string out = "\xFF\xFE";
  for (char c : Cp1251(utf8)) {
    auto byte = static_cast<unsigned char>(c);
    char32_t character = byte < 0x80 ? byte : byte == 0xB8 ? U'ё' : byte - 0xC0 + 0x410;
    out += {static_cast<char>(character & 0xFF), static_cast<char>(character >> 8)};
  }
  return out;
}

TableRow RowOf(const std::vector<std::string>& cells) {
  TableRow row;
  row.Number = 1;
  for (const std::string& text : cells) row.Cells.push_back(TableCell{.Text = text});
  row.Width = row.Cells.size();
  return row;
}

// Every heading that the export writes, in every language, is one of the heading
// words, whichever language the import speaks itself; each word is found as people
// write it, and a grade's word with its number.
TEST(Headings, KnowsTheHeadingsOfEveryLanguageAndTheWordsPeopleUse) {
  const Field fields[] = {Field::FullName,   Field::Surname, Field::FirstName,
                          Field::Patronymic, Field::Course,  Field::Group};
  for (const char* written : {"ru", ""}) {
    SelectLanguage(written);
    for (Field field : fields) {
      std::string heading = FieldHeading(field);
      SelectLanguage("");
      EXPECT_EQ(MatchHeading(heading, TableEncoding::Utf8).Holds.front(), field) << heading;
      SelectLanguage(written);
    }
    std::string grade = FieldHeading(Field::Grade, 3);
    SelectLanguage("ru");
    check::table::HeadingMatch match = MatchHeading(grade, TableEncoding::Utf8);
    EXPECT_EQ(match.Holds, std::vector<Field>{Field::Grade}) << grade;
    EXPECT_EQ(match.Grade, 3) << grade;
  }
  SelectLanguage("");
  for (const HeadingWord& word : HeadingWords)
    EXPECT_FALSE(MatchHeading(word.Word, TableEncoding::Utf8).Holds.empty()) << word.Word;
  const struct {
    const char* Heading;
    std::vector<Field> Holds;
    int Grade;
  } cases[] = {
      {"ФАМИЛИЯ", {Field::Surname}, 0},
      {" Last name: ", {Field::Surname}, 0},
      {"Ф. И. О.", {Field::FullName}, 0},
      {"фамилия, имя, отчество.", {Field::FullName}, 0},
      {"№ п/п", {Field::Number}, 0},
      {"Name", {Field::FullName, Field::FirstName}, 0},
      {"Оценка 5", {Field::Grade}, 5},
      {"оценка", {Field::Grade}, 0},
      {"Оценка 6", {}, 0},
      {"Курс 1", {}, 0},
      {"Ёлкин", {}, 0},
      {"", {}, 0},
  };
  for (const auto& c : cases) {
    check::table::HeadingMatch match = MatchHeading(c.Heading, TableEncoding::Utf8);
    EXPECT_EQ(match.Holds, c.Holds) << c.Heading;
    EXPECT_EQ(match.Grade, c.Grade) << c.Heading;
  }
  EXPECT_EQ(MatchHeading("\xD4\xC8\xCE", TableEncoding::Cp1251).Holds,  // "ФИО"
            std::vector<Field>{Field::FullName});
}

// A header is a header: a name's heading, and the course and the group or most of its
// cells heading words; a student called Name, Student or Ученик is a student.
TEST(TableLayout, ARowReadsAsAHeaderOnlyWhenItIsOne) {
  const struct {
    std::vector<std::string> Cells;
    bool Header;
  } cases[] = {
      {{"Фамилия", "Имя", "Отчество", "Курс", "Группа", "Оценка 1", "Оценка 2", "Оценка 3",
        "Оценка 4", "Оценка 5"},
       true},
      {{"№", "ФИО", "Дата рождения", "Курс", "Группа", "Математика", "Физика", "Химия", "История",
        "Литература"},
       true},
      {{"ФИО", "Курс", "Группа", "1", "2", "3", "4", "5"}, true},
      {{"Full name", "Grade 1", "Grade 2"}, true},
      {{"Name", "Student", "Ученик", "1", "11", "5", "4", "5", "3", "4"}, false},
      {{"Ученик", "1", "11", "5", "4", "5", "3", "4"}, false},
      {{"Фамилия", "Имя", "Отчество", "1", "11", "5", "4", "5", "3", "4"}, false},
      {{"Курс", "Группа", "1", "11"}, false},
      {{"Список группы 21"}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReadsAsHeader(RowOf(c.Cells), TableEncoding::Utf8), c.Header) << c.Cells[0];
}

// What the import makes of a table's bytes: the text of input.txt, or its findings,
// each "LINE:COLUMN: TEXT" (English), or "TEXT" for one without a place.
std::string Imported(const std::string& table, bool all = false) {
  SelectLanguage("");
  std::string roster, findings;
  ImportTable(table, CheckOptions{.ShowAll = all}, roster, [&](const Finding& finding) {
    findings += (finding.Placed ? std::to_string(finding.Where.Line) + ":" +
                                      std::to_string(finding.Where.Column) + ": "
                                : std::string()) +
                (finding.Kind == Severity::Note ? "note: " : "") + finding.Text + "\n";
  });
  return findings + roster;
}

const std::string Ivanov = "Иванов;Иван;Иванович;1;11;5;4;5;3;4";
const std::string IvanovLines =
    "\xC8\xE2\xE0\xED\xEE\xE2 \xC8\xE2\xE0\xED \xC8\xE2\xE0\xED\xEE\xE2"
    "\xE8\xF7\r\n1\r\n11\r\n5 4 5 3 4\r\n";
const std::string Header10 =
    "Фамилия;Имя;Отчество;Курс;Группа;Оценка 1;Оценка 2;Оценка 3;Оценка 4;Оценка 5\r\n";

TEST(TableImport, MakesTheFourLinesOfEveryStudentInEveryLayout) {
  const struct {
    std::string Table;
    std::string Made;  // the notes, then the roster
  } cases[] = {
      {Ivanov + "\r\n", IvanovLines},
      {Header10 + Ivanov + "\r\n;;;;;;;;;\r\n;;;;;;;;;\r\n", IvanovLines},
      {"ФИО;Курс;Группа;1;2;3;4;5\r\nИванов Иван Иванович;1;11;5;4;5;3;4\r\n", IvanovLines},
      {"Иванов Иван Иванович,1,11,5,4,5,3,4\r\n", IvanovLines},  // no header: 8 cells say it
      // Her list: a title above the header, "№", the full name, a date of birth, an
      // average; the notes say what is skipped.
      {"Список группы 21;;;;;;;;;;\r\n;;;;;;;;;;\r\n"
       "№;ФИО;Дата рождения;Курс;Группа;Оценка 1;Оценка 2;Оценка 3;Оценка 4;Оценка 5;Средний "
       "балл\r\n1;Иванов Иван Иванович;14.03.2007;1;11;5;4;5;3;4;4,2\r\n",
       "note: 1 row above the header is skipped: 1 \"Список группы 21\"\n"
       "note: 3 columns that roster does not use are skipped: A \"№\", C \"Дата рождения\", K "
       "\"Средний балл\"\n" +
           IvanovLines},
      // The columns in another order, headed in English, with a note column; the grades
      // headed by subjects, found as the five columns of numbers behind the group.
      {"Group;Course;Surname;First name;Patronymic;Maths;Physics;Note;Chemistry;History;Art\r\n"
       "11;1;Иванов;Иван;Иванович;5;4;ok;5;3;4\r\n",
       "note: 1 column that roster does not use is skipped: H \"Note\"\n" + IvanovLines},
      // Without a header: a first column of running numbers is skipped.
      {"1;" + Ivanov + "\r\n2;" + Ivanov + "\r\n",
       "note: 1 column that roster does not use is skipped: A\n" + IvanovLines + IvanovLines},
      // The separator that a first line names.
      {"sep=,\r\nИванов,Иван,Иванович,1,11,5,4,5,3,4\r\n", IvanovLines},
  };
  for (const auto& c : cases) EXPECT_EQ(Imported(c.Table), c.Made) << c.Table;
  // Numbers are written as they stand, spaces around them aside; empty cells past the
  // layout's last column are Excel's, and do not count; LF stays LF.
  EXPECT_EQ(Imported("Иванов;Иван;Иванович; 01 ;$B;5;4;5;3;+4;;\n"),
            "\xC8\xE2\xE0\xED\xEE\xE2 \xC8\xE2\xE0\xED \xC8\xE2\xE0\xED\xEE\xE2\xE8\xF7\n01\n$B\n"
            "5 4 5 3 +4\n");
}

TEST(TableImport, NamesEveryProblemByItsCellAndWritesNothing) {
  const std::string header = "Фамилия;Имя;Отчество;Курс;Группа;1;2;3;4;5\r\n";
  const struct {
    std::string Table;
    std::string Findings;
  } cases[] = {
      {header + "Иванов;Иван Петр;Иванович;1;11;5,0;4;5;3;\r\n",
       "2:8: cell B2 (First name) holds a space: \"Иван Петр\"; roster would split the name line "
       "there, so keep one word in the cell (join words with \"-\")\n"
       "2:32: cell F2 (Grade 1) holds \"5,0\", a number with a fraction; roster reads whole "
       "numbers only: write 5\n"
       "2:42: cell J2 (Grade 5) is empty; roster needs a whole number from 0 to 255 there\n"},
      {"Константинопольский-Задунайский;Иван;Иванович;1;11;5;4;5;3;4\r\n",
       "1:1: cell A1 (Surname) holds a name of 31 letters: \"Константинопольский-Задунайский\"; "
       "roster keeps only its first 30\n"},
      {"Иванов;;Иванович;1;11;5;4;5;3;4\r\n",
       "1:8: cell B1 (First name) is empty; roster needs every name (type \"-\" for a name that a "
       "student has not)\n"},
      {"Иванов;Иван;Иванович;пять;300;4.5;о;x;-1;5\r\n",
       "1:22: cell D1 (Course) holds \"пять\", which is not a whole number from 0 to 255\n"
       "1:27: cell E1 (Group) holds \"300\", outside 0 to 255; roster would store 44\n"
       "1:31: cell F1 (Grade 1) holds \"4.5\", a number with a fraction; roster reads whole "
       "numbers only\n"
       "1:35: cell G1 (Grade 2) holds \"о\": \"о\" is a letter that looks like the digit 0 "
       "(U+043E CYRILLIC SMALL LETTER O); type the digit\n"
       "1:37: cell H1 (Grade 3) holds \"x\", which is not a whole number from 0 to 255\n"
       "1:39: cell I1 (Grade 4) holds \"-1\", outside 0 to 255; roster would store 255\n"},
      {Ivanov + "\r\nПетров;Пётр;1;11;5;4;5;3;4\r\n" + Ivanov + ";7\r\n" + Ivanov + "\r\n",
       "2:1: row 2 has 9 cells; roster needs 10 here: surname, first name, patronymic, course, "
       "group and five grades\n"
       "3:1: row 3 has 11 cells; roster needs 10 here: surname, first name, patronymic, course, "
       "group and five grades\n"},
      {"\"Иванов\r\nПетров\";Иван;Иванович;1;11;5;4;5;3;4\r\n",
       "1:8: cell A1 (Surname) holds a line break, which would end the line of input.txt there: "
       "\"Иванов\\x0D\\x0AПетров\"\n"},
      {"Әлиев;Иван;Иванович;1;11;5;4;5;3;4\r\n",
       "1:1: cell A1 (Surname) holds \"Ә\" (U+04D8), which Windows-1251 lacks: \"Әлиев\"; "
       "replace it\n"},
      {"Иванов Иван;1;11;5;4;5;3;4\r\nИванов  Иван Иванович;1;11;5;4;5;3;4\r\n",
       "1:1: cell A1 (Full name) holds 2 words: \"Иванов Иван\"; roster needs three, the surname, "
       "first name and patronymic\n"
       "2:1: cell A2 (Full name) starts or ends with a space, or has two in a row: \"Иванов  Иван "
       "Иванович\"; roster splits the names at every space\n"},
      {Ivanov + ";\"open\r\n",
       "1:37: the quote that opens cell K1 is never closed, so the rest of "
       "the file is read into that cell\n"},
      {header + ";;;;;;;;;\r\n",
       "the table holds no student: no row but empty ones and a header\n"},
      {header + Ivanov + "\r\n" + header,
       "3:1: row 3 reads as a second header, below the one in row 1; delete it\n"},
      // The layout is the one of most rows: a first row with its last grades empty is
      // that row's problem.
      {"Иванов;Иван;Иванович;1;11;5;4;5;;\r\n" + Ivanov + "\r\n" + Ivanov + "\r\n",
       "1:33: cell I1 (Grade 4) is empty; roster needs a whole number from 0 to 255 there\n"
       "1:34: cell J1 (Grade 5) is empty; roster needs a whole number from 0 to 255 there\n"},
      // A header that lacks columns is one finding, whatever the rows below it.
      {"№;ФИО;Курс;Оценка 1;Оценка 2\r\n1;Иванов Иван Иванович;1;5;4\r\n2;x;y;z;w\r\n",
       "the header in row 1 has no column for Group, Grade 3, Grade 4, Grade 5 (found: B \"ФИО\", "
       "C \"Курс\", D \"Оценка 1\", E \"Оценка 2\"); add those columns, or head them with the "
       "words of the user guide\n"},
      // A row past any list's width is refused, named.
      {Ivanov + std::string(2000, ';') + "x\r\n",
       "1:1: row 1 has more than 1000 cells, which no list of students has; delete the cells "
       "past the last column of the list\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Imported(c.Table), c.Findings) << c.Table;
}

// Every character that roster would keep inside a name and a person does not see (a
// tab, a no-break space, a control character, byte 0x98 of a Windows-1251 table, which
// is no character) is named by its cell in the first run, in the order of the cells,
// whatever order the columns stand in.
TEST(TableImport, NamesEveryCharacterProblemByItsCellInTheOrderOfTheCells) {
  const std::string table =
      "Группа;Курс;Фамилия;Имя;Отчество;Оценка 1;Оценка 2;Оценка 3;Оценка 4;Оценка 5\r\n"
      "11;1;Ив\x98ан;Ив\x01ан;Иван\tович;5;4;5;3;4\r\n"
      "11;пять;Петров;Пётр\xA0;Петрович;5;4;5;3;4\r\n";
  EXPECT_EQ(Imported(Cp1251(table)),
            "2:6: cell C2 (Surname) holds a byte that is no character in Windows-1251 (0x98), "
            "which roster would keep inside the name: \"Ив\\x98ан\"\n"
            "2:12: cell D2 (First name) holds U+0001, which shows as nothing and which roster "
            "would keep inside the name: \"Ив\\x01ан\"\n"
            "2:18: cell E2 (Patronymic) holds a tab, which roster would keep inside the name: "
            "\"Иван\\x09ович\"\n"
            "3:4: cell B3 (Course) holds \"пять\", which is not a whole number from 0 to 255\n"
            "3:16: cell D3 (First name) holds U+00A0 NO-BREAK SPACE, a space that separates no "
            "names, which roster would keep inside the name: \"Пётр\\u00A0\"\n");
}

// What the cell checks let pass and roster-check finds in the text made (here the bytes
// of a UTF-8 byte-order mark at the start of a Windows-1251 name) is an error of the
// row that made it, said without a place in the file, which is not written.
TEST(TableImport, SaysWhatRosterCheckFindsInTheTextMadeOfTheRowThatMadeIt) {
  std::string made = Imported(
      "Surname;First name;Patronymic;Course;Group;1;2;3;4;5\r\n"
      "\xEF\xBB\xBF\xC8\xE2;Ivan;Ivanovich;1;11;5;4;5;3;4\r\n");
  EXPECT_TRUE(
      made.starts_with("2:1: roster-check would say this of the student that row 2 "
                       "makes: the file starts with a UTF-8 byte-order mark"))
      << made;
  EXPECT_EQ(made.find("input.txt:"), std::string::npos) << made;
}

// A problem that repeats is shown ten times, then counted: one more line says how
// many more there are, at the last one shown; the count of errors is all of them.
TEST(TableImport, ShowsAProblemThatRepeatsTenTimes) {
  std::string table, roster, shown;
  for (int row = 0; row < 13; ++row) table += "Иванов;Иван;Иванович;1;11;5;4;5;3;\r\n";
  table += "Иванов;Иван;Иванович;1;11;5;4;5;3\r\n";
  SelectLanguage("");
  ImportResult result = ImportTable(table, CheckOptions{}, roster, [&](const Finding& finding) {
    // The line and the first two words ("cell J7", "row 14"), or the whole text of a
    // note about the whole file.
    if (!finding.Placed) {
      shown += finding.Text + "\n";
      return;
    }
    shown += std::to_string(finding.Where.Line) + " " +
             finding.Text.substr(0, finding.Text.find(' ', finding.Text.find(' ') + 1)) + "\n";
  });
  EXPECT_EQ(result.Errors, 14u);
  std::string expected;
  for (int row = 1; row <= 10; ++row)
    expected += std::to_string(row) + " cell J" + std::to_string(row) + "\n";
  // The count comes last, so that the lines keep the order of the file.
  expected += "14 row 14\n(and 3 more like the one at line 10; --all shows every one)\n";
  EXPECT_EQ(shown, expected);
}

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(ROSTER_TABLE_FIXTURES) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Her list as Excel (here openpyxl), LibreOffice Calc and its CSV save it: each kind
// makes the same input.txt, with the same notes of what is skipped.
TEST(TableImport, ReadsHerListFromEveryKindOfFileAlike) {
  const std::string notes =
      "note: 1 row above the header is skipped: 1 \"Список группы 21\"\n"
      "note: 2 columns that roster does not use are skipped: A \"№\", C \"Дата рождения\"\n";
  const std::string sheet = "note: the students are read from the sheet \"Лист1\"\n";
  const std::string students =
      "Абрамова Анна Сергеевна\r\n1\r\n21\r\n5 4 5 5 4\r\n"
      "Борисов Илья Петрович\r\n1\r\n21\r\n3 4 4 3 5\r\n"
      "Ёлкина Мария-Луиза Олеговна\r\n1\r\n21\r\n5 5 5 5 5\r\n";
  std::string roster = Cp1251(students);
  std::string lf = roster;  // LibreOffice's CSV ends its lines with LF
  for (std::size_t at = lf.find("\r\n"); at != std::string::npos; at = lf.find("\r\n", at))
    lf.erase(at, 1);
  const struct {
    const char* File;
    std::string Made;
  } cases[] = {
      {"her-table.xlsx", sheet + notes + roster},
      {"her-table-libreoffice.xlsx", sheet + notes + roster},
      {"her-table.ods", sheet + notes + roster},
      {"her-table-cp1251.csv", notes + lf},
      {"her-table-utf8.csv", notes + lf},
  };
  for (const auto& c : cases) EXPECT_EQ(Imported(Fixture(c.File)), c.Made) << c.File;
  const struct {
    const char* File;
    const char* CodePage;
  } others[] = {{"her-table-cp866.csv", "the DOS code page 866"},
                {"her-table-koi8r.csv", "KOI8-R"},
                {"her-table-mac.csv", "Mac Cyrillic"}};
  for (const auto& c : others)
    EXPECT_TRUE(Imported(Fixture(c.File))
                    .starts_with(std::string("the table's letters are in ") + c.CodePage))
        << Imported(Fixture(c.File));
}

// An OpenDocument spreadsheet of sheets, each of rows of cells, "=" before a number's
// text; a cell "^N" covers the N cells below it with the one above (a merged range).
std::string Ods(
    const std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>>& sheets) {
  std::string body;
  for (const auto& [name, rows] : sheets) {
    body += "<table:table table:name=\"" + name + "\">";
    for (const auto& row : rows) {
      body += "<table:table-row>";
      for (const std::string& cell : row) {
        if (cell.empty()) {
          body += "<table:table-cell/>";
        } else if (cell[0] == '=') {
          body += "<table:table-cell office:value-type=\"float\" office:value=\"" + cell.substr(1) +
                  "\"><text:p>" + cell.substr(1) + "</text:p></table:table-cell>";
        } else if (cell[0] == '^') {
          body += "<table:covered-table-cell/>";
        } else if (cell[0] == '|') {  // the first cell of a range down the rows
          std::size_t bar = cell.find('|', 1);
          body += "<table:table-cell office:value-type=\"float\" office:value=\"" +
                  cell.substr(bar + 1) + "\" table:number-rows-spanned=\"" +
                  cell.substr(1, bar - 1) + "\"><text:p>" + cell.substr(bar + 1) +
                  "</text:p></table:table-cell>";
        } else {
          body += "<table:table-cell office:value-type=\"string\"><text:p>" + cell +
                  "</text:p></table:table-cell>";
        }
      }
      body += "</table:table-row>";
    }
    body += "</table:table>";
  }
  return zip_maker::Ods(body);
}

// Of a workbook, the first sheet that holds students is read, and said; its cells are
// named with the sheet's name; a group merged down the rows is every row's group; a
// problem that repeats is counted after the last one shown, which has no line.
TEST(TableImport, ReadsTheFirstSheetOfAWorkbookThatHoldsStudents) {
  const std::vector<std::string> header = {"ФИО",      "Курс",     "Группа",   "Оценка 1",
                                           "Оценка 2", "Оценка 3", "Оценка 4", "Оценка 5"};
  std::string book = Ods({{"Титул", {{"Ведомость"}, {"2025/26"}}},
                          {"Группа 21",
                           {header,
                            {"Иванов Иван Иванович", "=1", "|2|11", "=5", "=4", "=5", "=3", "=4"},
                            {"Иванов Иван Иванович", "=1", "^", "=5", "=4", "=5", "=3", "=4"}}}});
  EXPECT_EQ(Imported(book), "note: the students are read from the sheet \"Группа 21\"\n" +
                                IvanovLines + IvanovLines);
  std::vector<std::vector<std::string>> rows = {header};
  for (int i = 0; i < 12; ++i)
    rows.push_back({"Иванов Иван", "=1", "=11", "=5", "=4", "=5", "=3", "=4"});
  std::string shown = Imported(Ods({{"Группа 21", rows}}));
  EXPECT_TRUE(
      shown.starts_with("note: the students are read from the sheet \"Группа 21\"\n"
                        "cell 'Группа 21'!A2 (Full name) holds 2 words: \"Иванов Иван\""))
      << shown;
  EXPECT_TRUE(
      shown.ends_with("\nnote: (and 2 more like the last one shown; --all shows every one)\n"))
      << shown;
  EXPECT_EQ(Imported(Fixture("../workbook/school-libreoffice.xls")),
            "the file is an old Excel workbook (.xls, Excel 97–2003), which roster-check does not "
            "read; open it in Excel or LibreOffice Calc and save it as \"Excel Workbook "
            "(*.xlsx)\"\n");
  EXPECT_EQ(Imported(Ods({{"Лист1", {}}})),
            "the workbook holds no student: each of its sheets is empty\n");
  // Where a damaged workbook goes wrong is a note; the name of a part, as its zip holds
  // it, is shown as UTF-8 even where it is none.
  check::workbook::WorkbookError error;
  error.Kind = check::workbook::ErrorKind::XmlSyntax;
  error.Part = "xl/\xFF.xml";
  error.Offset = 7;
  Finding damaged = check::table::WorkbookProblem(error);
  ASSERT_EQ(damaged.Notes.size(), 1u);
  EXPECT_EQ(damaged.Notes[0].Text, "at byte 7 of the workbook's part \"xl/\\xFF.xml\"");
}

// A roster that roster reads as meant comes back from its table byte for byte; one in
// UTF-8 or UTF-16 is exported as it reads once converted; one that would not come
// back is exported with a warning of what --from-table would refuse, or of the first
// line that it would make otherwise.
TEST(CsvExport, WritesATableThatImportsBackOrSaysWhatDoesNot) {
  SelectLanguage("ru");
  const std::string rosters[] = {
      IvanovLines,
      "O'Neil \"Star\" =x\n$1F\n007\n+5 -0 0x3 5 4\n",
      "A;b C,d -\r\n1\r\n2\r\n3 4 5 1 2\r\n" + IvanovLines,
  };
  for (const std::string& roster : rosters) {
    std::string table, back;
    ExportResult exported = ExportRoster(roster, CheckOptions{}, table, [&](const Finding& f) {
      ADD_FAILURE() << f.Text << " of " << roster;
    });
    ASSERT_FALSE(exported.Refused) << roster;
    EXPECT_TRUE(table.starts_with("\xEF\xBB\xBF\xD0\xA4\xD0\xB0")) << table;  // "Фа"
    ImportResult imported = ImportTable(table, CheckOptions{}, back, [&](const Finding& finding) {
      ADD_FAILURE() << finding.Text << " in " << table;
    });
    EXPECT_EQ(imported.Errors, 0u);
    EXPECT_EQ(back, roster) << table;
  }
  SelectLanguage("");
  std::string table;
  EXPECT_TRUE(
      ExportRoster("Иванов Иван Иванович\r\nвторой\r\n", CheckOptions{}, table, [](const Finding&) {
      }).Refused);
  const std::string utf8 = "Иванов Иван Иванович\r\n1\r\n11\r\n5 4 5 3 4\r\n";
  for (const std::string& roster : {utf8, Utf16(utf8)}) {
    std::string made, notes;
    ExportResult exported = ExportRoster(roster, CheckOptions{}, made, [&](const Finding& f) {
      if (!f.Placed) notes += f.Text + "\n";
    });
    EXPECT_EQ(exported.Students, 1u);
    EXPECT_TRUE(made.ends_with("\r\nИванов;Иван;Иванович;1;11;5;4;5;3;4\r\n")) << made;
    EXPECT_NE(notes.find("made again from the table, the file is in Windows-1251, as roster "
                         "reads it"),
              std::string::npos)
        << notes;
  }
  const struct {
    std::string Roster;
    std::string Said;  // the export's warning of what does not come back
  } cases[] = {
      {"Константинопольский-Задунайский Иван Иванович\r\n1\r\n21\r\n5 4 5 3 4\r\n",
       "1:1: --from-table will refuse this student's row of the table: cell A2 (Surname) holds a "
       "name of 31 letters: \"Константинопольский-Задунайский\"; roster keeps only its first 30"},
      {"Иванов\r\n1\r\n21\r\n5 4 5 3 4\r\n",
       "1:1: --from-table will refuse this student's row of the table: cell A2 (Surname) is "
       "empty; roster needs every name (type \"-\" for a name that a student has not)"},
      {"Иванов Иван Иванович\r\n300\r\n21\r\n5 4 5 3 4\r\n",
       "1:1: --from-table will refuse this student's row of the table: cell D2 (Course) holds "
       "\"300\", outside 0 to 255; roster would store 44"},
      {"Иванов Иван Иванович\r\n1\n21\r\n5 4 5 3 4\r\n",
       "2:1: the table does not keep this line's end: made again from it, every line ends with "
       "CR LF"},
      {"Иванов Иван Иванович\n1\n21\n5  4 5 3 4\n",
       "4:1: the table does not keep this line as it is: made again from it, the line reads \"5 4 "
       "5 3 4\""},
      {"Иванов Иван Иванович\r\n 1\r\n21\r\n5 4 5 3 4\r\n",
       "2:1: the table does not keep this line as it is: made again from it, the line reads "
       "\"1\""},
      {"Иванов Иван Иванович\r\n1\r\n21\r\n5 4 5 3 4\r\n\x1A",
       "5:1: the table does not keep what follows the last student: made again from it, the file "
       "ends here"},
  };
  for (const auto& c : cases) {
    std::string bytes = Cp1251(c.Roster);
    std::string said;
    ExportResult exported = ExportRoster(bytes, CheckOptions{}, table, [&](const Finding& f) {
      if (f.Text.find("table") != std::string::npos && said.empty())
        said = std::to_string(f.Where.Line) + ":" + std::to_string(f.Where.Column) + ": " + f.Text;
    });
    EXPECT_FALSE(exported.Refused) << c.Roster;
    EXPECT_EQ(said, c.Said) << c.Roster;
  }
}

}  // namespace
