// Which Cyrillic code page the letters of a text that is no UTF-8 are in: Windows-1251,
// as Excel's "CSV (comma delimited)" is on a Russian Windows, or one that an older
// program writes (code page 866, KOI8-R, Mac Cyrillic), whose letters Windows-1251
// would read as other letters and signs. Each code page's reading of the text is
// scored as the text of a list of names, and the best one wins.
#pragma once

#include <string_view>

#include "check/text/code_pages.h"

namespace check::table {

struct CodePageGuess {
  text::CodePage Page = text::CodePage::Windows1251;
  // The winner's lead over the runner-up, in the score's units (about one a letter).
  double Lead = 0;
  // The lead is so large that the code page is told with certainty.
  bool Certain = false;
};

// The lead from which a guess is certain. On a table of one row of three names of two
// or three letters, the right code page leads by 5 to 10; on a row of names of usual
// length, the DOS code page, KOI8-R and Mac Cyrillic lead by 12 to 43 (Windows-1251,
// whose small letters Mac Cyrillic shares, by 8 to 15); on three rows of short names,
// by 19 and more (tests/unit/csv_test.cpp).
inline constexpr double CertainLead = 10;

// The code page of text. Windows-1251 wins a tie, and wins whenever no other code
// page reads as names: it is what Excel writes on a Russian Windows.
CodePageGuess GuessCodePage(std::string_view text);

}  // namespace check::table
