// The texts of diagnostics/: the severity words, the quotation marks, and the note that
// counts the findings held back. Each message is declared once, in its folder's
// messages.h, with the kinds of its arguments; po/LANGUAGE.po translates it.
#pragma once

#include "check/diagnostics/message.h"

namespace check::diagnostics::msg {

using namespace kinds;

// The severity words, as compilers put them between the place and the text.
inline constexpr Pattern<> ErrorWord = English("error");
inline constexpr Pattern<> WarningWord = English("warning");
inline constexpr Pattern<> NoteWord = English("note");

// TRANSLATORS: the quotation marks around text quoted from the user's file, with the
// text in place of %s: one mark before it, one after it. Inside, each of the two
// marks is escaped.
inline constexpr Pattern<Text> QuotationMarks = English("\"%s\"");

inline constexpr Plural<1, Number, Number> MoreLikeIt =
    EnglishPlural("(and %1$d more like the one at line %2$d; --all shows every one)",
                  "(and %1$d more like the one at line %2$d; --all shows every one)");
// Of findings without a line: a workbook's cells.
inline constexpr Plural<1, Number> MoreLikeTheLast =
    EnglishPlural("(and %d more like the last one shown; --all shows every one)",
                  "(and %d more like the last one shown; --all shows every one)");

}  // namespace check::diagnostics::msg
