// The texts of the verdict on a file as a whole: a text that roster would show
// garbled, a file that is no roster, and the summary's parts. Each is one message,
// declared here once; a plural one is the function that chooses its form.
#pragma once

#include <cstdint>

#include "check/diagnostics/localize.h"

namespace check::findings::msg {

using diagnostics::LocalizedPlural;
using diagnostics::MarkedText;

// A UTF-8 text read as Windows-1251 and saved again: the file's encoding, the first
// word that it changed as it reads now and as it was typed, and the command.
inline constexpr const char* DoubledToConvert = MarkedText(
    "the file is UTF-8 text that was read as Windows-1251 and saved again as %1$s: it shows %2$s "
    "where %3$s was typed; what follows is what roster makes of the file once it is converted back "
    "with: %4$s");
inline constexpr const char* DoubledOneUnconvertible = MarkedText(
    "the file is UTF-8 text that was read as Windows-1251 and saved again as %1$s: it shows %2$s "
    "where %3$s was typed, and 1 character in it cannot be converted back: replace it as said "
    "below, then check the file again; what follows is what roster would make of the file once "
    "converted back");
inline const char* DoubledUnconvertible(std::uint64_t count) {
  return LocalizedPlural(
      "the file is UTF-8 text that was read as Windows-1251 and saved again as %1$s: it shows "
      "%2$s where %3$s was typed, and %4$d character in it cannot be converted back: replace it "
      "as said below, then check the file again; what follows is what roster would make of the "
      "file once converted back",
      "the file is UTF-8 text that was read as Windows-1251 and saved again as %1$s: it shows "
      "%2$s where %3$s was typed, and %4$d characters in it cannot be converted back: replace "
      "them as said below, then check the file again; what follows is what roster would make "
      "of the file once converted back",
      count);
}

// A file of a kind that is no text. A spreadsheet, with the command that makes
// input.txt of the table once it is saved as CSV under the name class.csv.
inline constexpr const char* Xlsx = MarkedText(
    "the file is an Excel workbook, not a plain text file, which is all that roster reads: in "
    "Excel, save the table as \"CSV UTF-8\" under the name class.csv, and make input.txt from it "
    "with: %s");
inline constexpr const char* Xls = MarkedText(
    "the file is an Excel 97-2003 workbook, not a plain text file, which is all that roster reads: "
    "in Excel, save the table as \"CSV UTF-8\" under the name class.csv, and make input.txt from "
    "it with: %s");
inline constexpr const char* Xlsb = MarkedText(
    "the file is an Excel binary workbook, not a plain text file, which is all that roster reads: "
    "in Excel, save the table as \"CSV UTF-8\" under the name class.csv, and make input.txt from "
    "it with: %s");
inline constexpr const char* Ods = MarkedText(
    "the file is an OpenDocument spreadsheet, not a plain text file, which is all that roster "
    "reads: in LibreOffice, save the table as \"Text CSV\" under the name class.csv, and make "
    "input.txt from it with: %s");
inline constexpr const char* Docx = MarkedText(
    "the file is a Word document, not a plain text file, which is all that roster reads: in Word, "
    "save it with \"File\" > \"Save As\" as \"Plain Text\", encoding \"Cyrillic (Windows)\", and "
    "check that file");
inline constexpr const char* Odt = MarkedText(
    "the file is an OpenDocument text document, not a plain text file, which is all that roster "
    "reads: in LibreOffice, save it as \"Text\", character set \"Cyrillic (Windows-1251)\", and "
    "check that file");
inline constexpr const char* OfficeDocument = MarkedText(
    "the file is an office document, not a plain text file, which is all that roster reads: save "
    "the list from the program that made it as plain text, and check that file");
inline constexpr const char* EncryptedOffice = MarkedText(
    "the file is an Office document protected by a password, not a plain text file, which is all "
    "that roster reads: open it with its password, save the list as plain text, and check that "
    "file");
inline constexpr const char* Pdf = MarkedText(
    "the file is a PDF document, not a plain text file, which is all that roster reads: type the "
    "list in Notepad, or copy it there from the PDF, and save it as input.txt");
inline constexpr const char* Zip = MarkedText(
    "the file is a zip archive, not a plain text file, which is all that roster reads: extract it "
    "(\"Extract All...\") and check the file inside");

// The summary of a file that roster would show garbled: what roster prints of it as it
// is, and what once it is converted, then the counts.
inline constexpr const char* GarbledSummary =
    MarkedText("%1$s: %2$s; once converted, %3$s; %4$s, %5$s");
inline const char* GarbledLetters(std::uint64_t students) {
  return LocalizedPlural("%d student with garbled letters", "%d students with garbled letters",
                         students);
}
inline const char* GarbledText(std::uint64_t students) {
  return LocalizedPlural("%d student with garbled text", "%d students with garbled text", students);
}

// The summary of a file that roster stops on: where, then the counts. Where roster
// stops is said in the same words when the file is garbled.
inline constexpr const char* StopSummary = MarkedText("%1$s: %2$s; %3$s, %4$s");
inline constexpr const char* StopsAtOnce = MarkedText("roster stops with \"%s\" at once");
inline constexpr const char* StopsAtFirst =
    MarkedText("roster stops with \"%1$s\" at the first student (%2$s)");
inline const char* StopsAt(std::uint64_t before) {
  return LocalizedPlural("roster stops with \"%1$s\" at student %2$d (%3$s), after %4$d student",
                         "roster stops with \"%1$s\" at student %2$d (%3$s), after %4$d students",
                         before);
}
inline const char* StopsAtClose(std::uint64_t students) {
  return LocalizedPlural(
      "roster stops with \"%1$s\" when it closes the file, after reading %2$d student",
      "roster stops with \"%1$s\" when it closes the file, after reading %2$d students", students);
}

}  // namespace check::findings::msg
