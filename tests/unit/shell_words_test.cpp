// The commands that roster-check tells a person to type: each word as the shell at
// hand reads it back at its prompt, whatever the word holds.

#include "check/text/shell_words.h"

#include <gtest/gtest.h>

#include <string>

using check::text::CommandLine;
using check::text::Shell;

namespace {

TEST(CommandLine, QuotesEachWordSoThatEachShellTakesItAsItIs) {
  const struct {
    // Word is the bare argument; the other three are what must be typed for the shell to hand that
    // argument over unchanged.
    const char* Word;
    // Nothing can be escaped between single quotes in sh, so a quote inside a word closes the
    // string, stands escaped, and opens it again: it's.txt becomes 'it'\''s.txt'.
    const char* Sh;
    const char* Cmd;
    // A quote inside the word is doubled, the typographic one too. The comma builds an array in
    // PowerShell, so a,b.txt is quoted here and in neither of the other shells.
    const char* PowerShell;
  } cases[] = {
      {"input.txt", "input.txt", "input.txt", "input.txt"},
      {"Группа 21.txt", "'Группа 21.txt'", "\"Группа 21.txt\"", "'Группа 21.txt'"},
      {"rosters/a-b_c.txt", "rosters/a-b_c.txt", "rosters/a-b_c.txt", "rosters/a-b_c.txt"},
      {"C:\\Users\\Анна\\roster.txt", "'C:\\Users\\Анна\\roster.txt'",
       "C:\\Users\\Анна\\roster.txt", "C:\\Users\\Анна\\roster.txt"},
      {"it's.txt", "'it'\\''s.txt'", "\"it's.txt\"", "'it''s.txt'"},
      {"it\xE2\x80\x99s.txt", "it\xE2\x80\x99s.txt", "it\xE2\x80\x99s.txt",
       "'it\xE2\x80\x99\xE2\x80\x99s.txt'"},  // PowerShell takes a typographic quote for '
      {"a\xE2\x80\x93"
       "b.txt",
       "a\xE2\x80\x93"
       "b.txt",
       "a\xE2\x80\x93"
       "b.txt",
       "'a\xE2\x80\x93"
       "b.txt'"},  // and a dash for a hyphen
      {"$HOME.txt", "'$HOME.txt'", "\"$HOME.txt\"", "'$HOME.txt'"},
      {"*.txt", "'*.txt'", "\"*.txt\"", "'*.txt'"},
      {"~/a.txt", "'~/a.txt'", "\"~/a.txt\"", "'~/a.txt'"},
      {"a&b|c.txt", "'a&b|c.txt'", "\"a&b|c.txt\"", "'a&b|c.txt'"},
      {"a,b.txt", "a,b.txt", "a,b.txt", "'a,b.txt'"},
      {"x=1.txt", "'x=1.txt'", "x=1.txt", "x=1.txt"},
      {"a!b^c.txt", "'a!b^c.txt'", "\"a!b^c.txt\"", "'a!b^c.txt'"},
      // At cmd's prompt %PATH% expands between quotes too, but no name starts with one.
      {"%PATH%.txt", "'%PATH%.txt'", "\"\"%\"PATH\"%\".txt\"", "'%PATH%.txt'"},
      {"x%PATH%y.txt", "'x%PATH%y.txt'", "\"x\"%\"PATH\"%\"y.txt\"", "'x%PATH%y.txt'"},
      {"100% sure.txt", "'100% sure.txt'", "\"100\"%\" sure.txt\"", "'100% sure.txt'"},
      {"a\\%b", "'a\\%b'", "\"a\\\\\"%\"b\"", "'a\\%b'"},
      {"C:\\My Folder\\", "'C:\\My Folder\\'", "\"C:\\My Folder\\\\\"", "'C:\\My Folder\\'"},
      {"", "''", "\"\"", "''"},
  };
  // Each word is the only argument, so the expected line is the program, one space and the quoted
  // word. The empty word must still leave a pair of quotes, or the argument would vanish.
  for (const auto& c : cases) {
    EXPECT_EQ(CommandLine({.Program = "roster-check", .Kind = Shell::Sh}, {c.Word}),
              std::string("roster-check ") + c.Sh)
        << c.Word;
    EXPECT_EQ(CommandLine({.Program = "roster-check", .Kind = Shell::Cmd}, {c.Word}),
              std::string("roster-check ") + c.Cmd)
        << c.Word;
    EXPECT_EQ(CommandLine({.Program = "roster-check", .Kind = Shell::PowerShell}, {c.Word}),
              std::string("roster-check ") + c.PowerShell)
        << c.Word;
  }
}

TEST(CommandLine, TheProgramByItsFullNameIsQuotedLikeAnyWord) {
  EXPECT_EQ(
      CommandLine({.Program = "C:\\Program Files\\roster\\roster-check.exe", .Kind = Shell::Cmd},
                  {"--to-cp1251", "a.txt", "input.txt"}),
      "\"C:\\Program Files\\roster\\roster-check.exe\" --to-cp1251 a.txt input.txt");
  // Unquoted, the space in "roster 1.0" would make sh run /home/anna/roster with the rest of the
  // path as its first argument.
  EXPECT_EQ(CommandLine({.Program = "/home/anna/roster 1.0/bin/roster-check", .Kind = Shell::Sh},
                        {"--to-cp1251", "a.txt", "input.txt"}),
            "'/home/anna/roster 1.0/bin/roster-check' --to-cp1251 a.txt input.txt");
  // PowerShell runs a quoted program name with its call operator.
  EXPECT_EQ(CommandLine({.Program = "C:\\Program Files\\roster\\roster-check.exe",
                         .Kind = Shell::PowerShell},
                        {"--to-cp1251", "a b.txt", "input.txt"}),
            "& 'C:\\Program Files\\roster\\roster-check.exe' --to-cp1251 'a b.txt' input.txt");
  // A program name that needs no quotes gets no call operator either; the backslash is an ordinary
  // character to PowerShell.
  EXPECT_EQ(CommandLine({.Program = ".\\roster-check", .Kind = Shell::PowerShell},
                        {"--to-cp1251", "a.txt", "input.txt"}),
            ".\\roster-check --to-cp1251 a.txt input.txt");
}

}  // namespace
