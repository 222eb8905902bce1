// The texts of findings/: what roster-check says of a roster, each message declared once
// with the kinds of its arguments. A message that names a field or a number (the
// surname, the course, the 3rd grade) is one message for each, so that a translation
// puts the name in the case its sentence needs.
#pragma once

#include "check/diagnostics/message.h"

namespace check::findings::msg {

using namespace diagnostics::kinds;
using diagnostics::English;
using diagnostics::EnglishPlural;
using diagnostics::Pattern;
using diagnostics::Plural;

// What the file is.

inline constexpr Pattern<Command> TableToConvert = English(
    "the file looks like a table saved as CSV, one student a row, while roster reads "
    "four lines a student: make input.txt from the table with: %s");
// The command writes input.txt, so a table that bears that name itself must get another name
// first, or its own result would take its place. The name class.csv in the text has to match the
// one the command reads.
inline constexpr Pattern<Command> TableToRename = English(
    "the file looks like a table saved as CSV, one student a row, while roster reads "
    "four lines a student: rename it to class.csv, or save the table once more under "
    "that name, and make input.txt from it with: %s");
// Of a text that a command is about to write, which suggests no command.
inline constexpr Pattern<> TableMade =
    English("the file looks like a table saved as CSV, one student a row");
// It has no Command argument: a conversion is not offered until the character is replaced, hence
// "would make" where Utf8 and Utf16 say "makes". The count is written into the text, so this
// message fits exactly 1 and Unconvertible the other counts.
inline constexpr Pattern<Text> OneUnconvertible = English(
    "the file is %s, not Windows-1251, but 1 character in it cannot be converted: "
    "replace it as said below, then check the file again; what follows is what roster "
    "would make of the file once converted");
// The first template argument of a Plural is the place, counted from 1, of the number that picks
// the form: here 2, the count, since place 1 is the encoding's name. When arguments move, that
// index has to move with them. The singular form is not idle although 1 has its own message: in a
// language such as Russian it also serves 21 and 31.
inline constexpr Plural<2, Text, Number> Unconvertible = EnglishPlural(
    "the file is %1$s, not Windows-1251, but %2$d character in it cannot be converted: replace "
    "it as said below, then check the file again; what follows is what roster would make of the "
    "file once converted",
    "the file is %1$s, not Windows-1251, but %2$d characters in it cannot be converted: replace "
    "them as said below, then check the file again; what follows is what roster would make of "
    "the file once converted");
// Windows-1251 shows one character for each byte, while UTF-8 spends two or more on a letter
// beyond ASCII. The letter Я, for example, is the bytes D0 AF, which show as РЇ.
inline constexpr Pattern<Command> Utf8 = English(
    "the file is UTF-8, not Windows-1251: roster would show each letter beyond ASCII as "
    "two or three others; what follows is what roster makes of the file once it is "
    "converted with: %s");
// The encoding's name is an argument because UTF-16 comes in two byte orders. Even plain ASCII
// suffers here, unlike in UTF-8: the digit 5 is the byte 35 with a zero byte beside it.
inline constexpr Pattern<Text, Command> Utf16 = English(
    "the file is %s, not Windows-1251: roster would read each character as two bytes; "
    "what follows is what roster makes of the file once it is converted with: %s");
// This goes with a command that converts in place, as happens when the file is already the
// input.txt to be made. The arguments are the original's encoding and then its name; both are
// Text, so the compiler does not notice when they are swapped.
inline constexpr Pattern<Text, Text> ReplacesOriginal =
    English("the command replaces the %s original, %s, with the converted text");
// A pipe hands out its bytes once: what roster-check has read from it is no longer there when the
// suggested command runs.
inline constexpr Pattern<> ReadAnew = English(
    // TRANSLATORS: a note after a command suggested for a file that is a pipe or a
    // device, which the command would read anew.
    "the text comes through a pipe, which the command reads anew: send the text into it once "
    "more, or save it to a file first and name that file in the command");

// A UTF-8 text read as Windows-1251 and saved again (as PowerShell's Get-Content and
// > do): the file's encoding, the first word that it changed as it shows now and as it
// was typed, and the command that converts it back.
inline constexpr Pattern<Text, Quote, Quote, Command> DoubledToConvert = English(
    "the file is UTF-8 text that was read as Windows-1251 and saved again as %1$s: it shows "
    "%2$s where %3$s was typed; what follows is what roster makes of the file once it is "
    "converted back with: %4$s");
// The second argument is the garbled word and the third the typed one. Typed Я, for example,
// became the two bytes D0 AF, was read as РЇ, and each of those two characters was then saved as a
// letter of its own. As in OneUnconvertible, no command is offered.
inline constexpr Pattern<Text, Quote, Quote> DoubledOneUnconvertible = English(
    "the file is UTF-8 text that was read as Windows-1251 and saved again as %1$s: it shows "
    "%2$s where %3$s was typed, and 1 character in it cannot be converted back: replace it as "
    "said below, then check the file again; what follows is what roster would make of the "
    "file once converted back");
// The count stands fourth, after the encoding and the two words, hence Plural<4>. The numbered
// places let a translation put the words and the count in another order.
inline constexpr Plural<4, Text, Quote, Quote, Number> DoubledUnconvertible = EnglishPlural(
    "the file is UTF-8 text that was read as Windows-1251 and saved again as %1$s: it shows "
    "%2$s where %3$s was typed, and %4$d character in it cannot be converted back: replace it "
    "as said below, then check the file again; what follows is what roster would make of the "
    "file once converted back",
    "the file is UTF-8 text that was read as Windows-1251 and saved again as %1$s: it shows "
    "%2$s where %3$s was typed, and %4$d characters in it cannot be converted back: replace "
    "them as said below, then check the file again; what follows is what roster would make of "
    "the file once converted back");

// A file of a kind that is no text, told by its content. A spreadsheet, with the
// command that makes input.txt of its table once it is saved as CSV under the name
// class.csv.
inline constexpr Pattern<Command> Xlsx = English(
    "the file is an Excel workbook, not a plain text file, which is all that roster reads: "
    "make input.txt from it with: %s");
// Of a workbook that is input.txt itself, which the input.txt made of it would replace.
inline constexpr Pattern<Command> XlsxToRename = English(
    "the file is an Excel workbook, not a plain text file, which is all that roster reads: "
    "rename it to class.xlsx first (otherwise the new input.txt would replace your table), "
    "and make input.txt from it with: %s");
// The way leads through Excel, and the command works on the class.csv saved there, not on the file
// that was checked. Saving under a new name leaves the workbook alone, so no twin that asks for a
// renaming is needed, as Xlsx has one.
inline constexpr Pattern<Command> Xls = English(
    "the file is an Excel 97-2003 workbook, not a plain text file, which is all that roster "
    "reads: in Excel, save the table as \"CSV UTF-8\" under the name class.csv, and make "
    "input.txt from it with: %s");
// It gives the same advice as Xls under another name for the format; a change to the steps or to
// the name class.csv belongs in both.
inline constexpr Pattern<Command> Xlsb = English(
    "the file is an Excel binary workbook, not a plain text file, which is all that roster "
    "reads: in Excel, save the table as \"CSV UTF-8\" under the name class.csv, and make "
    "input.txt from it with: %s");
// Like Xlsx, and unlike Xls and Xlsb, it goes straight from the spreadsheet to input.txt, with no
// CSV saved in between.
inline constexpr Pattern<Command> Ods = English(
    "the file is an OpenDocument spreadsheet, not a plain text file, which is all that roster "
    "reads: make input.txt from it with: %s");
// This is for a spreadsheet that is input.txt itself. The renaming has to come before the command,
// because the command's output would land on the only copy of the table.
inline constexpr Pattern<Command> OdsToRename = English(
    "the file is an OpenDocument spreadsheet, not a plain text file, which is all that roster "
    "reads: rename it to class.ods first (otherwise the new input.txt would replace your "
    "table), and make input.txt from it with: %s");
// No command is suggested for a document: the user saves the text by hand. The encoding is named
// because roster reads Windows-1251, which Word lists as "Cyrillic (Windows)"; another choice
// would only lead to an encoding finding next.
inline constexpr Pattern<> Docx = English(
    "the file is a Word document, not a plain text file, which is all that roster reads: in "
    "Word, save it with \"File\" > \"Save As\" as \"Plain Text\", encoding \"Cyrillic "
    "(Windows)\", and check that file");
// The words in quotes are those of LibreOffice's own dialog, which names the character set
// otherwise than Word does, so the two texts cannot share them.
inline constexpr Pattern<> Odt = English(
    "the file is an OpenDocument text document, not a plain text file, which is all that "
    "roster reads: in LibreOffice, save it as \"Text\", character set \"Cyrillic "
    "(Windows-1251)\", and check that file");
// This is for an office document of no closer kind, so it can name neither a program nor a menu.
inline constexpr Pattern<> OfficeDocument = English(
    "the file is an office document, not a plain text file, which is all that roster reads: "
    "save the list from the program that made it as plain text, and check that file");
// The password hides what is inside, so the text does not say whether it is a workbook or a
// document, and the advice has to fit both.
inline constexpr Pattern<> EncryptedOffice = English(
    "the file is an Office document protected by a password, not a plain text file, which is "
    "all that roster reads: open it with its password, save the list as plain text, and check "
    "that file");
// The list is to be typed or copied rather than converted, so this text has no command and names
// input.txt as the place to save it.
inline constexpr Pattern<> Pdf = English(
    "the file is a PDF document, not a plain text file, which is all that roster reads: type "
    "the list in Notepad, or copy it there from the PDF, and save it as input.txt");
// Xlsx, docx, ods and odt files are zip archives as well. This message is only right once those
// kinds have been ruled out; otherwise a user would be told to unpack a workbook.
inline constexpr Pattern<> Zip = English(
    "the file is a zip archive, not a plain text file, which is all that roster reads: extract "
    "it (\"Extract All...\") and check the file inside");

// How the file ends.

inline constexpr Pattern<Number> EndsAfterNameLine = English(
    "the file ends after the name line of student %d; roster reads its course, group "
    "and grades as 0");
// The messages from here to EndsBeforeGrade5 follow the first number that the end of the file
// took, as FirstMissing tells it. Here the course was still read, and the group is the first to be
// lost; all numbers after it are lost too.
inline constexpr Pattern<Number> EndsBeforeGroup =
    English("the file ends in the middle of student %d; roster reads its group and grades as 0");
// Course and group are there and the first grade is not, so all five grades are named together.
inline constexpr Pattern<Number> EndsBeforeGrades =
    English("the file ends in the middle of student %d; roster reads its grades as 0");
// The digit in the name is the first grade missing, not the last one read: with one grade in the
// file, grades 2 to 5 are the zeros.
inline constexpr Pattern<Number> EndsBeforeGrade2 =
    English("the file ends in the middle of student %d; roster reads its grades 2 to 5 as 0");
inline constexpr Pattern<Number> EndsBeforeGrade3 =
    English("the file ends in the middle of student %d; roster reads its grades 3 to 5 as 0");
// Two grades are left, so the text says "4 and 5" where its neighbours give a range. Such
// differences are why each case is a whole sentence and not one pattern with a number.
inline constexpr Pattern<Number> EndsBeforeGrade4 =
    English("the file ends in the middle of student %d; roster reads its grades 4 and 5 as 0");
inline constexpr Pattern<Number> EndsBeforeGrade5 =
    English("the file ends in the middle of student %d; roster reads its grade 5 as 0");
// An empty roster still gives one record, so the text speaks of a student printed although the
// file holds none.
inline constexpr Pattern<> NoStudent =
    English("the file holds no student; roster prints one, with empty names and zeros");
// Like NoStudent it speaks of one made-up record, but here real students come before it. The text
// is for exactly 1 line; BlankLinesAtEnd has the other counts.
inline constexpr Pattern<> OneBlankLineAtEnd = English(
    "the file ends with 1 blank line; roster reads it as one more student, with empty "
    "names and zeros; delete it");
// However many blank lines there are, they make one more student, not one each: the first line
// that is left serves as the name line, and the search for the course runs through the rest to the
// end. Three blank lines thus add one record.
inline constexpr Plural<1, Number> BlankLinesAtEnd = EnglishPlural(
    "the file ends with %d blank line; roster reads it as one more student, with "
    "empty names and zeros; delete it",
    "the file ends with %d blank lines; roster reads them as one more student, "
    "with empty names and zeros; delete them");
// The number is how much lies behind the byte 26, without that byte itself. The forms differ at
// the end as well ("it belongs", "they belong"), since the advice is about the text behind the
// mark.
inline constexpr Plural<1, Number> EndMark = EnglishPlural(
    "a byte 26 (Ctrl-Z) ends the file here: roster reads none of the %d character "
    "behind it; delete the byte 26 if it belongs to the roster",
    "a byte 26 (Ctrl-Z) ends the file here: roster reads none of the %d characters "
    "behind it; delete the byte 26 if they belong to the roster");

// The name line.

inline constexpr Pattern<Number> NameLineEmpty =
    English("the name line of student %d is empty: roster stores three empty names");
// ReportShape returns after this one, so such a line does not also draw the findings on a space at
// the start or at the end. Only the space character counts: a line with a single tab has one word
// and gets OneWord instead.
inline constexpr Pattern<> NameLineOfSpaces =
    English("the name line holds only spaces: roster stores three empty names");
// The shape messages do not exclude each other. The line " A B " draws StartsWithSpace,
// EndsWithSpace and TwoWords, each at its own place and each with the same three stored names.
inline constexpr Pattern<Quote, Quote, Quote> StartsWithSpace = English(
    "the name line starts with a space: roster stores surname %s, first name %s, "
    "patronymic %s; delete the space");
// ReportShape looks only between the first word and the last, so doubled spaces at either end are
// left to the messages for the start and the end. In "A  B C" the pair is found at index 1, before
// the last word at 5, and the finding points at index 2, the second space. One finding is made for
// the first pair, however many there are.
inline constexpr Pattern<Quote, Quote, Quote> TwoSpaces = English(
    "the name line has two spaces in a row: roster stores surname %s, first name %s, "
    "patronymic %s; remove one of the two");
// The place is the last character of the line, even when several spaces end it.
inline constexpr Pattern<Quote, Quote, Quote> EndsWithSpace = English(
    "the name line ends with a space: roster stores surname %s, first name %s, "
    "patronymic %s; delete the space");
// ReportShape says this only above three words and points at the fourth: "A B C D" gives the count
// 4 and index 6. Three words are the right shape and draw no word count; one and two have messages
// of their own.
inline constexpr Plural<1, Number, Quote, Quote, Quote> Words = EnglishPlural(
    "the name line has %d word: roster stores surname %s, first name %s, "
    "patronymic %s",
    "the name line has %d words: roster stores surname %s, first name %s, "
    "patronymic %s");
// The finding points at the first word, since a missing word has no place of its own. ShapeMessage
// fixes the three Quote arguments, so this text must keep that signature to go through
// ReportShapeProblem.
inline constexpr Pattern<Quote, Quote, Quote> TwoWords = English(
    "the name line has only 2 words: roster stores surname %s, first name %s, "
    "patronymic %s");
inline constexpr Pattern<Quote, Quote, Quote> OneWord = English(
    "the name line has only 1 word: roster stores surname %s, first name %s, "
    "patronymic %s");
// The finding stands where the first dropped return was: its index in DroppedReturns is added to
// both the column and the offset of the line's start. The name text itself no longer holds the
// returns.
inline constexpr Pattern<> LoneReturn = English(
    "a carriage return without a line feed does not end a line: roster leaves it out "
    "of the name line");
// ReportLoneReturns uses this from 2 upwards and makes one finding for them all, at the first.
// That is why even the singular form says "them": it serves counts such as 21 in languages that
// put them in the singular.
inline constexpr Plural<1, Number> LoneReturns = EnglishPlural(
    "%d carriage return without a line feed ends no line: roster leaves them out "
    "and reads all of this as one name line",
    "%d carriage returns without a line feed end no line: roster leaves them out "
    "and reads all of this as one name line");

// What is said of a field of the name, one message for each field.
struct FieldTexts {
  // Said only when the part is longer than the field's Most. Were Most 20, a part of 25 would give
  // 25, 20 and the stored name, and a part of exactly 20 would give nothing.
  Plural<1, Number, Number, Quote> Cut;  // its length, what roster keeps, and that
  // Chosen when the tab's index is below the start of the part plus Most, so that the tab itself
  // is stored.
  Pattern<> TabStays;
  // Takes the field's Most. Were that 20 and the part to start at 0, a tab at index 19 would still
  // stay and one at 20 would be dropped. Other odd characters past the cut are not reported at
  // all.
  Pattern<Number> TabDropped;  // with all past the field's length
  // ReportOddCharacters tests for this before it asks OddCharacterMessage, so a space of another
  // kind is never called a control or an invisible character. The argument is a code point, as
  // quoting the character would show nothing a person could tell from a plain space.
  Pattern<Code> NoBreakSpace;
  // Only for text read as it is. In a converted text OddCharacterMessage returns null for byte
  // 0x98, and no finding is made from it.
  Pattern<Quote> NoCharacterByte;
  // For bytes below 0x20 and for 0x7F. The tab is one of them but never gets this far, since
  // ReportTab has taken it.
  Pattern<Quote> Control;
  // Tried after Control, so a byte that is both is called a control character; what remains is,
  // for example, the soft hyphen.
  Pattern<Quote> Invisible;
  // Said when the context is not Convertible, so the user has to save the file anew. It concerns
  // only a name line at offset 0 of the file.
  Pattern<> MarkToDelete;          // a UTF-8 byte-order mark at its start
  // Takes the context's Conversion command and is said only when Convertible is set.
  Pattern<Command> MarkToConvert;  // the same, where the converter removes it
};

inline constexpr Plural<1, Number, Number, Quote> SurnameCut =
    EnglishPlural("the surname is %d character long; roster keeps its first %d: %s",
                  "the surname is %d characters long; roster keeps its first %d: %s");
inline constexpr Pattern<> SurnameTabStays =
    English("a tab does not separate names, only a space does: it stays in the surname");
// The number is where the field is cut, not where the tab stands.
inline constexpr Pattern<Number> SurnameTabDropped = English(
    "a tab does not separate names, only a space does: roster takes it into the "
    "surname, and drops it with all past the first %d characters");
inline constexpr Pattern<Code> SurnameNoBreakSpace = English(
    "a no-break space (%s) separates no names, only a plain space does: roster keeps "
    "the words around it together in the surname; type a plain space instead");
// The three fields have texts of their own for the same event; a change in the wording here has to
// be made in the first name's and the patronymic's too.
inline constexpr Pattern<Quote> SurnameNoCharacterByte =
    English("a byte that Windows-1251 has no character for, %s, in the surname; delete it");
inline constexpr Pattern<Quote> SurnameControl =
    English("a control character, %s, in the surname; delete it");
inline constexpr Pattern<Quote> SurnameInvisible =
    English("a character that shows as nothing, %s, in the surname; delete it");
inline constexpr Pattern<> SurnameMarkToDelete = English(
    "the file starts with a UTF-8 byte-order mark, which roster reads as three bytes "
    "at the start of the surname; save the file without it");
inline constexpr Pattern<Command> SurnameMarkToConvert = English(
    "the file starts with a UTF-8 byte-order mark, which roster reads as three bytes "
    "at the start of the surname; remove it with: %s");

inline constexpr Plural<1, Number, Number, Quote> FirstNameCut =
    EnglishPlural("the first name is %d character long; roster keeps its first %d: %s",
                  "the first name is %d characters long; roster keeps its first %d: %s");
inline constexpr Pattern<> FirstNameTabStays =
    English("a tab does not separate names, only a space does: it stays in the first name");
inline constexpr Pattern<Number> FirstNameTabDropped = English(
    "a tab does not separate names, only a space does: roster takes it into the first "
    "name, and drops it with all past the first %d characters");
inline constexpr Pattern<Code> FirstNameNoBreakSpace = English(
    "a no-break space (%s) separates no names, only a plain space does: roster keeps "
    "the words around it together in the first name; type a plain space instead");
inline constexpr Pattern<Quote> FirstNameNoCharacterByte =
    English("a byte that Windows-1251 has no character for, %s, in the first name; delete it");
inline constexpr Pattern<Quote> FirstNameControl =
    English("a control character, %s, in the first name; delete it");
inline constexpr Pattern<Quote> FirstNameInvisible =
    English("a character that shows as nothing, %s, in the first name; delete it");
inline constexpr Pattern<> FirstNameMarkToDelete = English(
    "the file starts with a UTF-8 byte-order mark, which roster reads as three bytes "
    "at the start of the first name; save the file without it");
inline constexpr Pattern<Command> FirstNameMarkToConvert = English(
    "the file starts with a UTF-8 byte-order mark, which roster reads as three bytes "
    "at the start of the first name; remove it with: %s");

inline constexpr Plural<1, Number, Number, Quote> PatronymicCut =
    EnglishPlural("the patronymic is %d character long; roster keeps its first %d: %s",
                  "the patronymic is %d characters long; roster keeps its first %d: %s");
inline constexpr Pattern<> PatronymicTabStays =
    English("a tab does not separate names, only a space does: it stays in the patronymic");
inline constexpr Pattern<Number> PatronymicTabDropped = English(
    "a tab does not separate names, only a space does: roster takes it into the "
    "patronymic, and drops it with all past the first %d characters");
inline constexpr Pattern<Code> PatronymicNoBreakSpace = English(
    "a no-break space (%s) separates no names, only a plain space does: roster keeps "
    "the words around it together in the patronymic; type a plain space instead");
inline constexpr Pattern<Quote> PatronymicNoCharacterByte =
    English("a byte that Windows-1251 has no character for, %s, in the patronymic; delete it");
inline constexpr Pattern<Quote> PatronymicControl =
    English("a control character, %s, in the patronymic; delete it");
inline constexpr Pattern<Quote> PatronymicInvisible =
    English("a character that shows as nothing, %s, in the patronymic; delete it");
inline constexpr Pattern<> PatronymicMarkToDelete = English(
    "the file starts with a UTF-8 byte-order mark, which roster reads as three bytes "
    "at the start of the patronymic; save the file without it");
inline constexpr Pattern<Command> PatronymicMarkToConvert = English(
    "the file starts with a UTF-8 byte-order mark, which roster reads as three bytes "
    "at the start of the patronymic; remove it with: %s");

// The members are filled by position, in the order of FieldTexts. NoCharacterByte, Control and
// Invisible have one type, and so have TabStays and MarkToDelete, so a swap among them compiles
// and gives the wrong text. OddCharacterMessage returns pointers into these sets, which therefore
// have to outlive the report, as constants at namespace scope do.
inline constexpr FieldTexts SurnameTexts{
    SurnameCut,          SurnameTabStays,        SurnameTabDropped,
    SurnameNoBreakSpace, SurnameNoCharacterByte, SurnameControl,
    SurnameInvisible,    SurnameMarkToDelete,    SurnameMarkToConvert};
inline constexpr FieldTexts FirstNameTexts{
    FirstNameCut,          FirstNameTabStays,        FirstNameTabDropped,
    FirstNameNoBreakSpace, FirstNameNoCharacterByte, FirstNameControl,
    FirstNameInvisible,    FirstNameMarkToDelete,    FirstNameMarkToConvert};
inline constexpr FieldTexts PatronymicTexts{
    PatronymicCut,          PatronymicTabStays,        PatronymicTabDropped,
    PatronymicNoBreakSpace, PatronymicNoCharacterByte, PatronymicControl,
    PatronymicInvisible,    PatronymicMarkToDelete,    PatronymicMarkToConvert};

// The numbers: one message for the course, one for the group, one for the k-th grade.

inline constexpr Pattern<Number, Quote> CourseNotANumber =
    English("the course of student %d is not a number: %s");
inline constexpr Pattern<Number, Quote> GroupNotANumber =
    English("the group of student %d is not a number: %s");
// The grade comes before the student. Both are Number, so only the caller's order keeps "grade 2
// of student 7" from becoming "grade 7 of student 2".
inline constexpr Pattern<Number, Number, Quote> GradeNotANumber =
    English("grade %d of student %d is not a number: %s");
// The student is named twice, which only numbered places allow with a single argument. The line is
// blamed on the student before the name, because a missing line makes roster meet the next name
// where it wants a number.
inline constexpr Pattern<Number, Quote> CourseIsNextNameLine = English(
    "the course of student %1$d is not a number: %2$s; this looks like the name line of "
    "the next student, so a line of student %1$d is probably missing");
inline constexpr Pattern<Number, Quote> GroupIsNextNameLine = English(
    "the group of student %1$d is not a number: %2$s; this looks like the name line of "
    "the next student, so a line of student %1$d is probably missing");
inline constexpr Pattern<Number, Number, Quote> GradeIsNextNameLine = English(
    "grade %1$d of student %2$d is not a number: %3$s; this looks like the name line of "
    "the next student, so a line of student %2$d is probably missing");
// The value found is Text and the stored one a Number: what was written may be too long for an
// integer, what is stored is not.
inline constexpr Pattern<Text, Number> CourseOutOfRange =
    English("the course is %s, outside 0 to 255; roster stores %d");
inline constexpr Pattern<Text, Number> GroupOutOfRange =
    English("the group is %s, outside 0 to 255; roster stores %d");
inline constexpr Pattern<Number, Text, Number> GradeOutOfRange =
    English("grade %d is %s, outside 0 to 255; roster stores %d");
// Only the skips after the course, the group and the fifth grade pass text over.
inline constexpr Pattern<Quote> PassedOverAfterCourse =
    English("text after the course is passed over: %s");
inline constexpr Pattern<Quote> PassedOverAfterGroup =
    English("text after the group is passed over: %s");
inline constexpr Pattern<Quote> PassedOverAfterGrade5 =
    English("text after grade 5 is passed over: %s");
inline constexpr Pattern<Quote> LongCourse =
    English("a token longer than 32 characters: roster reads the course from its first 32, %s");
inline constexpr Pattern<Quote> LongGroup =
    English("a token longer than 32 characters: roster reads the group from its first 32, %s");
// Grade 5 has its own text because no grade follows to take the rest of the token; LongGrade would
// have to name a sixth.
inline constexpr Pattern<Quote> LongGrade5 =
    English("a token longer than 32 characters: roster reads grade 5 from its first 32, %s");
// The last number is the grade after the first one. With a token of 40 characters at grade 2, the
// first 32 are read as grade 2 and the other 8 as grade 3.
inline constexpr Pattern<Number, Quote, Number> LongGrade = English(
    "a token longer than 32 characters: roster reads grade %d from its first 32, %s, "
    "and the rest as grade %d");

// The causes of a malformed number.

inline constexpr Pattern<Number, Number, Quote, Number> OneGradeMissing = English(
    "1 grade is missing at the end of this line: student %1$d has %2$d of 5; roster "
    "takes the first word of the next line, %3$s, as grade %4$d; add the missing grade");
// The arguments are the grades missing, the student, the grades present, the word taken and the
// grade it is taken as. The first and third add up to 5, and the last is the third plus one: with
// 3 grades present, 2 are missing and the next line's first word becomes grade 4.
inline constexpr Plural<1, Number, Number, Number, Quote, Number> GradesMissing = EnglishPlural(
    "%1$d grade is missing at the end of this line: student %2$d has %3$d of 5; roster takes "
    "the first word of the next line, %4$s, as grade %5$d; add the missing grade",
    "%1$d grades are missing at the end of this line: student %2$d has %3$d of 5; roster takes "
    "the first word of the next line, %4$s, as grade %5$d; add the missing grades");
// This points at the place where the reading fails, which lies on a later line than the cause that
// GradesMissing tells.
inline constexpr Pattern<Quote, Number> ReadAsGrade =
    English("here roster reads %s as grade %d, which is not a number");
inline constexpr Pattern<Number, Quote> OneEmptyLine = English(
    "1 empty line before the name line of student %1$d: roster reads it as the name "
    "line, and the name line as the course, %2$s, which is not a number; delete the "
    "empty line");
// Only the first empty line can become the name line. The search for the course then passes over
// the others and meets the real name line, so two empty lines fail in the same way as one.
inline constexpr Plural<1, Number, Number, Quote> EmptyLines = EnglishPlural(
    "%1$d empty line before the name line of student %2$d: roster reads it as the name line, "
    "and the name line as the course, %3$s, which is not a number; delete the empty line",
    "%1$d empty lines before the name line of student %2$d: roster reads the first as the name "
    "line, and the name line as the course, %3$s, which is not a number; delete the empty "
    "lines");
inline constexpr Pattern<Number> ReadsCourseHere =
    English("here roster reads the course of student %d");
// The last two arguments are the whole token put right and the token as it stands. For "1О" with
// the Cyrillic О, U+041E, they are 10 and the quoted original, and the digit is 0.
inline constexpr Pattern<Quote, Code, Number, Text, Quote> CyrillicLookalike = English(
    "%1$s is the Cyrillic letter %2$s, which looks like the digit %3$d; type %4$s "
    "instead of %5$s");
// Without a corrected token to suggest, only the letter and its digit are told.
inline constexpr Pattern<Quote, Code, Number> CyrillicLookalikeAlone =
    English("%1$s is the Cyrillic letter %2$s, which looks like the digit %3$d");
// The alphabet is part of the sentence and not an argument, so that a translation can inflect it;
// the arguments are those of CyrillicLookalike.
inline constexpr Pattern<Quote, Code, Number, Text, Quote> LatinLookalike = English(
    "%1$s is the Latin letter %2$s, which looks like the digit %3$d; type %4$s instead "
    "of %5$s");
inline constexpr Pattern<Quote, Code, Number> LatinLookalikeAlone =
    English("%1$s is the Latin letter %2$s, which looks like the digit %3$d");
// The argument is the text to type, already put right: for 5,4,3 it is 5 4 3.
inline constexpr Pattern<Quote> CommasBetweenNumbers =
    English("only spaces separate numbers, not commas or semicolons: type %s");
// For a no-break space with numbers on both sides, where deleting it would join them: 5 and 4
// would become 54. So the text to type is given with a plain space.
inline constexpr Pattern<Code, Quote> NoBreakSpaceBetweenNumbers =
    English("a no-break space (%1$s) separates no numbers, only a plain space does: type %2$s");
// Here nothing needs to be kept apart, so the advice is to delete the space, the opposite of the
// message above.
inline constexpr Pattern<Code> NoBreakSpaceInNumber = English(
    "a no-break space (%s) is not a plain space: roster reads it as part of the number; "
    "delete it");

// Failures of the reading.

inline constexpr Pattern<Quote> ReadFailed =
    English("reading the file failed here; roster stops with %s");
// Both passes are needed, so a source that can be read only once ends here; the argument is the
// reason.
inline constexpr Pattern<Text> NoSecondReading = English(
    "the file cannot be read a second time, as roster-check reads it to tell what it is "
    "and then to judge it: %s");

// The summary, and its pieces.

inline constexpr Plural<1, Number> Students = EnglishPlural("%d student", "%d students");
// The counts are messages of their own because a Plural bends to one number only, while the
// summary line holds several.
inline constexpr Plural<1, Number> Errors = EnglishPlural("%d error", "%d errors");
inline constexpr Plural<1, Number> Warnings = EnglishPlural("%d warning", "%d warnings");
inline constexpr Plural<1, Number> GarbledLetters =
    EnglishPlural("%d student with garbled letters", "%d students with garbled letters");
inline constexpr Plural<1, Number> GarbledText =
    EnglishPlural("%d student with garbled text", "%d students with garbled text");
// What roster does with the file: where and how it stops (the same words of a file
// read as it is and of one converted).
inline constexpr Pattern<Quote> StopsAtOnce = English("roster stops with %s at once");
// Apart from StopsAt, so that the summary need not say "after 0 students". The piece in brackets
// is one of AtLine, AtCourse, AtGroup and AtGrade.
inline constexpr Pattern<Quote, Said> StopsAtFirst =
    English("roster stops with %1$s at the first student (%2$s)");
// The form follows the fourth argument, the students read before, and not the number of the
// student where roster stops: a stop at student 2 comes "after 1 student".
inline constexpr Plural<4, Quote, Number, Said, Number> StopsAt =
    EnglishPlural("roster stops with %1$s at student %2$d (%3$s), after %4$d student",
                  "roster stops with %1$s at student %2$d (%3$s), after %4$d students");
// All students have been read by then, so there is no student or line to point at, only their
// count.
inline constexpr Plural<2, Quote, Number> StopsAtClose =
    EnglishPlural("roster stops with %1$s when it closes the file, after reading %2$d student",
                  "roster stops with %1$s when it closes the file, after reading %2$d students");
// The summary line: the file, what roster does with it, the counts. Of a file that
// roster would show garbled, what it prints of it as it is, then once converted.
inline constexpr Pattern<Text, Said, Said, Said> Reads = English("%1$s: %2$s, %3$s, %4$s");
// It takes the same types as Reads, so the compiler does not tell them apart. The semicolon keeps
// the counts from running into the sentence on where roster stops.
inline constexpr Pattern<Text, Said, Said, Said> Stops = English("%1$s: %2$s; %3$s, %4$s");
// Put together, it can read: input.txt: 3 students with garbled letters; once converted, 3
// students; 0 errors, 1 warning.
inline constexpr Pattern<Text, Said, Said, Said, Said> ReadsGarbled =
    English("%1$s: %2$s; once converted, %3$s; %4$s, %5$s");
// It has one Said fewer than Reads, since there is nothing to tell of what roster does; the two
// counts remain.
inline constexpr Pattern<Text, Said, Said> Unjudged =
    English("%1$s: roster-check cannot tell what roster will make of it; %2$s, %3$s");
// Where roster stops, in brackets in the summary.
inline constexpr Pattern<Number> AtLine = English("line %d");
inline constexpr Pattern<Number> AtCourse = English("the course, line %d");
inline constexpr Pattern<Number> AtGroup = English("the group, line %d");
// The grade comes first and the line second; both are Number, so a swap would go unnoticed.
inline constexpr Pattern<Number, Number> AtGrade = English("grade %d, line %d");

}  // namespace check::findings::msg
