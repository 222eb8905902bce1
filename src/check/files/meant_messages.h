// The texts of the file that a person meant (meant_file.h): each slip's note on the
// missing file, declared here once.
#pragma once

#include "check/diagnostics/localize.h"

namespace check::files::msg {

using diagnostics::MarkedText;

// The name found, quoted, and the name given.
inline constexpr const char* MeantOtherCase = MarkedText(
    "the folder holds %1$s, whose name differs only in capital letters, which this system "
    "tells apart: rename it to %2$s");
inline constexpr const char* MeantSpaces = MarkedText(
    "the folder holds %1$s, whose name has a space at its start or end: rename it to %2$s");
inline constexpr const char* MeantHiddenExtension = MarkedText(
    "the folder holds %1$s, which Explorer shows as %2$s while it hides the extensions of "
    "files: rename it to %2$s");
inline constexpr const char* MeantNoExtension =
    MarkedText("the folder holds %1$s, without the extension .txt: rename it to %2$s");
inline constexpr const char* ShowExtensions = MarkedText(
    "to see the extensions of files in Explorer: in Windows 10, \"View\" > \"File name "
    "extensions\"; in Windows 11, \"View\" > \"Show\" > \"File name extensions\"");
// The name found, quoted, the name given, and the command.
inline constexpr const char* MeantTable =
    MarkedText("the folder holds %1$s, a table saved as CSV: make %2$s from it with: %3$s");
inline constexpr const char* MeantWorkbook = MarkedText(
    "the folder holds %1$s, a spreadsheet: save its table as \"CSV UTF-8\" under the name "
    "class.csv, and make %2$s from it with: %3$s");

}  // namespace check::files::msg
