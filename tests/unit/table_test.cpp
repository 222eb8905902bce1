// A table as the import reads it, whatever its kind: the heading words in every
// language, what reads as a header, the layout decided by the table as a whole, the
// import of a CSV file, an .xlsx and an .ods along one path, each problem named by
// its cell in the order of the cells, and the export, with what does not come back.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/diagnostics/finding.h"
#include "check/diagnostics/localize.h"
#include "check/diagnostics/messages.h"
#include "check/diagnostics/words.h"
#include "check/findings/messages.h"
#include "check/table/csv_export.h"
#include "check/table/headings.h"
#include "check/table/messages.h"
#include "check/table/table_import.h"
#include "check/table/table_layout.h"
#include "check/table/workbook_table.h"
#include "workbook_zip_maker.h"

using check::diagnostics::CodePoint;
using check::diagnostics::Finding;
using check::diagnostics::Message;
using check::diagnostics::Quoted;
using check::diagnostics::Say;
using check::diagnostics::SelectLanguage;
using check::diagnostics::Severity;
using check::diagnostics::Words;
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

namespace msg = check::table::msg;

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
      std::string heading = Words(FieldHeading(field), nullptr);
      SelectLanguage("");
      EXPECT_EQ(MatchHeading(heading, TableEncoding::Utf8).Holds.front(), field) << heading;
      SelectLanguage(written);
    }
    std::string grade = Words(FieldHeading(Field::Grade, 3), nullptr);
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

