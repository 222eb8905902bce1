// The renderer at the edge: a suggestion as the command line for each shell, and a
// finding as its line in the user's language, with its command in it.

#include "check/cli/render.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "check/diagnostics/localize.h"
#include "check/diagnostics/words.h"
#include "check/findings/messages.h"

using check::cli::CommandLineOf;
using check::cli::RenderedLine;
using check::diagnostics::Action;
using check::diagnostics::Say;
using check::diagnostics::SelectLanguage;
using check::diagnostics::Suggestion;
using check::text::CommandStyle;
using check::text::Shell;

namespace {

// The two suggestions cover two kinds of awkward file name. The space in "группа 21.txt" makes
// every shell here quote it. The leading hyphen of "-class.csv" needs no quotes but a "--" before
// it, so that the name is not read as an option.
TEST(Renderer, MakesEachSuggestionTheCommandLineOfTheShellAtHand) {
  const Suggestion convert{Action::ConvertToCp1251, "группа 21.txt", "input.txt"};
  const Suggestion table{Action::MakeRosterFromTable, "-class.csv", "input.txt"};
  const struct {
    CommandStyle Style;
    const char* Convert;
    const char* Table;
  } cases[] = {
      {{"roster-check", Shell::Sh},
       "roster-check --to-cp1251 'группа 21.txt' input.txt",
       "roster-check --from-table -- -class.csv input.txt"},
      {{".\\roster-check", Shell::Cmd},
       ".\\roster-check --to-cp1251 \"группа 21.txt\" input.txt",
       ".\\roster-check --from-table -- -class.csv input.txt"},
      {{"C:\\Program Files\\roster\\roster-check.exe", Shell::PowerShell},
       "& 'C:\\Program Files\\roster\\roster-check.exe' --to-cp1251 'группа 21.txt' input.txt",
       "& 'C:\\Program Files\\roster\\roster-check.exe' --from-table -- -class.csv input.txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CommandLineOf(convert, c.Style), c.Convert);
    EXPECT_EQ(CommandLineOf(table, c.Style), c.Table);
  }
}

TEST(Renderer, PutsAFindingIntoItsLineInTheUsersLanguage) {
  namespace msg = check::findings::msg;
  // The finding is built once, before a language or a shell is chosen; both are settled only when
  // it is rendered. Column counts from 1 and Offset from 0, so offset 7 on the first line is
  // column 8.
  auto finding = check::diagnostics::Warning(
      {.Line = 1, .Column = 8, .Offset = 7},
      Say(msg::Utf8, Suggestion{Action::ConvertToCp1251, "a b.txt", "input.txt"}));
  // The empty language name gives the English words.
  for (const auto& [language, warning, error] :
       {std::tuple{"", "warning", "error"}, std::tuple{"ru", "предупреждение", "ошибка"}}) {
    SelectLanguage(language);
    std::string line = RenderedLine("a b.txt", finding, {"roster-check", Shell::Cmd});
    // Only the start and the end of the line are compared, so the message between them can be
    // reworded without breaking this test.
    EXPECT_TRUE(line.starts_with(std::string("a b.txt:1:8: ") + warning + ": ")) << line;
    EXPECT_TRUE(line.ends_with(": roster-check --to-cp1251 \"a b.txt\" input.txt")) << line;
    line = RenderedLine("a b.txt", finding, {"roster-check", Shell::Sh});
    EXPECT_TRUE(line.ends_with(": roster-check --to-cp1251 'a b.txt' input.txt")) << line;
    // A finding about the whole file has no line and column: the severity follows the name
    // directly. This message holds no command, so an empty style is enough.
    EXPECT_EQ(RenderedLine("input.txt", check::diagnostics::FileError(Say(msg::NoStudent)), {}),
              std::string("input.txt: ") + error + ": " +
                  check::diagnostics::Words(Say(msg::NoStudent), nullptr));
  }
  // The selected language outlives the loop, which ends on "ru"; without this reset, later tests
  // in the same process would get Russian words.
  SelectLanguage("");
}

}  // namespace
