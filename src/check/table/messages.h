// The texts of table/: the headings of a roster's table, and what the import says of
// a table's cells and rows. A cell is named as the spreadsheet names it ("D7"), with
// its column's heading (a message of its own) in brackets.
#pragma once

#include "check/diagnostics/message.h"

namespace check::table::msg {

using namespace diagnostics::kinds;
using diagnostics::English;
using diagnostics::EnglishPlural;
using diagnostics::Pattern;
using diagnostics::Plural;

// The headings, in the order of the 10-column layout; the 8-column one has the full
// name's in place of the first three.
inline constexpr Pattern<> SurnameHeading = English("Surname");
inline constexpr Pattern<> FirstNameHeading = English("First name");
inline constexpr Pattern<> PatronymicHeading = English("Patronymic");
inline constexpr Pattern<> FullNameHeading = English("Full name");
inline constexpr Pattern<> CourseHeading = English("Course");
inline constexpr Pattern<> GroupHeading = English("Group");
inline constexpr Pattern<Number> GradeHeading = English("Grade %d");

// What the file is.
inline constexpr Pattern<> Utf16Table = English(
    "the file is UTF-16 text (Excel's \"Unicode text\"); save the table as \"CSV UTF-8\" "
    "or as \"CSV (comma delimited)\" instead");
inline constexpr Pattern<> MarkBeforeNoUtf8 = English(
    "the file starts with a UTF-8 byte-order mark, but these bytes are not UTF-8; save "
    "the table again as \"CSV UTF-8\"");
inline constexpr Pattern<> DosTable = English(
    "the file looks like DOS text (code page 866, Excel's \"CSV (MS-DOS)\"), whose "
    "letters would become others; save the table as \"CSV UTF-8\" or as \"CSV (comma "
    "delimited)\" instead");

// The rows.
inline constexpr Pattern<Text> Unclosed = English(
    "the quote that opens cell %s is never closed, so the rest of the file is read into "
    "that cell");
inline constexpr Plural<2, Number, Number, Number, Said> RowCells =
    EnglishPlural("row %1$d has %2$d cell; roster needs %3$d here: %4$s",
                  "row %1$d has %2$d cells; roster needs %3$d here: %4$s");
inline constexpr Pattern<> NamesLayout =
    English("surname, first name, patronymic, course, group and five grades");
inline constexpr Pattern<> FullNameLayout = English("full name, course, group and five grades");
inline constexpr Pattern<Number> SecondHeader = English(
    "row %d is a header row, but only the first row that is not empty may be one: "
    "delete the rows above it, or this one");
inline constexpr Pattern<> NoStudentInTable =
    English("the table holds no student: no row but empty ones and a header");
inline constexpr Pattern<Line> MadeStudentFinding =
    English("this row would make a student on which roster-check says: %s");
inline constexpr Pattern<Line> MadeFileFinding =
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

}  // namespace check::table::msg
