// roster-check's entry point on the scripted system: whether it waits for Enter in a
// window of its own, and whether the shell at hand finds it by its name.

#include <gtest/gtest.h>

#include <string>

#include "check/cli/command_search.h"
#include "check/cli/own_window.h"
#include "fake_system.h"

using check::cli::Found;
using check::cli::FoundByName;
using check::cli::InAWindowOfItsOwn;

namespace {

// Only a console made for the program by a double click is a window of its own: a
// console that cmd already had open, where the command was typed, is shared with cmd.
TEST(OwnWindow, IsOnlyAConsoleMadeForTheProgramWithBothStreamsInIt) {
  const struct {
    const char* Name;
    platform::ConsoleFacts Console;
    bool Own;
  } cases[] = {
      {"started by a double click", {1, true, true}, true},
      {"typed at cmd in a console window already open", {2, true, true}, false},
      {"typed at PowerShell, under cmd, under a terminal", {3, true, true}, false},
      {"its output to a file", {1, true, false}, false},
      {"its input from elsewhere", {1, false, true}, false},
      {"no console (POSIX, or none attached)", {0, false, false}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(InAWindowOfItsOwn(c.Console), c.Own) << c.Name;
}

TEST(CommandSearch, FindsTheProgramAsTheShellAtHandLooksItUp) {
  const struct {
    const char* Name;
    bool ForCmd;
    std::map<std::string, std::string> Environment;
    std::map<std::string, std::string> Links;  // which names are the program itself
    Found Result;
  } cases[] = {
      {"sh: first on PATH",
       false,
       {{"PATH", "/bin:/opt/roster/bin"}},
       {{"/opt/roster/bin/roster-check", "/opt/roster/bin/roster-check"}},
       Found::OnPath},
      {"sh: another one comes first",
       false,
       {{"PATH", "/bin:/opt/roster/bin"}},
       {{"/bin/roster-check", "/bin/other"}},
       Found::No},
      {"sh: an empty entry is the current folder",
       false,
       {{"PATH", "/bin::/x"}},
       {{"./roster-check", "/opt/roster/bin/roster-check"}},
       Found::OnPath},
      {"sh: no PATH looks in /usr/bin and /bin",
       false,
       {},
       {{"/bin/roster-check", "/opt/roster/bin/roster-check"}},
       Found::OnPath},
      {"cmd: the current folder first",
       true,
       {{"PATH", "C:\\tools"}},
       {{".\\roster-check.EXE", "/opt/roster/bin/roster-check"}},
       Found::InCurrentFolder},
      {"cmd: PATH, quotes taken off, with PATHEXT",
       true,
       {{"PATH", "\"C:\\my tools\";;C:\\x"}, {"PATHEXT", ".COM;.EXE"}},
       {{"C:\\my tools\\roster-check.EXE", "/opt/roster/bin/roster-check"}},
       Found::OnPath},
      {"cmd: not at all", true, {{"PATH", "C:\\x"}}, {}, Found::No},
  };
  for (const auto& c : cases) {
    fake::Reset();
    fake::Sys().ProgramPath = "/opt/roster/bin/roster-check";
    fake::Sys().Files = {{"/opt/roster/bin/roster-check", "program"}, {"/bin/other", "other"}};
    fake::Sys().CommandsForCmd = c.ForCmd;
    fake::Sys().Environment = c.Environment;
    fake::Sys().Links = c.Links;
    EXPECT_EQ(FoundByName("roster-check"), c.Result) << c.Name;
  }
}

}  // namespace
