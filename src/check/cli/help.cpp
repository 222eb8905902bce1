// The help of roster-check, one text of the catalogue, and its version line, the
// version that the build gives (project() in CMakeLists.txt).

#include "check/cli/help.h"

#include "check/diagnostics/localize.h"

namespace check::cli {

using diagnostics::Localized;

const char* Help() {
  return Localized(
      "Usage: roster-check [--all] [FILE]\n"
      "       roster-check --to-cp1251 SOURCE TARGET\n"
      "       roster-check --from-csv TABLE TARGET\n"
      "       roster-check --to-csv SOURCE TABLE\n"
      "\n"
      "Tells what roster will make of FILE (input.txt when none is given). It reads\n"
      "the file exactly as roster reads input.txt and prints one line per finding,\n"
      "  FILE:LINE:COLUMN: error: TEXT      roster would stop here\n"
      "  FILE:LINE:COLUMN: warning: TEXT    roster reads on, but not as meant\n"
      "then a summary: FILE: N students, E errors, W warnings, where N is the number\n"
      "that roster prints in its count line for the file as it is, or where roster\n"
      "stops. Lines and columns count from 1, columns in characters. A file that\n"
      "roster would show garbled, in UTF-8 or UTF-16 (or UTF-8 read as Windows-1251\n"
      "and saved again), is an error: the summary gives roster's N with garbled\n"
      "letters, then what roster prints once the file is converted, and the other\n"
      "findings are what roster makes of the converted text. A table, or a file\n"
      "that is no text (a workbook, a document, a PDF, a zip), is one error.\n"
      "\n"
      "Exit status: 0 when roster reads the file as meant, without a failure, with\n"
      "or without warnings; 1 when roster would stop on it or misread it as a whole,\n"
      "or it cannot be read; 2 for a wrong command line; 3 when standard output\n"
      "cannot be written. So \"roster-check && roster\" runs roster only when it\n"
      "will neither fail nor show garbage.\n"
      "\n"
      "  --to-cp1251 SOURCE TARGET   convert SOURCE, UTF-8 text with or without a\n"
      "                              byte-order mark or UTF-16 text with its mark,\n"
      "                              into TARGET in Windows-1251, keeping its line\n"
      "                              ends. A character that Windows-1251 lacks is\n"
      "                              refused with its line and column, and nothing\n"
      "                              is written. UTF-8 text read as Windows-1251 and\n"
      "                              saved again is converted back. TARGET is\n"
      "                              replaced whole or not at all; it may be SOURCE.\n"
      "  --from-csv TABLE TARGET     make TARGET, a roster file such as input.txt,\n"
      "                              from TABLE, a spreadsheet saved as CSV: one\n"
      "                              student a row, in 10 columns (surname, first\n"
      "                              name, patronymic, course, group, five grades)\n"
      "                              or 8 (the full name in one). Every cell is\n"
      "                              checked first; with any problem, each is named\n"
      "                              by its cell (\"D7\") and nothing is written.\n"
      "  --to-csv SOURCE TABLE       make TABLE, a CSV file that a spreadsheet opens\n"
      "                              by a double click, from SOURCE, a roster file.\n"
      "                              These three: exit status 0 when TARGET or TABLE\n"
      "                              was written, 1 when not.\n"
      "  --all                       show every finding: without it, a kind of finding\n"
      "                              that repeats is shown 10 times, then counted\n"
      "  --guide                     open the user guide, in the language of these\n"
      "                              texts, in the browser (elsewhere than on\n"
      "                              Windows: show where it is installed)\n"
      "  --help                      show this help\n"
      "  --version                   show the version");
}

const char* VersionLine() { return "roster-check " ROSTER_VERSION; }

}  // namespace check::cli