// A finding as a test expects it: its place (0:0 for one about the whole table), its
// kind, and what it says, as data.
struct Said {
  std::uint64_t Line = 0, Column = 0;
  Severity Kind = Severity::Error;
  Message Text{};
  bool operator==(const Said&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Said& said) {
  return out << said.Line << ":" << said.Column << ": " << Words(said.Text, nullptr);
}

Said At(std::uint64_t line, std::uint64_t column, Message text) {
  return {line, column, Severity::Error, std::move(text)};
}
Said OfTable(Message text) { return {0, 0, Severity::Error, std::move(text)}; }
Said Note(Message text) { return {0, 0, Severity::Note, std::move(text)}; }

// What the import makes of a table's bytes: its findings, and the text of input.txt
// ("" with any error).
struct Made {
  std::vector<Said> Findings;
  std::string Roster;
  bool operator==(const Made&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Made& made) {
  for (const Said& said : made.Findings) out << said << "\n";
  return out << made.Roster;
}

Made Imported(const std::string& table, bool all = false) {
  Made made;
  ImportTable(table, CheckOptions{.ShowAll = all}, made.Roster, [&](const Finding& finding) {
    made.Findings.push_back({finding.Placed ? finding.Where.Line : 0,
                             finding.Placed ? finding.Where.Column : 0, finding.Kind,
                             finding.Text});
  });
  return made;
}

// The headings of the fields, and the lists of the notes, as the import says them.
Message Heading(Field field, int grade = 0) { return FieldHeading(field, grade); }
Message List(std::vector<Message> items) {
  Message list = items.front();
  for (std::size_t i = 1; i < items.size(); ++i) list = Say(msg::ListGoesOn, list, items[i]);
  return list;
}
Message Column(const char* letters, const char* heading) {
  return Say(msg::ColumnItem, letters, Quoted{heading});
}
Message Column(const char* letters) { return Say(msg::ColumnLetter, letters); }

const std::string Ivanov = "Иванов;Иван;Иванович;1;11;5;4;5;3;4";
const std::string IvanovLines =
    "\xC8\xE2\xE0\xED\xEE\xE2 \xC8\xE2\xE0\xED \xC8\xE2\xE0\xED\xEE\xE2"
    "\xE8\xF7\r\n1\r\n11\r\n5 4 5 3 4\r\n";
const std::string Header10 =
    "Фамилия;Имя;Отчество;Курс;Группа;Оценка 1;Оценка 2;Оценка 3;Оценка 4;Оценка 5\r\n";

TEST(TableImport, MakesTheFourLinesOfEveryStudentInEveryLayout) {
  const struct {
    std::string Table;
    Made Makes;  // the notes, and the roster
  } cases[] = {
      {Ivanov + "\r\n", {{}, IvanovLines}},
      {Header10 + Ivanov + "\r\n;;;;;;;;;\r\n;;;;;;;;;\r\n", {{}, IvanovLines}},
      {"ФИО;Курс;Группа;1;2;3;4;5\r\nИванов Иван Иванович;1;11;5;4;5;3;4\r\n", {{}, IvanovLines}},
      // No header: 8 cells say it.
      {"Иванов Иван Иванович,1,11,5,4,5,3,4\r\n", {{}, IvanovLines}},
      // Her list: a title above the header, "№", the full name, a date of birth, an
      // average; the notes say what is skipped.
      {"Список группы 21;;;;;;;;;;\r\n;;;;;;;;;;\r\n"
       "№;ФИО;Дата рождения;Курс;Группа;Оценка 1;Оценка 2;Оценка 3;Оценка 4;Оценка 5;Средний "
       "балл\r\n1;Иванов Иван Иванович;14.03.2007;1;11;5;4;5;3;4;4,2\r\n",
       {{Note(Say(msg::RowsAbove, 1, Say(msg::RowItem, 1, Quoted{"Список группы 21"}))),
         Note(Say(
             msg::ColumnsSkipped, 3,
             List({Column("A", "№"), Column("C", "Дата рождения"), Column("K", "Средний балл")})))},
        IvanovLines}},
      // The columns in another order, headed in English, with a note column; the grades
      // headed by subjects, found as the five columns of numbers behind the group.
      {"Group;Course;Surname;First name;Patronymic;Maths;Physics;Note;Chemistry;History;Art\r\n"
       "11;1;Иванов;Иван;Иванович;5;4;ok;5;3;4\r\n",
       {{Note(Say(msg::ColumnsSkipped, 1, Column("H", "Note")))}, IvanovLines}},
      // Without a header: a first column of running numbers is skipped.
      {"1;" + Ivanov + "\r\n2;" + Ivanov + "\r\n",
       {{Note(Say(msg::ColumnsSkipped, 1, Column("A")))}, IvanovLines + IvanovLines}},
      // The separator that a first line names.
      {"sep=,\r\nИванов,Иван,Иванович,1,11,5,4,5,3,4\r\n", {{}, IvanovLines}},
  };
  for (const auto& c : cases) EXPECT_EQ(Imported(c.Table), c.Makes) << c.Table;
  // Numbers are written as they stand, spaces around them aside; empty cells past the
  // layout's last column are Excel's, and do not count; LF stays LF.
  EXPECT_EQ(Imported("Иванов;Иван;Иванович; 01 ;$B;5;4;5;3;+4;;\n").Roster,
            "\xC8\xE2\xE0\xED\xEE\xE2 \xC8\xE2\xE0\xED \xC8\xE2\xE0\xED\xEE\xE2\xE8\xF7\n01\n$B\n"
            "5 4 5 3 +4\n");
}

TEST(TableImport, NamesEveryProblemByItsCellAndWritesNothing) {
  const std::string header = "Фамилия;Имя;Отчество;Курс;Группа;1;2;3;4;5\r\n";
  const Quoted dash{"-"};
  const Message names = Say(msg::NamesLayout);
  const struct {
    std::string Table;
    std::vector<Said> Findings;
  } cases[] = {
      {header + "Иванов;Иван Петр;Иванович;1;11;5,0;4;5;3;\r\n",
       {At(2, 8,
           Say(msg::CellNameSpace, "B2", Heading(Field::FirstName), Quoted{"Иван Петр"}, dash)),
        At(2, 32,
           Say(msg::CellFractionOfWhole, "F2", Heading(Field::Grade, 1), Quoted{"5,0"}, "5")),
        At(2, 42, Say(msg::CellNumberEmpty, "J2", Heading(Field::Grade, 5)))}},
      {"Константинопольский-Задунайский;Иван;Иванович;1;11;5;4;5;3;4\r\n",
       {At(1, 1,
           Say(msg::CellNameTooLong, "A1", Heading(Field::Surname), 31,
               Quoted{"Константинопольский-Задунайский"}, 30))}},
      {"Иванов;;Иванович;1;11;5;4;5;3;4\r\n",
       {At(1, 8, Say(msg::CellNameEmpty, "B1", Heading(Field::FirstName), dash))}},
      {"Иванов;Иван;Иванович;пять;300;4.5;о;x;-1;5\r\n",
       {At(1, 22, Say(msg::CellNotANumber, "D1", Heading(Field::Course), Quoted{"пять"})),
        At(1, 27, Say(msg::CellOutOfRange, "E1", Heading(Field::Group), Quoted{"300"}, 44)),
        At(1, 31, Say(msg::CellFraction, "F1", Heading(Field::Grade, 1), Quoted{"4.5"})),
        At(1, 35,
           Say(msg::CellLookalike, "G1", Heading(Field::Grade, 2), Quoted{"о"}, Quoted{"о"}, 0,
               CodePoint{U'\u043E'})),
        At(1, 37, Say(msg::CellNotANumber, "H1", Heading(Field::Grade, 3), Quoted{"x"})),
        At(1, 39, Say(msg::CellOutOfRange, "I1", Heading(Field::Grade, 4), Quoted{"-1"}, 255))}},
      {Ivanov + "\r\nПетров;Пётр;1;11;5;4;5;3;4\r\n" + Ivanov + ";7\r\n" + Ivanov + "\r\n",
       {At(2, 1, Say(msg::RowCells, 2, 9, 10, names)),
        At(3, 1, Say(msg::RowCells, 3, 11, 10, names))}},
      {"\"Иванов\r\nПетров\";Иван;Иванович;1;11;5;4;5;3;4\r\n",
       {At(1, 8,
           Say(msg::CellLineBreak, "A1", Heading(Field::Surname),
               Quoted{"Иванов\\x0D\\x0AПетров"}))}},
      {"Әлиев;Иван;Иванович;1;11;5;4;5;3;4\r\n",
       {At(1, 1,
           Say(msg::CellLacking, "A1", Heading(Field::Surname), Quoted{"Ә"}, "U+04D8",
               Quoted{"Әлиев"}))}},
      {"Иванов Иван;1;11;5;4;5;3;4\r\nИванов  Иван Иванович;1;11;5;4;5;3;4\r\n",
       {At(1, 1, Say(msg::CellWords, "A1", Heading(Field::FullName), 2, Quoted{"Иванов Иван"})),
        At(2, 1,
           Say(msg::CellFullNameSpaces, "A2", Heading(Field::FullName),
               Quoted{"Иванов  Иван Иванович"}))}},
      {Ivanov + ";\"open\r\n", {At(1, 37, Say(msg::Unclosed, "K1"))}},
      {header + ";;;;;;;;;\r\n", {OfTable(Say(msg::NoStudentInTable))}},
      {header + Ivanov + "\r\n" + header, {At(3, 1, Say(msg::SecondHeader, 3, 1))}},
      // The layout is the one of most rows: a first row with its last grades empty is
      // that row's problem.
      {"Иванов;Иван;Иванович;1;11;5;4;5;;\r\n" + Ivanov + "\r\n" + Ivanov + "\r\n",
       {At(1, 33, Say(msg::CellNumberEmpty, "I1", Heading(Field::Grade, 4))),
        At(1, 34, Say(msg::CellNumberEmpty, "J1", Heading(Field::Grade, 5)))}},
      // A header that lacks columns is one finding, whatever the rows below it.
      {"№;ФИО;Курс;Оценка 1;Оценка 2\r\n1;Иванов Иван Иванович;1;5;4\r\n2;x;y;z;w\r\n",
       {OfTable(Say(msg::HeaderLacks, 1,
                    List({Heading(Field::Group), Heading(Field::Grade, 3), Heading(Field::Grade, 4),
                          Heading(Field::Grade, 5)}),
                    List({Column("B", "ФИО"), Column("C", "Курс"), Column("D", "Оценка 1"),
                          Column("E", "Оценка 2")})))}},
      // A row past any list's width is refused, named.
      {Ivanov + std::string(2000, ';') + "x\r\n", {At(1, 1, Say(msg::RowTooWide, 1, 1000))}},
  };
  for (const auto& c : cases) EXPECT_EQ(Imported(c.Table), (Made{c.Findings, ""})) << c.Table;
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
  const std::vector<Said> findings = {
      At(2, 6, Say(msg::CellNoCharacter, "C2", Heading(Field::Surname), Quoted{"Ив\\x98ан"})),
      At(2, 12,
         Say(msg::CellInvisible, "D2", Heading(Field::FirstName), CodePoint{1},
             Quoted{"Ив\\x01ан"})),
      At(2, 18, Say(msg::CellTab, "E2", Heading(Field::Patronymic), Quoted{"Иван\\x09ович"})),
      At(3, 4, Say(msg::CellNotANumber, "B3", Heading(Field::Course), Quoted{"пять"})),
      At(3, 16,
         Say(msg::CellOtherSpace, "D3", Heading(Field::FirstName), CodePoint{U'\u00A0'},
             Quoted{"Пётр\\u00A0"})),
  };
  EXPECT_EQ(Imported(Cp1251(table)), (Made{findings, ""}));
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

// What the cell checks let pass and roster-check finds in the text made (here the bytes
// of a UTF-8 byte-order mark at the start of a Windows-1251 name, and a name that reads
// as a row of a table) is an error of the row that made it, said without a place in
// the file, which is not written; and it suggests no command, least of all
// --from-table, the one being run.
TEST(TableImport, SaysWhatRosterCheckFindsInTheTextMadeOfTheRowThatMadeIt) {
  Made made = Imported(
      "Surname;First name;Patronymic;Course;Group;1;2;3;4;5\r\n"
      "\xEF\xBB\xBF\xC8\xE2;Ivan;Ivanovich;1;11;5;4;5;3;4\r\n");
  ASSERT_FALSE(made.Findings.empty());
  const Said& first = made.Findings[0];
  EXPECT_EQ(first.Line, 2u);
  EXPECT_STREQ(first.Text.Id, msg::MadeStudentFinding.Id);
  EXPECT_EQ(first.Text.Arguments[0].Number, 2);
  ASSERT_TRUE(first.Text.Arguments[1].Said);
  EXPECT_TRUE(std::string(first.Text.Arguments[1].Said->Id)
                  .starts_with("the file starts with a UTF-8 byte-order mark"))
      << first;
  for (const Said& problem : made.Findings) {
    EXPECT_FALSE(SuggestsACommand(problem.Text)) << problem;
    for (const check::diagnostics::Argument& argument : problem.Text.Arguments)
      EXPECT_FALSE(argument.Line) << problem;  // no line of input.txt, which is not written
  }

  made = Imported("\"a;b;c;d;e;f;g;h\";Ivan;Ivanovich;1;11;5;4;5;3;4\r\n");
  ASSERT_FALSE(made.Findings.empty());
  EXPECT_EQ(made.Findings[0].Text,
            Say(msg::MadeStudentFinding, 1, Say(check::findings::msg::TableMade)));
  for (const Said& problem : made.Findings) EXPECT_FALSE(SuggestsACommand(problem.Text)) << problem;
}

// A problem that repeats is shown ten times, then counted: one more line says how
// many more there are, at the last one shown; the count of errors is all of them.
TEST(TableImport, ShowsAProblemThatRepeatsTenTimes) {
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
    EXPECT_STREQ(shown[row - 1].Text.Id, msg::CellNumberEmpty.Id);
  }
  EXPECT_EQ(shown[10].Where.Line, 14u);
  EXPECT_STREQ(shown[10].Text.Id, msg::RowCells.Id);
  // The count comes last, so that the lines keep the order of the file.
  EXPECT_FALSE(shown[11].Placed);
  EXPECT_EQ(shown[11].Text, Say(check::diagnostics::msg::MoreLikeIt, 3, 10));
}

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(ROSTER_TABLE_FIXTURES) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Her list as Excel (here openpyxl), LibreOffice Calc and its CSV save it: each kind
// makes the same input.txt, with the same notes of what is skipped.
TEST(TableImport, ReadsHerListFromEveryKindOfFileAlike) {
  const std::vector<Said> notes = {
      Note(Say(msg::RowsAbove, 1, Say(msg::RowItem, 1, Quoted{"Список группы 21"}))),
      Note(Say(msg::ColumnsSkipped, 2, List({Column("A", "№"), Column("C", "Дата рождения")})))};
  std::vector<Said> sheet = {Note(Say(msg::SheetRead, Quoted{"Лист1"}))};
  sheet.insert(sheet.end(), notes.begin(), notes.end());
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
    Made Makes;
  } cases[] = {
      {"her-table.xlsx", {sheet, roster}},
      {"her-table-libreoffice.xlsx", {sheet, roster}},
      {"her-table.ods", {sheet, roster}},
      {"her-table-cp1251.csv", {notes, lf}},
      {"her-table-utf8.csv", {notes, lf}},
      {"her-table-cp866.csv", {{OfTable(Say(msg::DosTable))}, ""}},
      {"her-table-koi8r.csv", {{OfTable(Say(msg::Koi8Table))}, ""}},
      {"her-table-mac.csv", {{OfTable(Say(msg::MacTable))}, ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(Imported(Fixture(c.File)), c.Makes) << c.File;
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
  const Said read = Note(Say(msg::SheetRead, Quoted{"Группа 21"}));
  EXPECT_EQ(Imported(book), (Made{{read}, IvanovLines + IvanovLines}));
  std::vector<std::vector<std::string>> rows = {header};
  for (int i = 0; i < 12; ++i)
    rows.push_back({"Иванов Иван", "=1", "=11", "=5", "=4", "=5", "=3", "=4"});
  Made shown = Imported(Ods({{"Группа 21", rows}}));
  ASSERT_EQ(shown.Findings.size(), 12u) << shown;
  EXPECT_EQ(shown.Findings[0], read);
  EXPECT_EQ(shown.Findings[1], OfTable(Say(msg::CellWords, "'Группа 21'!A2",
                                           Heading(Field::FullName), 2, Quoted{"Иванов Иван"})));
  EXPECT_EQ(shown.Findings[11], Note(Say(check::diagnostics::msg::MoreLikeTheLast, 2)));
  EXPECT_EQ(Imported(Fixture("../workbook/school-libreoffice.xls")),
            (Made{{OfTable(Say(msg::OldExcelWorkbook))}, ""}));
  EXPECT_EQ(Imported(Ods({{"Лист1", {}}})), (Made{{OfTable(Say(msg::NoStudentInWorkbook))}, ""}));
  // Where a damaged workbook goes wrong is a note; the name of a part, as its zip holds
  // it, is shown as UTF-8 even where it is none.
  check::workbook::WorkbookError error;
  error.Kind = check::workbook::ErrorKind::XmlSyntax;
  error.Part = "xl/\xFF.xml";
  error.Offset = 7;
  Finding damaged = check::table::WorkbookProblem(error);
  ASSERT_EQ(damaged.Notes.size(), 1u);
  EXPECT_EQ(damaged.Notes[0].Text, Say(msg::AtByteOfPart, 7, Quoted{"xl/\\xFF.xml"}));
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
      ADD_FAILURE() << Words(f.Text, nullptr) << " of " << roster;
    });
    ASSERT_FALSE(exported.Refused) << roster;
    EXPECT_TRUE(table.starts_with("\xEF\xBB\xBF\xD0\xA4\xD0\xB0")) << table;  // "Фа"
    ImportResult imported = ImportTable(table, CheckOptions{}, back, [&](const Finding& finding) {
      ADD_FAILURE() << Words(finding.Text, nullptr) << " in " << table;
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
    std::string made;
    bool said = false;
    ExportResult exported = ExportRoster(roster, CheckOptions{}, made, [&](const Finding& f) {
      said = said || (!f.Placed && f.Text == Say(msg::ComesBackInCp1251));
    });
    EXPECT_EQ(exported.Students, 1u);
    EXPECT_TRUE(made.ends_with("\r\nИванов;Иван;Иванович;1;11;5;4;5;3;4\r\n")) << made;
    EXPECT_TRUE(said);
  }
  auto refused = [](Message problem) { return Say(msg::RowWillBeRefused, std::move(problem)); };
  const struct {
    std::string Roster;
    Said Warns;  // the export's first warning of what does not come back
  } cases[] = {
      {"Константинопольский-Задунайский Иван Иванович\r\n1\r\n21\r\n5 4 5 3 4\r\n",
       At(1, 1,
          refused(Say(msg::CellNameTooLong, "A2", Heading(Field::Surname), 31,
                      Quoted{"Константинопольский-Задунайский"}, 30)))},
      {"Иванов\r\n1\r\n21\r\n5 4 5 3 4\r\n",
       At(1, 1, refused(Say(msg::CellNameEmpty, "A2", Heading(Field::Surname), Quoted{"-"})))},
      {"Иванов Иван Иванович\r\n300\r\n21\r\n5 4 5 3 4\r\n",
       At(1, 1,
          refused(Say(msg::CellOutOfRange, "D2", Heading(Field::Course), Quoted{"300"}, 44)))},
      {"Иванов Иван Иванович\r\n1\n21\r\n5 4 5 3 4\r\n", At(2, 1, Say(msg::LineEndNotKeptCrLf))},
      {"Иванов Иван Иванович\n1\n21\n5  4 5 3 4\n",
       At(4, 1, Say(msg::LineNotKept, Quoted{"5 4 5 3 4"}))},
      {"Иванов Иван Иванович\r\n 1\r\n21\r\n5 4 5 3 4\r\n",
       At(2, 1, Say(msg::LineNotKept, Quoted{"1"}))},
      {"Иванов Иван Иванович\r\n1\r\n21\r\n5 4 5 3 4\r\n\x1A", At(5, 1, Say(msg::RestNotKept))},
  };
  const char* const round[] = {msg::RowWillBeRefused.Id, msg::LineEndNotKeptCrLf.Id,
                               msg::LineNotKept.Id, msg::RestNotKept.Id};
  for (const auto& c : cases) {
    std::string bytes = Cp1251(c.Roster);
    std::vector<Said> said;
    ExportResult exported = ExportRoster(bytes, CheckOptions{}, table, [&](const Finding& f) {
      for (const char* id : round)
        if (std::string_view(f.Text.Id) == id)
          said.push_back({f.Where.Line, f.Where.Column, f.Kind, f.Text});
    });
    EXPECT_FALSE(exported.Refused) << c.Roster;
    Said expected = c.Warns;
    expected.Kind = Severity::Warning;
    ASSERT_FALSE(said.empty()) << c.Roster;
    EXPECT_EQ(said.front(), expected) << c.Roster;  // the first of them
  }
}

// What does not come back stands among the check's own findings, in the order of the
// roster's lines.
TEST(CsvExport, SaysWhatDoesNotComeBackAmongTheChecksFindingsInLineOrder) {
  const std::string roster = Cp1251(
      "Константинопольский-Задунайский Иван Иванович\r\n1\r\n21\r\n5 4 5 3 4\r\n"
      "Иванов Иван Иванович\r\n1\r\n21\r\n5 4 5 3 4\r\n"
      "Петров Пётр\r\n1\r\n21\r\n5 4 5 3 4\r\n");
  std::vector<std::pair<std::uint64_t, std::string>> said;
  std::string table;
  ExportRoster(roster, CheckOptions{}, table,
               [&](const Finding& f) { said.emplace_back(f.Where.Line, f.Text.Id); });
  namespace checked = check::findings::msg;
  const std::vector<std::pair<std::uint64_t, std::string>> expected = {
      {1, checked::SurnameCut.Id},
      {1, msg::RowWillBeRefused.Id},
      {9, checked::TwoWords.Id},
      {9, msg::RowWillBeRefused.Id}};
  EXPECT_EQ(said, expected);
}

}  // namespace
