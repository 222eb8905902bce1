// The workbook library as the layer above uses it: a school's list as Excel's and
// LibreOffice's writers save it (the committed fixtures), each kind of cell of an
// .xlsx and an .ods, what makes no sense in them, hostile files, and what a file is.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "check/workbook/cell_name.h"
#include "check/workbook/number.h"
#include "check/workbook/sniff.h"
#include "check/workbook/workbook.h"
#include "check/workbook/xlsx_dates.h"
#include "workbook_zip_maker.h"

namespace {

using check::workbook::CellKind;
using check::workbook::ErrorKind;
using check::workbook::FileKind;

// Feeds .xlsx and .ods bytes, from fixture files or built in memory by zip_maker, to ReadWorkbook
// and compares the whole result as one line of text. Read passes the result to Rendered, which
// writes either the error with its place or the sheets with their merges and cells. ErrorText and
// SchoolList build expected text in that same form, so a change to the form must be made in them
// and in the literals too. Other tests call the sniffing of file kinds, cell names, dates and
// numbers directly. The tests share no state, so their order does not matter.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(ROSTER_WORKBOOK_FIXTURES) + "/" + name, std::ios::binary);
  // A missing fixture is reported by name but does not stop the test; the function then returns an
  // empty string, and the comparison that follows fails as well.
  EXPECT_TRUE(in.good()) << name;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A book as "[sheet] D7=text ...", a number's text followed by "#", a boolean's by "?",
// a date's by "@", an error's by "!", a cell in a merge by "+"; or an error as
// "error K part P at sheet!cell".
std::string Rendered(const check::workbook::ReadResult& read) {
  const check::workbook::WorkbookError& e = read.Error;
  // An error hides whatever sheets the result may hold, so a test that expects an error says
  // nothing about cells read before it.
  if (e.Kind != ErrorKind::None) {
    // The place has three forms: nothing when there is neither sheet name nor row, "Лист1!D7" when
    // the cell is known, and "Лист1!7" when just the row is. A fault of a sheet outside its rows
    // shows as row 0, "Лист1!0".
    std::string at = e.Sheet.empty() && e.Row == 0 ? ""
                     : e.AtCell
                         ? " at " + e.Sheet + "!" + check::workbook::CellName(e.Row, e.Column)
                         : " at " + e.Sheet + "!" + std::to_string(e.Row);
    // The kind is written as its number in the enum, as ErrorText does, so expected texts go
    // through ErrorText and survive a reordering of the kinds.
    return "error " + std::to_string(static_cast<int>(e.Kind)) +
           (e.Part.empty() ? "" : " part " + e.Part) + at;
  }
  std::string out;
  for (const check::workbook::Sheet& sheet : read.Book.Sheets) {
    // Sheets are parted by one space with none before the first, and a hidden sheet is marked
    // inside its brackets.
    out += (out.empty() ? "[" : " [") + sheet.Name + (sheet.Hidden ? " hidden]" : "]");
    // Merges come before the cells whatever their order in the file, so expected texts must list
    // them first.
    for (const check::workbook::CellRange& m : sheet.Merges)
      out += " merge " + check::workbook::CellName(m.FirstRow, m.FirstColumn) + ":" +
             check::workbook::CellName(m.LastRow, m.LastColumn);
    // The row number counts from 1 and the column from 0, as CellName takes them. The mark follows
    // the text directly: the error "#DIV/0!" appears as "#DIV/0!!", and text has no mark. Cells
    // that the reader leaves out leave no trace here, which is how the tests see that empty ones
    // are dropped.
    for (const check::workbook::Row& row : sheet.Rows)
      for (const check::workbook::Cell& c : row.Cells)
        out += " " + check::workbook::CellName(row.Number, c.Column) + "=" + c.Text +
               (c.Kind == CellKind::Number    ? "#"
                : c.Kind == CellKind::Boolean ? "?"
                : c.Kind == CellKind::Date    ? "@"
                : c.Kind == CellKind::Error   ? "!"
                                              : "") +
               (c.InMerge ? "+" : "");
  }
  // A book without sheets gives an empty string, which differs from any error since those begin
  // with "error".
  return out;
}

std::string Read(const std::string& bytes, const check::workbook::Limits& limits = {}) {
  return Rendered(check::workbook::ReadWorkbook(bytes, limits));
}

// The rest is added as it stands, so it must bring its own leading space, as in " part
// content.xml".
std::string ErrorText(ErrorKind kind, const std::string& rest = "") {
  return "error " + std::to_string(static_cast<int>(kind)) + rest;
}

// The list as every writer stores it; what differs is the date of birth and the
// average, given as each stores them.
std::string SchoolList(const std::string& born, const std::string& average) {
  // Each row holds the name, five grades of one digit parted by single spaces, and the average as
  // its shortest decimal, "5" rather than "5.0".
  const char* students[][3] = {{"Абрамова Анна Сергеевна", "5 4 5 5 4", "4.6"},
                               {"Борисов Илья Петрович", "3 4 4 3 5", "3.8"},
                               {"Ёлкина Мария-Луиза Олеговна", "5 5 5 5 5", "5"}};
  std::vector<std::string> dates = {"", "", ""};
  for (std::size_t i = 0, at = 0; i < 3; ++i) {
    std::size_t stop = born.find(' ', at);
    // For the last date find gives npos; substr then cuts the length to what is left, and stop + 1
    // wraps round to 0 just as the loop ends. The argument must hold three dates parted by single
    // spaces.
    dates[i] = born.substr(at, stop - at);
    at = stop + 1;
  }
  std::string out = "[Лист1] merge A1:K1 A1=Список группы 21 A2=№ B2=ФИО C2=Курс D2=Группа";
  // Counting from 'D' puts grade 1 in column E and grade 5 in column I.
  for (int i = 1; i <= 5; ++i)
    out += " " + std::string(1, static_cast<char>('D' + i)) + "2=Оценка " + std::to_string(i);
  out += " J2=Дата рождения K2=Средний балл";
  for (int i = 0; i < 3; ++i) {
    // Students start in row 3, below the merged title and the row of headings.
    std::string row = std::to_string(i + 3);
    out += " A" + row + "=" + std::to_string(i + 1) + "# B" + row + "=" + students[i][0] + " C" +
           row + "=1# D" + row + "=21#";
    std::string grades = students[i][1];
    // With one digit and one space per grade, grade g stands at index 2 * g: in "5 4 5 5 4" the
    // third grade, g = 2, is the character at 4. A grade of two digits would break this.
    for (int g = 0; g < 5; ++g)
      out += " " + std::string(1, static_cast<char>('E' + g)) + row + "=" + grades[2 * g] + "#";
    // The date goes in with the "@" that the caller wrote after it, so no mark is added here.
    out += " J" + row + "=" + dates[static_cast<std::size_t>(i)];
    // The argument serves as a switch: the averages come from the table above, and an empty string
    // drops the cells of column K while its heading in K2 stays.
    if (!average.empty()) out += " K" + row + "=" + students[i][2] + "#";
  }
  return out + " [Заметки] B2=Проверено";
}

TEST(WorkbookRead, ReadsTheSchoolListAsEachProgramSavedIt) {
  // Excel's format stores a date as a number of days in a date's style; OpenDocument
  // as the date.
  const std::string dates = "2007-03-14@ 2006-11-02@ 2007-01-30@";
  // The averages are formulas here, and a formula without a stored result gives no cell; the
  // reader does not work it out.
  EXPECT_EQ(Read(Fixture("school-openpyxl.xlsx")), SchoolList(dates, ""));  // no cached value
  EXPECT_EQ(Read(Fixture("school-libreoffice.xlsx")), SchoolList(dates, "yes"));
  EXPECT_EQ(Read(Fixture("school-libreoffice.ods")), SchoolList(dates, "yes"));
}

TEST(WorkbookRead, ReadsWhatOdfpyWritesRepeatsAndParagraphsIncluded) {
  // Runs of spaces and the tab inside A4 are kept, and the paragraphs of B4 are joined by line
  // feeds. The block of fives from A5 to B7 shows repeated cells written out one by one, and the
  // empty rows 2 and 3 still count in the numbering.
  EXPECT_EQ(Read(Fixture("school-odfpy.ods")),
            "[Группа 21] merge A1:C1 A1=Список группы 21 A4=Иванов   Иван\tИ."
            " B4=первая строка\nвторая\nтретья C4=4.5# D4=TRUE? E4=2007-03-14@"
            " A5=5# B5=5# A6=5# B6=5# A7=5# B7=5#");
}

TEST(WorkbookRead, ReadsEveryKindOfExcelCell) {
  // In the first string _x000D_ becomes a carriage return and _x005F_ an underscore; the x0041_
  // after it must then stay as text and not be decoded again into "A". The second joins its runs,
  // keeps the space at the end and leaves the phonetic hint out.
  std::string strings =
      "<si><t>plain_x000D__x005F_x0041_</t></si>"
      "<si><r><t>ri</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\">ch </t></r>"
      "<rPh sb=\"0\" eb=\"1\"><t>phonetic</t></rPh></si><si><t/></si>";
  // Cells of type "s" hold an index into the strings above, counted from 0. A row without a number
  // follows the one before it, so the last row is 4; cells without a reference go on from the cell
  // before, which gives A4, B4, then F4 after the named E4.
  std::string cells =
      "<sheetData><row r=\"1\" spans=\"1:12\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
      "<c r=\"B1\" t=\"s\" s=\"1\"><v>1</v></c><c r=\"C1\"><v>5</v></c>"
      "<c r=\"D1\" t=\"n\"><v>4.4000000000000004</v></c><c r=\"E1\" t=\"b\"><v>1</v></c>"
      "<c r=\"F1\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c>"
      "<c r=\"G1\" t=\"str\"><f>A1&amp;B1</f><v>ab</v></c>"
      "<c r=\"H1\" t=\"inlineStr\"><is><t>in</t><r><t>line</t></r></is></c>"
      "<c r=\"I1\" t=\"d\"><v>2007-03-14T00:00:00</v></c><c r=\"J1\" s=\"3\"/>"
      "<c r=\"K1\"><f>SUM(C1:D1)</f></c><c r=\"L1\" t=\"s\"><v>2</v></c>"
      "<c r=\"M1\"><v>-0</v></c><c r=\"N1\"><v>1E-3</v></c></row>"
      "<row r=\"3\"><c r=\"B3\" s=\"1\"/></row>"  // a row of empty cells is no row
      "<row><c><v>1</v></c><c><v>2</v></c><c r=\"E4\"><v>3</v></c><c><v>4</v></c></row>"
      "</sheetData>";
  // J1 has a style but no value, K1 a formula without a result and L1 an empty string: none of
  // them gives a cell. The two spaces before C1 are the end of "rich " and the separator.
  EXPECT_EQ(Read(zip_maker::Xlsx(cells, strings)),
            "[Лист1] A1=plain\r_x0041_ B1=rich  C1=5# D1=4.4# E1=TRUE? F1=#DIV/0!! G1=ab H1=inline"
            " I1=2007-03-14T00:00:00@ M1=0# N1=0.001# A4=1# B4=2# E4=3# F4=4#");
}

TEST(WorkbookRead, ANumberInADateStyleIsADate) {
  const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  const std::string pkg = "http://schemas.openxmlformats.org/package/2006/relationships";
  // Builds the same workbook around a given workbookPr element, so the two results below differ
  // just by the day from which dates are counted.
  auto book = [&](const std::string& workbookPr) {
    return zip_maker::
        Make({{"_rels/.rels", "<Relationships xmlns=\"" + pkg +
                                  "\"><Relationship Id=\"a\" Type=\"" + rel +
                                  "/officeDocument\" Target=\"/xl/workbook.xml\"/>"
                                  "</Relationships>"},
              {"xl/workbook.xml",
               "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel + "\">" + workbookPr +
                   "<sheets><sheet name=\"Даты\" r:id=\"s\"/></sheets></workbook>"},
              {"xl/_rels/workbook.xml.rels",
               "<Relationships xmlns=\"" + pkg + "\"><Relationship Id=\"s\" Type=\"" + rel +
                   "/worksheet\" Target=\"sheets/one.xml\"/><Relationship Id=\"t\" Type=\"" + rel +
                   "/styles\" Target=\"styles.xml\"/></Relationships>"},
              {"xl/styles.xml",
               "<styleSheet xmlns=\"" + main +
                   "\"><numFmts><numFmt numFmtId=\"164\" "
                   "formatCode=\"dd\\.mm\\.yyyy\"/><numFmt numFmtId=\"165\" formatCode=\"[h]:mm\"/>"
                   "<numFmt numFmtId=\"166\" formatCode=\"0.0&quot;дней&quot;\"/></numFmts>"
                   "<cellStyleXfs><xf numFmtId=\"14\"/></cellStyleXfs><cellXfs><xf numFmtId=\"0\"/>"
                   "<xf numFmtId=\"164\"/><xf numFmtId=\"22\"/><xf numFmtId=\"165\"/>"
                   "<xf numFmtId=\"166\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>"},
              {"xl/sheets/one.xml",
               "<worksheet xmlns=\"" + main +
                   "\"><sheetData><row><c s=\"1\"><v>39155</v></c>"
                   "<c s=\"2\"><v>39155.5</v></c><c s=\"3\"><v>1.5</v></c><c s=\"4\"><v>5</v></c>"
                   "<c s=\"5\"><v>60</v></c><c s=\"5\"><v>-1</v></c><c s=\"0\"><v>39155</v></c>"
                   "<c s=\"99\"><v>39155</v></c><c s=\"5\" t=\"s\"/><c s=\"5\"><v>0</v></c>"
                   "</row></sheetData></worksheet>"}})
            .Bytes;
  };
  // A cell's s attribute is an index into cellXfs alone; if the entry of cellStyleXfs were counted
  // too, each style would shift by one and G1 would turn into a date. Style 3 is [h]:mm, so 1.5
  // days are 36 hours. Style 4 has its letters in quotes and stays a number, as does style 99,
  // which does not exist. I1 has no value and is left out; -1 and 0 have no date and stay numbers.
  EXPECT_EQ(Read(book("")),
            "[Даты] A1=2007-03-14@ B1=2007-03-14T12:00:00@ C1=PT36H00M00S@ D1=5# E1=1900-02-29@"
            " F1=-1# G1=39155# H1=39155# J1=0#");
  // Counting from 1904 moves 39155 on by 1462 days, from 2007-03-14 to 2011-03-15, and makes 0 a
  // date, the first day. The duration in C1 is the same under both, since it is not tied to a day.
  EXPECT_EQ(Read(book("<workbookPr date1904=\"1\"/>")),
            "[Даты] A1=2011-03-15@ B1=2011-03-15T12:00:00@ C1=PT36H00M00S@ D1=5# E1=1904-03-01@"
            " F1=-1# G1=39155# H1=39155# J1=1904-01-01@");
}

TEST(WorkbookRead, MergedRangesMarkTheCellsTheyCover) {
  // The ranges stand after the rows in the part, so they are known later than the cells that they
  // cover. The first cell of a range holds its text and gets no mark: A1 stays plain while B1 and
  // A2 are marked. E9 lies within E3:E1048576, E2 just above it; a range this long must not cost a
  // cell for each of its rows.
  std::string cells =
      "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c>"
      "<c r=\"D1\"><v>3</v></c></row><row r=\"2\"><c r=\"A2\"><v>4</v></c>"
      "<c r=\"C2\"><v>5</v></c><c r=\"E2\"><v>6</v></c></row>"
      "<row r=\"9\"><c r=\"E9\"><v>7</v></c></row></sheetData>"
      "<mergeCells count=\"3\"><mergeCell ref=\"A1:B2\"/><mergeCell ref=\"C2\"/>"
      "<mergeCell ref=\"D1:XFD1\"/><mergeCell ref=\"E3:E1048576\"/></mergeCells>";
  EXPECT_EQ(Read(zip_maker::Xlsx(cells)),
            "[Лист1] merge A1:B2 merge C2:C2 merge D1:XFD1 merge E3:E1048576"
            " A1=1# B1=2#+ D1=3# A2=4#+ C2=5# E2=6# E9=7#+");
}

TEST(WorkbookRead, ReadsAnExcelSheetWhosePrefixIsNotTheUsualOne) {
  // Elements have to be known by their namespace and not by the usual spelling of their names. The
  // expected text holds the row with the prefix and not the one without it.
  std::string sheet =
      "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
      "<x:sheetData><x:row><x:c t=\"inlineStr\"><x:is><x:t>да</x:t></x:is></x:c></x:row>"
      "<row><c><v>9</v></c></row></x:sheetData></x:worksheet>";
  EXPECT_EQ(Read(zip_maker::Xlsx(sheet)), "[Лист1] A1=да");
}

TEST(WorkbookRead, AnExcelCellThatMakesNoSenseIsNamedByItsPlace) {
  // The cells go into row 7 of a book with a single shared string, so 0 is the one index that is
  // valid.
  auto row = [](const std::string& cells) {
    return zip_maker::Xlsx("<sheetData><row r=\"7\">" + cells + "</row></sheetData>",
                           "<si><t>a</t></si>");
  };
  const std::string part = " part xl/worksheets/sheet1.xml";
  // How exact the place is depends on what could be made out. A bad value has a good reference, so
  // the cell is named; with a bad reference, such as D8 inside row 7 or XFE beyond the last
  // column, just the row is. C7 after D7 is a good name in the wrong order, and so is named.
  struct Case {
    std::string Bytes, Expected;
  } cases[] = {
      {row("<c r=\"D7\" t=\"s\"><v>1</v></c>"),
       ErrorText(ErrorKind::BadValue, part + " at Лист1!D7")},
      {row("<c r=\"D7\" t=\"s\"><v>-1</v></c>"),
       ErrorText(ErrorKind::BadValue, part + " at Лист1!D7")},
      {row("<c r=\"D7\"><v>5,5</v></c>"), ErrorText(ErrorKind::BadValue, part + " at Лист1!D7")},
      {row("<c r=\"D7\"><v>1e999</v></c>"), ErrorText(ErrorKind::BadValue, part + " at Лист1!D7")},
      {row("<c r=\"D7\" t=\"b\"><v>2</v></c>"),
       ErrorText(ErrorKind::BadValue, part + " at Лист1!D7")},
      {row("<c r=\"D7\" t=\"x\"><v>2</v></c>"),
       ErrorText(ErrorKind::BadValue, part + " at Лист1!D7")},
      {row("<c r=\"D8\"><v>2</v></c>"), ErrorText(ErrorKind::BadReference, part + " at Лист1!7")},
      {row("<c r=\"7\"><v>2</v></c>"), ErrorText(ErrorKind::BadReference, part + " at Лист1!7")},
      {row("<c r=\"XFE7\"><v>2</v></c>"), ErrorText(ErrorKind::BadReference, part + " at Лист1!7")},
      {row("<c r=\"D7\"><v>2</v></c><c r=\"C7\"><v>2</v></c>"),
       ErrorText(ErrorKind::BadOrder, part + " at Лист1!C7")},
      {zip_maker::Xlsx("<sheetData><row r=\"7\"/><row r=\"7\"/></sheetData>"),
       ErrorText(ErrorKind::BadOrder, part + " at Лист1!7")},
      {zip_maker::Xlsx("<sheetData><row r=\"1048577\"/></sheetData>"),
       ErrorText(ErrorKind::BadReference, part + " at Лист1!1048577")},
      {zip_maker::Xlsx("<sheetData/><mergeCells><mergeCell ref=\"B2:A1\"/></mergeCells>"),
       ErrorText(ErrorKind::BadReference, part + " at Лист1!0")},
      {zip_maker::Xlsx("<sheetData><row><c><v>1</v></c>"),
       ErrorText(ErrorKind::XmlSyntax, part + " at Лист1!0")},
  };
  // The index 1 is one past the single string, "5,5" has a decimal comma and 1e999 is too large
  // for a double; each has to be refused rather than read as something near it.
  for (const Case& c : cases) EXPECT_EQ(Read(c.Bytes), c.Expected);
}

TEST(WorkbookRead, AnExcelWorkbookWithoutItsPartsIsRefused) {
  // There is no _rels/.rels, yet the error names the relationships of xl/workbook.xml: the
  // workbook is found at its usual path, and the first thing lacking is the part that would
  // resolve rId9.
  std::string noSheet = zip_maker::Make({{"xl/workbook.xml",
                                          "<workbook xmlns=\"http://schemas.openxmlformats.org/"
                                          "spreadsheetml/2006/main\"><sheets><sheet name=\"A\" "
                                          "r:id=\"rId9\" xmlns:r=\"http://schemas.openxmlformats."
                                          "org/officeDocument/2006/relationships\"/></sheets>"
                                          "</workbook>"}})
                            .Bytes;
  EXPECT_EQ(Read(noSheet), ErrorText(ErrorKind::MissingPart, " part xl/_rels/workbook.xml.rels"));
  // A workbook that lists no sheet does not need its relationships, so this is an empty book and
  // no error.
  EXPECT_EQ(Read(zip_maker::Make({{"xl/workbook.xml", "<workbook/>"}}).Bytes), "");
  // An element left open is a fault of syntax, even where the same element closed would be
  // accepted.
  EXPECT_EQ(Read(zip_maker::Make({{"xl/workbook.xml", "<workbook>"}}).Bytes),
            ErrorText(ErrorKind::XmlSyntax, " part xl/workbook.xml"));
}

TEST(WorkbookRead, ReadsEveryKindOfOpenDocumentCell) {
  // The rows sit inside a header group and a row group, and are still numbered on from one to the
  // next. The repeated columns describe the table and add no cells.
  std::string table =
      "<table:table table:name=\"Лист 1\" xmlns:calcext=\"urn:org:documentfoundation:names:"
      "experimental:calc:xmlns:calcext:1.0\"><table:table-column table:number-columns-repeated="
      "\"1024\"/><table:table-header-rows><table:table-row>"
      "<table:table-cell office:value-type=\"string\"><text:p>№</text:p></table:table-cell>"
      "<table:table-cell office:value-type=\"string\" office:string-value=\"своё\"><text:p>"
      "показ</text:p></table:table-cell></table:table-row></table:table-header-rows>"
      "<table:table-row-group><table:table-row>"
      "<table:table-cell office:value-type=\"float\" office:value=\"5\"><text:p>5,0</text:p>"
      "</table:table-cell><table:table-cell office:value-type=\"percentage\" office:value=\"0.5\">"
      "<text:p>50%</text:p></table:table-cell><table:table-cell office:value-type=\"time\" "
      "office:time-value=\"PT08H30M00S\"><text:p>08:30</text:p></table:table-cell>"
      "<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"false\"><text:p>"
      "ЛОЖЬ</text:p></table:table-cell><table:table-cell table:formula=\"of:=1/0\" "
      "office:value-type=\"float\" office:value=\"0\" calcext:value-type=\"error\"><text:p>"
      "#DIV/0!</text:p></table:table-cell><table:table-cell><text:p>без типа</text:p>"
      "<text:p/></table:table-cell></table:table-row></table:table-row-group></table:table>"
      "<table:table table:name=\"Пустой\"><table:table-row><table:table-cell/></table:table-row>"
      "</table:table>";
  // The stored value wins over the shown text: "своё" and not "показ", 5 and not "5,0", 0.5 and
  // not "50%". E2 is typed as a float of 0, but its calcext type says error, so the shown text is
  // taken. The empty second paragraph of F2 leaves a line feed at the end, and a table without
  // text stays as an empty sheet.
  EXPECT_EQ(Read(zip_maker::Ods(table)),
            "[Лист 1] A1=№ B1=своё A2=5# B2=0.5# C2=PT08H30M00S@ D2=FALSE? E2=#DIV/0!!"
            " F2=без типа\n [Пустой]");
}

TEST(WorkbookRead, OpenDocumentMergesAndRepeatsCostOnlyTheCellsThatHoldText) {
  // The repeats add up to the exact limits of a sheet: 2 rows, 2 of "x" and 1048571 empty ones
  // come to 1048575, so the last text is in row 1048576, and 16383 empty cells put it in column
  // XFD. The rows after that lie beyond the limit but hold nothing, so they are no error. Making a
  // cell for each repeat would cost billions of them.
  std::string table =
      "<table:table table:name=\"S\"><table:table-row>"
      "<table:table-cell table:number-columns-spanned=\"2\" table:number-rows-spanned=\"2\">"
      "<text:p>T</text:p></table:table-cell><table:covered-table-cell/>"
      "<table:table-cell table:number-columns-repeated=\"16382\"/></table:table-row>"
      "<table:table-row><table:covered-table-cell><text:p>под</text:p></table:covered-table-cell>"
      "</table:table-row><table:table-row table:number-rows-repeated=\"2\">"
      "<table:table-cell table:number-columns-repeated=\"2\"><text:p>x</text:p>"
      "</table:table-cell></table:table-row>"
      "<table:table-row table:number-rows-repeated=\"1048571\"><table:table-cell "
      "table:number-columns-repeated=\"16384\"/></table:table-row><table:table-row>"
      "<table:table-cell table:number-columns-repeated=\"16383\"/><table:table-cell>"
      "<text:p>последняя</text:p></table:table-cell></table:table-row>"
      "<table:table-row table:number-rows-repeated=\"99999999999\"/></table:table>";
  EXPECT_EQ(Read(zip_maker::Ods(table)),
            "[S] merge A1:B2 A1=T A2=под+ A3=x B3=x A4=x B4=x XFD1048576=последняя");
  // Repeated text beyond the last row or column, or beyond the bound of cells.
  auto repeated = [](const std::string& rows, const std::string& columns) {
    // Makes one cell of text repeated over the given rows and columns; because it holds text,
    // every repeat counts against the bounds.
    return zip_maker::Ods(
        "<table:table table:name=\"S\"><table:table-row "
        "table:number-rows-repeated=\"" +
        rows +
        "\"><table:table-cell "
        "table:number-columns-repeated=\"" +
        columns +
        "\"><text:p>x</text:p>"
        "</table:table-cell></table:table-row></table:table>");
  };
  check::workbook::Limits limits;
  // The bound includes its own value: 1000 cells are read in full, and 1001 are refused without
  // giving the first thousand.
  limits.MaxCells = 1000;
  EXPECT_EQ(
      Read(repeated("1", "1000"), limits), "[S]" + [] {
        std::string cells;
        for (std::size_t c = 0; c < 1000; ++c)
          cells += " " + check::workbook::CellName(1, c) + "=x";
        return cells;
      }());
  EXPECT_EQ(Read(repeated("1", "1001"), limits),
            ErrorText(ErrorKind::TooManyCells, " part content.xml at S!A1"));
  // The product is 2^20 * 2^14 = 2^34 cells, which in 32 bits would wrap to 0 and slip under the
  // bound.
  EXPECT_EQ(Read(repeated("1048576", "16384"), limits),
            ErrorText(ErrorKind::TooManyCells, " part content.xml at S!A1"));
  // One column past XFD, under the default limits; the cell is named, as it is the cell that
  // repeats too far.
  EXPECT_EQ(Read(repeated("1", "16385")),
            ErrorText(ErrorKind::TooManyCells, " part content.xml at S!A1"));
  // One row past the last. Here the row repeats too far, so the place is row 1 without a column.
  EXPECT_EQ(Read(repeated("1048577", "1")),
            ErrorText(ErrorKind::TooManyCells, " part content.xml at S!1"));
}

TEST(WorkbookRead, AnOpenDocumentThatMakesNoSenseIsRefused) {
  // The empty cell in front still takes up column A, which is why the faults below are placed at
  // B1.
  auto cell = [](const std::string& attributes) {
    return zip_maker::Ods(
        "<table:table table:name=\"S\"><table:table-row><table:table-cell/>"
        "<table:table-cell " +
        attributes + "/></table:table-row></table:table>");
  };
  EXPECT_EQ(Read(cell("office:value-type=\"float\" office:value=\"пять\"")),
            ErrorText(ErrorKind::BadValue, " part content.xml at S!B1"));
  EXPECT_EQ(Read(cell("office:value-type=\"boolean\" office:boolean-value=\"yes\"")),
            ErrorText(ErrorKind::BadValue, " part content.xml at S!B1"));
  check::workbook::Limits one;
  // Two tables under a bound of one. They have no names and no row is at fault, so the expected
  // text ends with the part.
  one.MaxSheets = 1;
  EXPECT_EQ(Read(zip_maker::Ods("<table:table/><table:table/>"), one),
            ErrorText(ErrorKind::TooManySheets, " part content.xml"));
  // The bytes of content.xml are not XML, so parsing them would give a syntax error; the manifest
  // has to be looked at first for the user to be told that the file is encrypted.
  std::string encrypted =
      zip_maker::Make({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", false},
                       {"META-INF/manifest.xml",
                        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:"
                        "xmlns:manifest:1.0\"><manifest:file-entry manifest:full-path=\"content."
                        "xml\"><manifest:encryption-data/></manifest:file-entry>"
                        "</manifest:manifest>"},
                       {"content.xml", "\x8F\x13 not xml"}})
          .Bytes;
  EXPECT_EQ(Read(encrypted), ErrorText(ErrorKind::ZipEncrypted, " part content.xml"));
  EXPECT_EQ(
      Read(zip_maker::Make({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", false}})
               .Bytes),
      ErrorText(ErrorKind::MissingPart, " part content.xml"));
}

TEST(WorkbookRead, HostileFilesGetAnErrorInBoundedTimeAndMemory) {
  // A zip bomb of a sheet; a sheet nested without end; a cell of 2 MiB, of 100 MB
  // (refused by its ratio before a byte is read); a path that climbs out.
  std::string spaces(std::size_t{64} << 20, ' ');
  // Spaces pack so tightly that the ratio of unpacked to packed size gives the bomb away.
  EXPECT_EQ(Read(zip_maker::Xlsx("<sheetData>" + spaces + "</sheetData>")),
            ErrorText(ErrorKind::ZipRatio, " part xl/worksheets/sheet1.xml at Лист1!0"));
  std::string deep;
  // None of the 200 elements is closed, so the text would be a syntax error at its end; the bound
  // on depth has to stop the reader before that.
  for (int i = 0; i < 200; ++i) deep += "<row>";
  EXPECT_EQ(Read(zip_maker::Xlsx(deep)),
            ErrorText(ErrorKind::XmlTooDeep, " part xl/worksheets/sheet1.xml at Лист1!0"));
  std::string big;
  // Changing digits pack badly, which keeps this text under the bound on the ratio, so the one on
  // the length of a text is what refuses it. The same letter repeated, as in the next case, is
  // caught by the ratio instead.
  for (std::size_t i = 0; big.size() < (std::size_t{2} << 20); ++i) big += std::to_string(i * 7919);
  EXPECT_EQ(Read(zip_maker::Xlsx("<sheetData><row><c t=\"inlineStr\"><is><t>" + big +
                                 "</t></is></c></row></sheetData>")),
            ErrorText(ErrorKind::XmlTooLong, " part xl/worksheets/sheet1.xml at Лист1!0"));
  EXPECT_EQ(
      Read(zip_maker::Xlsx("<sheetData><row><c t=\"inlineStr\"><is><t>" +
                           std::string(100'000'000, 'a') + "</t></is></c></row></sheetData>")),
      ErrorText(ErrorKind::ZipRatio, " part xl/worksheets/sheet1.xml at Лист1!0"));
  // The name of the entry is enough for the refusal, although its content is a workbook accepted
  // elsewhere under the usual path.
  EXPECT_EQ(Read(zip_maker::Make({{"../../xl/workbook.xml", "<workbook/>"}}).Bytes),
            ErrorText(ErrorKind::ZipName, " part ../../xl/workbook.xml"));
  // Cut anywhere, a real workbook is refused, never read in part.
  std::string whole = Fixture("school-libreoffice.xlsx");
  // The sizes run 0, 61, 122 and so on and never reach the whole file. Which error comes depends
  // on the cut, so just the word "error " is compared.
  for (std::size_t size = 0; size < whole.size(); size += 61)
    EXPECT_EQ(Read(whole.substr(0, size)).substr(0, 6), "error ") << size;
}

TEST(WorkbookRead, AnotherKindOfFileIsNamedNotRead) {
  // ReadWorkbook is called directly because Rendered does not write Error.File, the kind of file
  // that was found instead.
  check::workbook::ReadResult xls =
      check::workbook::ReadWorkbook(Fixture("school-libreoffice.xls"));
  EXPECT_EQ(xls.Error.Kind, ErrorKind::NotASpreadsheet);
  EXPECT_EQ(xls.Error.File, FileKind::Xls);
  check::workbook::ReadResult text = check::workbook::ReadWorkbook("№;ФИО\r\n1;Иванов\r\n");
  EXPECT_EQ(text.Error.Kind, ErrorKind::NotASpreadsheet);
  EXPECT_EQ(text.Error.File, FileKind::Text);
}

TEST(WorkbookSniff, TellsAFileByItsContent) {
  // The content is a single "x", so the kind can come from nothing but the name of the entry.
  auto zip = [](const std::string& name) { return zip_maker::Make({{name, "x"}}).Bytes; };
  // Both entries are the same for each type, so the text of mimetype alone tells one OpenDocument
  // kind from another.
  auto open = [](const std::string& type) {
    return zip_maker::Make({{"mimetype", type, false}, {"content.xml", "<x/>"}}).Bytes;
  };
  // Builds the signature filled up with zeros to 1024 bytes, then the name of a stream at that
  // offset with a zero after each letter, as UTF-16 stores it, and 64 zeros behind it.
  auto ole = [](const std::string& stream) {
    std::string bytes = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(1024 - 8, '\0');
    for (char c : stream) bytes += {c, '\0'};
    return bytes + std::string(64, '\0');
  };
  // The length is given because the bytes hold zeros: without it the string would end at the first
  // one, after five bytes.
  const std::string utf16 = std::string("\x16\x04\x1E\x04\x20\x00\x31\x00", 8);
  // UTF-16 has to count as text with its mark and without it, and one control character at the end
  // does not make a text binary, while a hundred do. The workbook cut at 3000 bytes is just a zip:
  // the directory at the end of the archive, which lists its parts, is gone.
  struct Case {
    std::string Bytes;
    FileKind Kind;
  } cases[] = {
      {"", FileKind::Text},
      {"№;ФИО;Курс\r\n1;Иванов Иван Иванович;1\r\n", FileKind::Text},
      {"\xFF\xFE" + utf16, FileKind::Text},
      {utf16 + utf16, FileKind::Text},
      {"Иванов\tИван\x1A", FileKind::Text},
      {Fixture("school-openpyxl.xlsx"), FileKind::Xlsx},
      {Fixture("school-libreoffice.ods"), FileKind::Ods},
      {Fixture("school-libreoffice.xls"), FileKind::Xls},
      {zip("xl/workbook.bin"), FileKind::Xlsb},
      {zip("word/document.xml"), FileKind::Docx},
      {zip("ppt/presentation.xml"), FileKind::Pptx},
      {zip("photo.jpg"), FileKind::Zip},
      {open("application/vnd.oasis.opendocument.text"), FileKind::Odt},
      {open("application/vnd.oasis.opendocument.presentation"), FileKind::OpenDocument},
      {Fixture("school-libreoffice.xlsx").substr(0, 3000), FileKind::Zip},
      {ole("Workbook"), FileKind::Xls},
      {ole("WordDocument"), FileKind::OldOffice},
      {ole("EncryptedPackage"), FileKind::EncryptedOffice},
      {"%PDF-1.7\n%\xE2\xE3\xCF\xD3\n", FileKind::Pdf},
      {std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), FileKind::Binary},
      {std::string("MZ\x90\0\3\0\0\0", 8), FileKind::Binary},
      {std::string(100, '\x01'), FileKind::Binary},
  };
  // The kinds are compared as numbers so that a failure prints readable values, and the first 16
  // bytes tell which case it was.
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<int>(check::workbook::Sniff(c.Bytes)), static_cast<int>(c.Kind))
        << c.Bytes.substr(0, 16);
}

TEST(WorkbookCellName, NamesCellsAsSpreadsheetsShowThem) {
  // Rows count from 1 and columns from 0. The letters have no zero, so 25 is Z, 26 is AA, 701 is
  // ZZ and 702 is AAA; plain base 26 would go wrong at each of these steps.
  struct Case {
    std::uint64_t Row;
    std::size_t Column;
    const char* Name;
  } cases[] = {{1, 0, "A1"},    {7, 3, "D7"},     {1, 25, "Z1"},
               {2, 26, "AA2"},  {1, 51, "AZ1"},   {1, 52, "BA1"},
               {1, 701, "ZZ1"}, {1, 702, "AAA1"}, {1048576, 16383, "XFD1048576"}};
  for (const Case& c : cases) {
    EXPECT_EQ(check::workbook::CellName(c.Row, c.Column), c.Name);
    std::uint64_t row = 0;
    std::size_t column = 0;
    // Each name is also read back, so writing and parsing are held to the same numbering; the
    // check is fatal because the values below mean nothing after a failed parse.
    ASSERT_TRUE(check::workbook::ParseCellName(c.Name, row, column)) << c.Name;
    EXPECT_EQ(row, c.Row);
    EXPECT_EQ(column, c.Column);
  }
  // A name has to be in the one form that CellName writes: no row 0, no leading zero, no "$",
  // space or sign, and nothing beyond XFD or row 1048576.
  for (const char* name : {"", "A", "7", "A0", "A01", "XFE1", "AAAA1", "A1048577", "1A", "A1B",
                           "$A$1", "A-1", "A 1"}) {
    std::uint64_t row = 0;
    std::size_t column = 0;
    EXPECT_FALSE(check::workbook::ParseCellName(name, row, column)) << name;
  }
  // D is column 3 when counted from 0. The corners have to come first to last, so D9:B2 is refused
  // and not turned round.
  check::workbook::CellRange range;
  ASSERT_TRUE(check::workbook::ParseRange("B2:D9", range));
  EXPECT_EQ(range.FirstRow, 2u);
  EXPECT_EQ(range.LastColumn, 3u);
  EXPECT_FALSE(check::workbook::ParseRange("D9:B2", range));
  EXPECT_FALSE(check::workbook::ParseRange("B2:", range));
}

TEST(WorkbookDates, TellsTheFormatsThatShowDatesAndWritesTheirSerials) {
  using check::workbook::DateStyle;
  // The letter m means months alone or beside days and years, but minutes beside h or s: "m" is a
  // date and "mm:ss" a time. Letters in quotes, after a backslash or in a colour such as [Red] do
  // not count, though [h] in brackets does, as hours that run past 24.
  struct Format {
    const char* Code;
    DateStyle Style;
  } formats[] = {{"General", DateStyle::None},
                 {"0.00", DateStyle::None},
                 {"dd.mm.yyyy", DateStyle::Date},
                 {"DD/MM/YY", DateStyle::Date},
                 {"mmm yyyy", DateStyle::Date},
                 {"[$-F800]dddd, mmmm dd, yyyy", DateStyle::Date},
                 {"h:mm", DateStyle::Time},
                 {"[h]:mm:ss", DateStyle::Time},
                 {"mm:ss", DateStyle::Time},
                 {"dd.mm.yyyy hh:mm", DateStyle::DateTime},
                 {"0\\ \"дней\"", DateStyle::None},
                 {"#,##0 [$руб.-419]", DateStyle::None},
                 {"[Red]0.0;[Blue]-0.0", DateStyle::None},
                 {"0;\"d\"", DateStyle::None},
                 {"\\d0", DateStyle::None},
                 {"m", DateStyle::Date}};
  for (const Format& f : formats)
    EXPECT_EQ(static_cast<int>(check::workbook::FormatDateStyle(f.Code)), static_cast<int>(f.Style))
        << f.Code;
  // Built-in formats are known by number alone, since a workbook need not write out their codes.
  EXPECT_EQ(check::workbook::BuiltinDateStyle(14), DateStyle::Date);
  EXPECT_EQ(check::workbook::BuiltinDateStyle(22), DateStyle::DateTime);
  EXPECT_EQ(check::workbook::BuiltinDateStyle(20), DateStyle::Time);
  EXPECT_EQ(check::workbook::BuiltinDateStyle(2), DateStyle::None);
  // Serial 60 is 1900-02-29, a day that the calendar does not have but Excel counts, so 61 is 1
  // March. The value 39155.999999 is 86399.91 seconds into its day; rounded to a whole second it
  // reaches 86400 and must carry into the next date. 0.354166666666667 of a day is 8.5 hours.
  struct Serial {
    double Value;
    DateStyle Style;
    bool From1904;
    const char* Text;  // null: no date
  } serials[] = {{1, DateStyle::Date, false, "1900-01-01"},
                 {59, DateStyle::Date, false, "1900-02-28"},
                 {60, DateStyle::Date, false, "1900-02-29"},
                 {61, DateStyle::Date, false, "1900-03-01"},
                 {39155, DateStyle::Date, false, "2007-03-14"},
                 {2958465, DateStyle::Date, false, "9999-12-31"},
                 {2958466, DateStyle::Date, false, nullptr},
                 {0, DateStyle::Date, false, nullptr},
                 {-1, DateStyle::Date, false, nullptr},
                 {0, DateStyle::Date, true, "1904-01-01"},
                 {39155.999999, DateStyle::DateTime, false, "2007-03-15T00:00:00"},
                 {0.354166666666667, DateStyle::Time, false, "PT08H30M00S"},
                 {5, DateStyle::None, false, nullptr}};
  for (const Serial& s : serials) {
    std::optional<std::string> text = check::workbook::SerialDate(s.Value, s.Style, s.From1904);
    // A missing date becomes "none" on both sides, so one comparison serves for the dates and for
    // the refusals.
    EXPECT_EQ(text.value_or("none"), s.Text ? s.Text : "none") << s.Value;
  }
}

TEST(WorkbookNumber, WritesTheShortestDecimalOfTheStoredNumber) {
  // 4.4000000000000004 is the same double as 4.4 and so loses its tail, while 0.30000000000000004
  // is another double than 0.3 and keeps it. 9999999999999999 lies beyond 2^53, where odd numbers
  // cannot be stored, and becomes 1e+16. 1000000 is written in digits although 1e+06 would be
  // shorter, so the length alone does not choose the notation.
  struct Case {
    const char* Stored;
    const char* Shown;  // null: no number
  } cases[] = {{"5", "5"},
               {"5.0", "5"},
               {"4.5", "4.5"},
               {"4.4000000000000004", "4.4"},
               {"0.30000000000000004", "0.30000000000000004"},
               {"1E-3", "0.001"},
               {"-0", "0"},
               {"-2.5", "-2.5"},
               {"39155", "39155"},
               {"89161234567", "89161234567"},
               {"1e21", "1e+21"},
               {"1E+6", "1000000"},
               {"1000000", "1000000"},
               {"0.00001", "0.00001"},
               {"1e-7", "1e-07"},
               {"007", "7"},
               {"-5", "-5"},
               {"999999999999999", "999999999999999"},
               {"9999999999999999", "1e+16"},
               {" 7 ", "7"},
               {"", nullptr},
               {"abc", nullptr},
               {"5,5", nullptr},
               {"inf", nullptr},
               {"nan", nullptr},
               {"1e999", nullptr},
               {"0x10", nullptr},
               {"++1", nullptr}};
  for (const Case& c : cases) {
    std::optional<std::string> shown = check::workbook::ShortestDecimal(c.Stored);
    // A null Shown marks text that must be refused, such as "inf", "nan" and "0x10", which some
    // number parsers accept. In the other branch value_or turns a wrong refusal into a plain
    // mismatch.
    if (c.Shown == nullptr)
      EXPECT_FALSE(shown.has_value()) << c.Stored;
    else
      EXPECT_EQ(shown.value_or("none"), c.Shown) << c.Stored;
  }
}

}  // namespace
