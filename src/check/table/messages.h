// The texts of table/: the headings of a roster's table, what the import says of a
// table's file, its layout, rows and cells, and what the export says does not come
// back. A cell is named as the spreadsheet names it ("D7", "Лист1!D7"), with its
// column's heading (a message of its own) in brackets.
#pragma once

#include "check/diagnostics/message.h"

namespace check::table::msg {

using namespace diagnostics::kinds;
using diagnostics::English;
using diagnostics::EnglishPlural;
using diagnostics::Pattern;
using diagnostics::Plural;

// The headings that roster-check gives the fields of a student, the export's header
// row among them.
inline constexpr Pattern<> SurnameHeading = English("Surname");
inline constexpr Pattern<> FirstNameHeading = English("First name");
inline constexpr Pattern<> PatronymicHeading = English("Patronymic");
inline constexpr Pattern<> FullNameHeading = English("Full name");
inline constexpr Pattern<> CourseHeading = English("Course");
inline constexpr Pattern<> GroupHeading = English("Group");
inline constexpr Pattern<Number> GradeHeading = English("Grade %d");
// The column of the students' running numbers: "№" in Russian.
inline constexpr Pattern<> NumberHeading = English("No.");

// What the file is.
inline constexpr Pattern<> Utf16Table = English(
    "the file is UTF-16 text (Excel's \"Unicode text\"); save the table as \"CSV UTF-8\" "
    "or as \"CSV (comma delimited)\" instead");
inline constexpr Pattern<> MarkBeforeNoUtf8 = English(
    "the file starts with a UTF-8 byte-order mark, but these bytes are not UTF-8; save "
    "the table again as \"CSV UTF-8\"");
// A table in another code page than Windows-1251, told for certain or probably.
inline constexpr Pattern<> DosTable = English(
    "the table's letters are in the DOS code page 866 (Excel's \"CSV (MS-DOS)\"), not in "
    "Windows-1251, and would become other letters; save the table as \"CSV UTF-8\" instead");
inline constexpr Pattern<> DosTableProbably = English(
    "the table's letters are probably in the DOS code page 866 (Excel's \"CSV (MS-DOS)\"), "
    "not in Windows-1251, and would become other letters; save the table as \"CSV UTF-8\" "
    "instead");
inline constexpr Pattern<> Koi8Table = English(
    "the table's letters are in KOI8-R, not in Windows-1251, and would become other "
    "letters; save the table as \"CSV UTF-8\" instead");
inline constexpr Pattern<> Koi8TableProbably = English(
    "the table's letters are probably in KOI8-R, not in Windows-1251, and would become "
    "other letters; save the table as \"CSV UTF-8\" instead");
inline constexpr Pattern<> MacTable = English(
    "the table's letters are in Mac Cyrillic (Excel's \"CSV (Macintosh)\"), not in "
    "Windows-1251, and would become other letters; save the table as \"CSV UTF-8\" instead");
inline constexpr Pattern<> MacTableProbably = English(
    "the table's letters are probably in Mac Cyrillic (Excel's \"CSV (Macintosh)\"), not in "
    "Windows-1251, and would become other letters; save the table as \"CSV UTF-8\" instead");

// A workbook that is not read, and where in it the problem is.
inline constexpr Pattern<> OldExcelWorkbook = English(
    "the file is an old Excel workbook (.xls, Excel 97–2003), which roster-check does not "
    "read; open it in Excel or LibreOffice Calc and save it as \"Excel Workbook (*.xlsx)\"");
inline constexpr Pattern<> BinaryWorkbook = English(
    "the file is an Excel binary workbook (.xlsb), which roster-check does not read; open "
    "it in Excel and save it as \"Excel Workbook (*.xlsx)\"");
inline constexpr Pattern<> ProtectedWorkbook = English(
    "the workbook is protected by a password; open it, remove the password and save it "
    "again");
inline constexpr Pattern<> TextDocument = English(
    "the file is a text document, not a table; keep the list in Excel or LibreOffice Calc "
    "and save it as .xlsx, .ods or CSV");
inline constexpr Pattern<> OfficeDocumentNotATable = English(
    "the file is an office document, not a table; keep the list in Excel or LibreOffice "
    "Calc and save it as .xlsx, .ods or CSV");
inline constexpr Pattern<> PdfDocument = English(
    "the file is a PDF document, not a table; keep the list in Excel or LibreOffice Calc "
    "and save it as .xlsx, .ods or CSV");
inline constexpr Pattern<> ZipArchive = English(
    "the file is a zip archive, not a spreadsheet; unpack it, or save the table as .xlsx, "
    ".ods or CSV");
inline constexpr Pattern<> NoTableNoText = English(
    "the file is neither a table nor text; save the table from Excel or LibreOffice Calc "
    "as .xlsx, .ods or CSV");
inline constexpr Pattern<> WorkbookTooLarge = English(
    "the workbook holds far more than a list of students, and roster-check does not read "
    "it");
inline constexpr Pattern<> WorkbookDamaged = English(
    "the workbook is damaged, or no spreadsheet program wrote it; open it in Excel or "
    "LibreOffice Calc and save it again");
inline constexpr Pattern<Text> InCell = English("in cell %s");
inline constexpr Pattern<Number, Quote> AtByteOfPart =
    English("at byte %1$d of the workbook's part %2$s");
inline constexpr Pattern<Number> AtByteOfFile = English("at byte %d of the file");
inline constexpr Pattern<> NoStudentInWorkbook =
    English("the workbook holds no student: each of its sheets is empty");
inline constexpr Pattern<Quote> SheetRead = English("the students are read from the sheet %s");

// The layout: what is skipped, and a header that lacks columns. A list is its items
// one after another: the first, then each next one behind a comma.
inline constexpr Pattern<Said, Said> ListGoesOn = English("%1$s, %2$s");
inline constexpr Pattern<Number, Quote> RowItem = English("%1$d %2$s");
inline constexpr Pattern<Text, Quote> ColumnItem = English("%1$s %2$s");
inline constexpr Pattern<Text> ColumnLetter = English(
    // TRANSLATORS: a column by its letters alone ("C"), as an item of a list.
    "%s");
inline constexpr Plural<1, Number, Said> RowsAbove = EnglishPlural(
    "%1$d row above the header is skipped: %2$s", "%1$d rows above the header are skipped: %2$s");
inline constexpr Plural<1, Number, Said> ColumnsSkipped =
    EnglishPlural("%1$d column that roster does not use is skipped: %2$s",
                  "%1$d columns that roster does not use are skipped: %2$s");
inline constexpr Pattern<Number, Said, Said> HeaderLacks = English(
    "the header in row %1$d has no column for %2$s (found: %3$s); add those columns, or "
    "head them with the words of the user guide");

// The rows.
inline constexpr Pattern<Text> Unclosed = English(
    "the quote that opens cell %s is never closed, so the rest of the file is read into "
    "that cell");
inline constexpr Pattern<Number, Number> RowTooWide = English(
    "row %1$d has more than %2$d cells, which no list of students has; delete the cells "
    "past the last column of the list");
inline constexpr Plural<2, Number, Number, Number, Said> RowCells =
    EnglishPlural("row %1$d has %2$d cell; roster needs %3$d here: %4$s",
                  "row %1$d has %2$d cells; roster needs %3$d here: %4$s");
inline constexpr Pattern<> NamesLayout =
    English("surname, first name, patronymic, course, group and five grades");
inline constexpr Pattern<> FullNameLayout = English("full name, course, group and five grades");
inline constexpr Pattern<> NumberedNamesLayout =
    English("a running number, surname, first name, patronymic, course, group and five grades");
inline constexpr Pattern<> NumberedFullNameLayout =
    English("a running number, full name, course, group and five grades");
inline constexpr Pattern<Number, Number> SecondHeader =
    English("row %1$d reads as a second header, below the one in row %2$d; delete it");
inline constexpr Pattern<Number> HeaderBelowStudents = English(
    "row %d reads as a header, but rows of students stand above it; delete it, or move it "
    "above them");
inline constexpr Pattern<> NoStudentInTable =
    English("the table holds no student: no row but empty ones and a header");
// What roster-check would find in the text made: the finding's words, without its
// place in input.txt, a file that is not written.
inline constexpr Pattern<Number, Said> MadeStudentFinding =
    English("roster-check would say this of the student that row %1$d makes: %2$s");
inline constexpr Pattern<Said> MadeFileFinding =
    English("roster-check would say this of the file made: %s");

// The cells: each names the cell and its column's heading first.
inline constexpr Pattern<Text, Said, Quote> CellLineBreak = English(
    "cell %1$s (%2$s) holds a line break, which would end the line of input.txt there: "
    "%3$s");
inline constexpr Pattern<Text, Said, Quote, Text, Quote> CellLacking =
    English("cell %1$s (%2$s) holds %3$s (%4$s), which Windows-1251 lacks: %5$s; replace it");
inline constexpr Pattern<Text, Said, Quote> CellTab =
    English("cell %1$s (%2$s) holds a tab, which roster would keep inside the name: %3$s");
inline constexpr Pattern<Text, Said, Code, Quote> CellOtherSpace = English(
    "cell %1$s (%2$s) holds %3$s, a space that separates no names, which roster would "
    "keep inside the name: %4$s");
inline constexpr Pattern<Text, Said, Code, Quote> CellInvisible = English(
    "cell %1$s (%2$s) holds %3$s, which shows as nothing and which roster would keep "
    "inside the name: %4$s");
inline constexpr Pattern<Text, Said, Quote> CellNoCharacter = English(
    "cell %1$s (%2$s) holds a byte that is no character in Windows-1251 (0x98), which "
    "roster would keep inside the name: %3$s");
inline constexpr Plural<3, Text, Said, Number, Quote, Number> CellNameTooLong = EnglishPlural(
    "cell %1$s (%2$s) holds a name of %3$d letter: %4$s; roster keeps only its first %5$d",
    "cell %1$s (%2$s) holds a name of %3$d letters: %4$s; roster keeps only its first %5$d");
// The dash that a person types for a name that a student has not.
inline constexpr Pattern<Text, Said, Quote> CellNameEmpty = English(
    "cell %1$s (%2$s) is empty; roster needs every name (type %3$s for a name that a "
    "student has not)");
inline constexpr Pattern<Text, Said, Quote, Quote> CellNameSpace = English(
    "cell %1$s (%2$s) holds a space: %3$s; roster would split the name line there, so "
    "keep one word in the cell (join words with %4$s)");
inline constexpr Pattern<Text, Said> CellFullNameEmpty = English(
    "cell %1$s (%2$s) is empty; roster needs the surname, first name and patronymic "
    "there");
inline constexpr Pattern<Text, Said, Quote> CellFullNameSpaces = English(
    "cell %1$s (%2$s) starts or ends with a space, or has two in a row: %3$s; roster "
    "splits the names at every space");
inline constexpr Plural<3, Text, Said, Number, Quote> CellWords = EnglishPlural(
    "cell %1$s (%2$s) holds %3$d word: %4$s; roster needs three, the surname, "
    "first name and patronymic",
    "cell %1$s (%2$s) holds %3$d words: %4$s; roster needs three, the surname, "
    "first name and patronymic");
inline constexpr Pattern<Text, Said> CellNumberEmpty =
    English("cell %1$s (%2$s) is empty; roster needs a whole number from 0 to 255 there");
// A letter that looks like a digit: one message for a letter of the Russian alphabet,
// one for another Cyrillic letter, one for a Latin letter.
inline constexpr Pattern<Text, Said, Quote, Quote, Number, Code> CellRussianLookalike = English(
    "cell %1$s (%2$s) holds %3$s: %4$s is the Russian letter %6$s, which looks like "
    "the digit %5$d; type the digit");
inline constexpr Pattern<Text, Said, Quote, Quote, Number, Code> CellCyrillicLookalike = English(
    // TRANSLATORS: a Cyrillic letter that is not in the Russian alphabet; so far the
    // Ukrainian and Belarusian "і" and "І" alone.
    "cell %1$s (%2$s) holds %3$s: %4$s is the Cyrillic letter %6$s, which looks like "
    "the digit %5$d; type the digit");
inline constexpr Pattern<Text, Said, Quote, Quote, Number, Code> CellLatinLookalike = English(
    "cell %1$s (%2$s) holds %3$s: %4$s is the Latin letter %6$s, which looks like the "
    "digit %5$d; type the digit");
inline constexpr Pattern<Text, Said, Quote, Text> CellFractionOfWhole = English(
    "cell %1$s (%2$s) holds %3$s, a number with a fraction; roster reads whole numbers "
    "only: write %4$s");
inline constexpr Pattern<Text, Said, Quote> CellFraction = English(
    "cell %1$s (%2$s) holds %3$s, a number with a fraction; roster reads whole numbers "
    "only");
inline constexpr Pattern<Text, Said, Quote, Number> CellLongToken = English(
    "cell %1$s (%2$s) holds %3$s, longer than the %4$d characters that roster reads as "
    "one number");
inline constexpr Pattern<Text, Said, Quote> CellNotANumber =
    English("cell %1$s (%2$s) holds %3$s, which is not a whole number from 0 to 255");
inline constexpr Pattern<Text, Said, Quote, Number> CellOutOfRange =
    English("cell %1$s (%2$s) holds %3$s, outside 0 to 255; roster would store %4$d");

// What the export says will not come back from the table it writes, imported again.
inline constexpr Pattern<Said> RowWillBeRefused =
    English("--from-table will refuse this student's row of the table: %s");
inline constexpr Pattern<Said> TableWillBeRefused =
    English("--from-table will refuse the table: %s");
inline constexpr Pattern<Quote> LineNotKept =
    English("the table does not keep this line as it is: made again from it, the line reads %s");
inline constexpr Pattern<> LineEndNotKeptCrLf = English(
    "the table does not keep this line's end: made again from it, every line ends with CR "
    "LF");
inline constexpr Pattern<> LineEndNotKeptLf =
    English("the table does not keep this line's end: made again from it, every line ends with LF");
inline constexpr Pattern<> RestNotKept = English(
    "the table does not keep what follows the last student: made again from it, the file "
    "ends here");
inline constexpr Pattern<> ComesBackInCp1251 =
    English("the file made again from the table will be in Windows-1251, which roster reads");

}  // namespace check::table::msg
