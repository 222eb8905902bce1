// roster-check in a window of its own, on the scripted system: the offer after the
// check, carried out on Enter alone, with the replaced text kept and the result
// checked again; the list for paper; a file dropped on it; the Start menu's entries;
// and the shell at hand outside a window.

#include "check/cli/window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "check/cli/answer.h"
#include "check/cli/arguments.h"
#include "check/cli/messages.h"
#include "check/cli/render.h"
#include "check/cli/run.h"
#include "check/cli/shell_at_hand.h"
#include "check/cli/text_output.h"
#include "check/files/hint_place.h"
#include "check/files/kept_copy.h"
#include "check/files/paper_list.h"
#include "check/text/cp1251.h"
#include "check/text/quote.h"
#include "fake_system.h"
#include "reference/reference.h"

namespace msg = check::cli::msg;
using check::cli::Answer;
using check::cli::AnswerOf;
using check::diagnostics::Message;
using check::diagnostics::Say;

namespace {

const std::string Program = "/opt/roster/roster-check";

// UTF-8 text in Windows-1251, for the letters that the tests use.
std::string Cp1251(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      out += utf8[i];
      continue;
    }
    char32_t character = ((byte & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
    out += static_cast<char>(check::text::Cp1251Byte(character));
  }
  return out;
}

const std::string Roster =
    "Иванов Иван Иванович\r\n2\r\n21\r\n5 4 5 3 4\r\n"
    "Петрова Анна Сергеевна\r\n2\r\n21\r\n5 5 5 4 5\r\n";
const std::string Table =
    "Фамилия;Имя;Отчество;Курс;Группа;Оценка 1;Оценка 2;Оценка 3;"
    "Оценка 4;Оценка 5\r\nИванов;Иван;Иванович;2;21;5;4;5;3;4\r\n";

// The scripted system of a double click on roster-check in its folder, with these
// files and these lines typed in turn.
void Start(std::map<std::string, std::string> files, std::vector<std::string> typed) {
  fake::Reset();
  fake::Sys().ProgramPath = Program;
  fake::Sys().Console = {1, true, true};
  files[Program] = "program";
  fake::Sys().Files = files;
  fake::Sys().Typed = typed;
}

int Window(std::vector<std::string> arguments = {}) {
  arguments.insert(arguments.begin(), "roster-check");
  check::cli::TextOutput out{.Stream = platform::StdStream::Output};
  check::cli::TextOutput errors{.Stream = platform::StdStream::Error};
  int status = check::cli::RunInAWindow(check::cli::Parse(arguments), out, errors);
  Flush(out);
  Flush(errors);
  return status;
}

std::string Words(const Message& message) { return check::cli::Rendered(message, {}); }

bool Shown(const Message& message) {
  return fake::Output().find(Words(message) + "\n") != std::string::npos;
}

std::string File(const std::string& name) {
  auto found = fake::Sys().Files.find(name);
  return found == fake::Sys().Files.end() ? "(none)" : found->second;
}

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(ROSTER_WORKBOOK_FIXTURES) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string List(const std::string& roster) {
  return "\xEF\xBB\xBF" + check::text::Cp1251AsUtf8(reference::RunRoster(roster).Output);
}

TEST(WindowOfItsOwn, OnlyEnterAloneCarriesTheOfferOut) {
  const struct {
    const char* Name;
    std::vector<std::string> Typed;
    bool Done;
  } cases[] = {
      {"Enter", {""}, true},
      {"spaces, then Enter", {"  "}, true},
      {"н", {"н"}, false},
      {"n", {"n"}, false},
      {"y, which a Russian layout types as н", {"y"}, false},
      {"the window closed, the input at its end", {}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AnswerOf(c.Typed.empty() ? "x" : c.Typed[0]) == Answer::Yes, c.Done) << c.Name;
    Start({{"input.txt", Roster}}, c.Typed);
    Window();
    EXPECT_TRUE(Shown(Say(msg::OfferConvertHere, "input.txt", "input.txt.bak"))) << c.Name;
    EXPECT_EQ(File("input.txt"), c.Done ? Cp1251(Roster) : Roster) << c.Name;
    EXPECT_EQ(File("input.txt.bak"), c.Done ? Roster : "(none)") << c.Name;
    EXPECT_EQ(Shown(Say(msg::KeptAs, "input.txt", "input.txt.bak")), c.Done) << c.Name;
  }
}

// After the conversion the check is clean: roster comes next, and its list for paper
// is offered, saved and opened on the next Enter.
TEST(WindowOfItsOwn, ChecksWhatItMadeSaysTheNextStepAndSavesTheListForPaper) {
  Start({{"input.txt", Roster}}, {"", ""});
  EXPECT_EQ(Window(), 0);
  EXPECT_TRUE(Shown(Say(msg::NextDoubleClickRoster)));
  EXPECT_TRUE(Shown(Say(msg::OfferList, "list.txt")));
  EXPECT_EQ(File("list.txt"), List(Cp1251(Roster)));
  EXPECT_EQ(fake::Sys().Opened, std::vector<std::string>{"list.txt"});
  EXPECT_TRUE(Shown(Say(msg::ListOpened)));
  EXPECT_TRUE(Shown(Say(msg::PressEnter)));
}

TEST(WindowOfItsOwn, TheListKeepsALaterOneAndLeavesTheSameOneAsItIs) {
  std::string roster = Cp1251(Roster);
  Start({{"input.txt", roster}, {"list.txt", "my notes"}}, {""});
  Window();
  EXPECT_TRUE(Shown(Say(msg::OfferListReplacing, "list.txt", "list.txt.bak")));
  EXPECT_EQ(File("list.txt"), List(roster));
  EXPECT_EQ(File("list.txt.bak"), "my notes");

  Start({{"input.txt", roster}, {"list.txt", List(roster)}}, {""});
  Window();
  EXPECT_TRUE(Shown(Say(msg::OfferListReplacing, "list.txt", "list.txt.bak")));
  EXPECT_TRUE(Shown(Say(msg::ListAlreadySaved, "list.txt")));
  EXPECT_EQ(File("list.txt.bak"), "(none)");

  Start({{"input.txt", roster}}, {""});
  fake::Sys().OpenError = 5;
  Window();
  EXPECT_TRUE(Shown(Say(msg::ListNotOpened, "list.txt", "system error 5")));
}

// A UTF-8 text read as Windows-1251 and saved again is put back, as its finding says.
TEST(WindowOfItsOwn, UndoesADoubleEncodingOnEnter) {
  const std::string roster = "Петров Пётр Петрович\r\n2\r\n21\r\n5 4 5 3 4\r\n";
  const std::string doubled = check::text::Cp1251AsUtf8(roster);
  Start({{"input.txt", doubled}}, {"", "n"});
  Window();
  EXPECT_TRUE(Shown(Say(msg::OfferConvertHere, "input.txt", "input.txt.bak")));
  EXPECT_TRUE(Shown(Say(msg::ConvertedBack, "input.txt", "input.txt")));
  EXPECT_EQ(File("input.txt"), Cp1251(roster));
  EXPECT_EQ(File("input.txt.bak"), doubled);
}

TEST(KeptCopy, IsNamedBesideTheFileAndNeverReplacesAnOlderOne) {
  const struct {
    const char* File;
    int Number;
    const char* Kept;
  } names[] = {
      {"input.txt", 1, "input.txt.bak"},
      {"input.txt", 2, "input (2).txt.bak"},
      {"/home/me/list.txt", 3, "/home/me/list (3).txt.bak"},
      {"README", 2, "README (2).bak"},
      {".profile", 2, ".profile (2).bak"},
  };
  for (const auto& n : names) EXPECT_EQ(check::files::KeptName(n.File, n.Number), n.Kept);

  Start({{"input.txt", Roster}, {"input.txt.bak", "oldest"}, {"input (2).txt.bak", "older"}}, {""});
  Window();
  EXPECT_TRUE(Shown(Say(msg::OfferConvertHere, "input.txt", "input (3).txt.bak")));
  EXPECT_EQ(File("input.txt.bak"), "oldest");
  EXPECT_EQ(File("input (2).txt.bak"), "older");
  EXPECT_EQ(File("input (3).txt.bak"), Roster);
}

// A step that fails leaves the file as it was and no copy of it; a copy that cannot be
// made stops the action before anything is replaced.
TEST(KeptCopy, AFailedActionLeavesNoCopyAndAFailedCopyNoAction) {
  Start({{"input.txt", Roster}}, {""});
  fake::Sys().Faults = {{"RenameTemporary", 1, 5}};
  Window();
  EXPECT_EQ(File("input.txt"), Roster);
  EXPECT_EQ(File("input.txt.bak"), "(none)");

  Start({{"input.txt", Roster}}, {""});
  fake::Sys().Faults = {{"RenameWithoutReplacing", 1, 5}};
  Window();
  EXPECT_EQ(File("input.txt"), Roster);
  EXPECT_EQ(fake::Sys().Files.size(), 2u) << "a temporary left behind";
}

// The table is renamed aside, never over a file, and input.txt is made from it; when
// nothing can be made of it, it gets its name back.
TEST(WindowOfItsOwn, MakesInputTxtFromATableSavedAsInputTxtRenamingTheTableAside) {
  Start({{"input.txt", Cp1251(Table)}, {"class.csv", "mine"}}, {"", "n"});
  Window();
  EXPECT_TRUE(Shown(Say(msg::OfferTableAside, "input.txt", "class (2).csv")));
  EXPECT_TRUE(Shown(Say(msg::Renamed, "input.txt", "class (2).csv")));
  EXPECT_EQ(File("class (2).csv"), Cp1251(Table));
  EXPECT_EQ(File("class.csv"), "mine");
  EXPECT_EQ(File("input.txt"), Cp1251("Иванов Иван Иванович\r\n2\r\n21\r\n5 4 5 3 4\r\n"));
  EXPECT_TRUE(Shown(Say(msg::NextDoubleClickRoster)));

  // A workbook saved as input.txt is renamed by its kind.
  Start({{"input.txt", Fixture("school-openpyxl.xlsx")}}, {"", "n"});
  Window();
  EXPECT_TRUE(Shown(Say(msg::OfferTableAside, "input.txt", "class.xlsx")));
  EXPECT_EQ(File("class.xlsx"), Fixture("school-openpyxl.xlsx"));
  EXPECT_EQ(reference::RunRoster(File("input.txt")).Count, 3u);

  std::string spoilt =
      Cp1251(Table.substr(0, Table.find("\r\n") + 2) + "Иванов;Иван;Иванович;два;21;5;4;5;3;4\r\n");
  Start({{"input.txt", spoilt}}, {""});
  Window();
  EXPECT_TRUE(Shown(Say(msg::OfferTableAside, "input.txt", "class.csv")));
  EXPECT_TRUE(Shown(Say(msg::Renamed, "class.csv", "input.txt")));
  EXPECT_EQ(File("input.txt"), spoilt);
  EXPECT_EQ(fake::Sys().Files.size(), 2u) << "the table under another name, or a new file";
}

// A missing input.txt: the file that was meant is renamed to it where the slip is in
// the name, and made into it where it is a table.
TEST(WindowOfItsOwn, OffersTheFileThatWasMeantAsInputTxt) {
  const struct {
    const char* Meant;
    std::string Bytes;
  } renamed[] = {{"input.txt.txt", Cp1251(Roster)}, {"input", Cp1251(Roster)}};
  for (const auto& c : renamed) {
    Start({{c.Meant, c.Bytes}}, {"", "n"});
    Window();
    EXPECT_TRUE(Shown(Say(msg::OfferRename, c.Meant, "input.txt"))) << c.Meant;
    EXPECT_EQ(File("input.txt"), c.Bytes) << c.Meant;
    EXPECT_EQ(File(c.Meant), "(none)") << c.Meant;
    EXPECT_TRUE(Shown(Say(msg::NextDoubleClickRoster))) << c.Meant;
  }

  // A table: the one named for input.txt, or the only one beside it, whatever its name.
  for (const char* table : {"input.csv", "группа 21.csv"}) {
    Start({{table, Cp1251(Table)}, {"notes.txt", ""}}, {"", "n"});
    Window();
    EXPECT_TRUE(Shown(Say(msg::OfferTableBeside, table))) << table;
    EXPECT_EQ(File("input.txt"), Cp1251("Иванов Иван Иванович\r\n2\r\n21\r\n5 4 5 3 4\r\n"));
    EXPECT_EQ(File(table), Cp1251(Table));
  }
  Start({{"input.txt.txt", Cp1251(Roster)}, {"группа 21.csv", Cp1251(Table)}}, {"n"});
  Window();
  EXPECT_TRUE(Shown(Say(msg::OfferRename, "input.txt.txt", "input.txt")));

  // Taken meanwhile: the rename never replaces it.
  Start({{"input.txt.txt", Roster}}, {""});
  fake::Sys().Faults = {{"RenameWithoutReplacing", 1, platform::ErrorFileExists}};
  Window();
  EXPECT_EQ(File("input.txt.txt"), Roster);
}

// Dropped on roster-check, a file is made input.txt in the programs' folder, or in the
// Documents folder for programs installed into the system's folder of programs.
TEST(WindowOfItsOwn, ADroppedFileBecomesInputTxtWhereRosterReadsIt) {
  Start({{"/home/me/группа.txt", Roster}, {"/opt/roster/input.txt", "old"}}, {"", "n"});
  Window({"/home/me/группа.txt"});
  EXPECT_TRUE(Shown(Say(msg::OfferConvertReplacing, "группа.txt", "/opt/roster", "input.txt.bak")));
  EXPECT_EQ(File("/opt/roster/input.txt"), Cp1251(Roster));
  EXPECT_EQ(File("/opt/roster/input.txt.bak"), "old");
  EXPECT_EQ(File("/home/me/группа.txt"), Roster);

  Start({{"/home/me/группа.csv", Cp1251(Table)}}, {"", "n"});
  fake::Sys().ProgramFiles = {"/opt"};
  fake::Sys().Documents = "/home/me/Documents";
  Window({"/home/me/группа.csv"});
  EXPECT_TRUE(Shown(Say(msg::OfferTableInto, "группа.csv", "/home/me/Documents")));
  EXPECT_NE(File("/home/me/Documents/input.txt"), "(none)");
  EXPECT_TRUE(Shown(Say(msg::NextRunRosterEntry)));
}

TEST(WindowOfItsOwn, AFileThatNoActionMendsGetsTheNextStepAndTheWait) {
  Start({{"input.txt", Cp1251("Иванов Иван\r\n2\r\n21\r\n5 о 5 3 4\r\n")}}, {});
  EXPECT_EQ(Window(), 1);
  EXPECT_TRUE(Shown(Say(msg::MendThenCheck, "input.txt")));
  EXPECT_TRUE(Shown(Say(msg::PressEnter)));

  Start({}, {});
  Window();
  EXPECT_TRUE(Shown(Say(msg::NoInputTxtHere)));
}

TEST(StartMenu, TheEntriesWorkInTheDocumentsFolderAndRunRosterOnlyOnACleanFile) {
  Start({{"input.txt", Cp1251(Roster)}}, {});
  fake::Sys().Documents = "/home/me/Documents";
  fake::Sys().ProgramExitCode = 7;
  EXPECT_EQ(Window({"--documents", "--run-roster"}), 7);
  EXPECT_EQ(fake::Sys().CurrentFolder, "/home/me/Documents");
  EXPECT_EQ(fake::Sys().ProgramsRun, std::vector<std::string>{"/opt/roster/roster"});
  EXPECT_FALSE(Shown(Say(msg::PressEnter))) << "roster waits itself";

  Start({{"input.txt", Roster}}, {""});
  fake::Sys().Documents = "/home/me/Documents";
  Window({"--documents", "--run-roster"});
  EXPECT_EQ(File("input.txt"), Cp1251(Roster)) << "converted first";
  EXPECT_EQ(fake::Sys().ProgramsRun, std::vector<std::string>{"/opt/roster/roster"});

  Start({{"input.txt", Cp1251(Roster)}}, {""});
  EXPECT_EQ(Window({"--documents"}), 1);
  EXPECT_NE(fake::Sys().ErrorOutput.find(Words(Say(msg::NoDocuments, "system error 50"))),
            std::string::npos);
  EXPECT_TRUE(Shown(Say(msg::PressEnter)));
}

// The table entry checks the table that it finds in Documents, as if it were dropped
// there, and says where to put one when it finds none to take.
TEST(StartMenu, TheTableEntryMakesInputTxtFromTheTableInDocuments) {
  const std::string documents = "/home/me/Documents";
  Start({{documents + "/input.txt", "old"}, {documents + "/группа.csv", Cp1251(Table)}}, {"", "n"});
  fake::Sys().Documents = documents;
  Window({"--documents", "--find-table"});
  EXPECT_TRUE(Shown(Say(msg::OfferTableReplacing, "группа.csv", documents, "input.txt.bak")));
  EXPECT_EQ(File(documents + "/input.txt"),
            Cp1251("Иванов Иван Иванович\r\n2\r\n21\r\n5 4 5 3 4\r\n"));
  EXPECT_EQ(File(documents + "/input.txt.bak"), "old");
  EXPECT_TRUE(Shown(Say(msg::NextRunRosterEntry)));

  for (const auto& [files, said] :
       {std::pair{std::map<std::string, std::string>{}, &msg::NoTableInDocuments},
        std::pair{std::map<std::string, std::string>{{documents + "/a.csv", ""},
                                                     {documents + "/b.ods", ""}},
                  &msg::TablesInDocuments}}) {
    Start(files, {});
    fake::Sys().Documents = documents;
    EXPECT_EQ(Window({"--documents", "--find-table"}), 1);
    EXPECT_TRUE(Shown(Say(*said)));
    EXPECT_TRUE(Shown(Say(msg::PressEnter)));
  }
}

TEST(ShellAtHand, IsPowerShellOnlyUnderPowerShellsOwnPrograms) {
  using check::text::Shell;
  const struct {
    const char* Parent;
    Shell Kind;
  } cases[] = {{"powershell.exe", Shell::PowerShell}, {"PowerShell.EXE", Shell::PowerShell},
               {"pwsh.exe", Shell::PowerShell},       {"cmd.exe", Shell::Cmd},
               {"explorer.exe", Shell::Cmd},          {"", Shell::Cmd}};
  for (const auto& c : cases) EXPECT_EQ(check::cli::ShellOnWindows(c.Parent), c.Kind) << c.Parent;

  fake::Reset();
  fake::Sys().CommandsForCmd = true;
  fake::Sys().Parent = "powershell.exe";
  fake::Sys().ProgramPath = "C:\\my tools\\roster-check.exe";
  EXPECT_EQ(check::cli::CommandLineOf({.Source = "input.txt", .Target = "input.txt"},
                                      check::cli::CommandStyleHere()),
            "& 'C:\\my tools\\roster-check.exe' --to-cp1251 input.txt input.txt");
}

TEST(InstalledPrograms, AreThoseInsideTheSystemsFolderOfPrograms) {
  const std::vector<std::string> programs = {"C:\\Program Files", "C:\\Program Files (x86)\\"};
  EXPECT_TRUE(check::files::IsInstalledInto("C:\\Program Files\\roster\\", programs));
  EXPECT_TRUE(check::files::IsInstalledInto("c:\\program files (x86)\\roster\\", programs));
  EXPECT_FALSE(check::files::IsInstalledInto("C:\\Program Files roster\\", programs));
  EXPECT_FALSE(check::files::IsInstalledInto("C:\\Users\\me\\roster\\", programs));
  EXPECT_FALSE(check::files::IsInstalledInto("C:\\Program Files", programs));
}

}  // namespace
