// roster-check's commands over files, on the scripted system: the replacement of a
// file whole or not at all with each of its steps failed in turn, a command's target
// told from its source by the file, and a pipe kept for the second reading.

#include "check/files/replace_file.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "check/cli/render.h"
#include "check/files/converter_command.h"
#include "check/files/file_check.h"
#include "check/files/messages.h"
#include "check/files/own_source.h"
#include "check/files/table_files.h"
#include "fake_system.h"

namespace msg = check::files::msg;
using check::diagnostics::Finding;
using check::diagnostics::Message;
using check::diagnostics::Say;
using check::files::AbandonReplacement;
using check::files::BeginReplacement;
using check::files::CommitReplacement;
using check::files::ConvertToCp1251;
using check::files::IsOwnSource;
using check::files::ReplaceFault;
using check::files::Replacement;
using check::files::ReplacementFindings;
using check::files::WriteReplacement;

namespace {

constexpr int DiskFull = 112;

// Text of this many bytes, none alike at the block edges.
std::string Text(std::size_t size) {
  std::string text(size, '\0');
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i % 23);
  return text;
}

// The files as name: size, short enough to show when a test fails.
std::map<std::string, std::size_t> Sizes() {
  std::map<std::string, std::size_t> sizes;
  for (const auto& [name, bytes] : fake::Sys().Files) sizes[name] = bytes.size();
  return sizes;
}

// Replaces target with text in pieces of piece bytes, as the commands do; the
// findings that it gives of the target.
std::vector<Finding> Replace(const std::string& target, const std::string& text,
                             std::size_t piece = 1 << 16) {
  Replacement replacement;
  if (BeginReplacement(replacement, target)) {
    for (std::size_t at = 0; at < text.size() && !check::files::ReplacementFailed(replacement);
         at += piece)
      WriteReplacement(replacement, std::string_view(text).substr(at, piece));
    if (!check::files::ReplacementFailed(replacement)) CommitReplacement(replacement);
  }
  EXPECT_TRUE(replacement.Temporary.empty());
  EXPECT_EQ(replacement.File, platform::InvalidHandle);
  return ReplacementFindings(replacement);
}

TEST(Replacement, WritesTheWholeTextInPiecesAndLeavesNoTemporary) {
  // Sizes around the 64 KiB that go to the disk at a time.
  for (std::size_t size : {0u, 1u, 65535u, 65536u, 65537u, 131072u, 200000u}) {
    for (bool exists : {false, true}) {
      fake::Reset();
      if (exists) fake::Sys().Files["t.txt"] = "old";
      EXPECT_TRUE(Replace("t.txt", Text(size)).empty()) << size;
      EXPECT_EQ(Sizes(), (std::map<std::string, std::size_t>{{"t.txt", size}}));
      EXPECT_TRUE(fake::Sys().Files["t.txt"] == Text(size)) << size;
      EXPECT_EQ(fake::Sys().Calls["WriteAll"], static_cast<int>((size + 65535) / 65536)) << size;
      EXPECT_EQ(fake::Sys().Interrupted, "") << "an interruption has nothing left to remove";
    }
  }
}

// Each step of a replacement failed in turn, for a target that is there and one that
// is not: the fault said of the target, no temporary left, the target as it was.
TEST(Replacement, EveryFailedStepLeavesNoTemporaryAndTheTargetAsItWas) {
  const struct {
    const char* Call;
    int At;
    ReplaceFault Fault;
  } cases[] = {
      {"FollowLinks", 1, ReplaceFault::CannotWrite},
      {"LookAtFile", 1, ReplaceFault::CannotWrite},
      {"WriteAccess", 1, ReplaceFault::CannotWrite},       // only asked of a file that is there
      {"CreateTemporary", 0, ReplaceFault::CannotCreate},  // by its own name and a short one
      {"TakeOwnerAndPermissions", 1, ReplaceFault::OwnerNotKept},
      {"WriteAll", 1, ReplaceFault::WriteFailed},
      {"WriteAll", 2, ReplaceFault::WriteFailed},
      {"WriteAll", 3, ReplaceFault::WriteFailed},  // the last piece, written at the commit
      {"CommitFile", 1, ReplaceFault::WriteFailed},
      {"RenameTemporary", 1, ReplaceFault::CannotRename},
  };
  for (const auto& c : cases) {
    for (bool exists : {true, false}) {
      if (!exists && std::string(c.Call) == "WriteAccess") continue;
      SCOPED_TRACE(std::string(c.Call) + " #" + std::to_string(c.At) +
                   (exists ? ", target there" : ", no target"));
      fake::Reset();
      if (exists) fake::Sys().Files["t.txt"] = "old";
      std::map<std::string, std::size_t> before = Sizes();
      fake::Sys().Faults = {{c.Call, c.At, DiskFull}};
      Replacement replacement;
      bool begun = BeginReplacement(replacement, "t.txt");
      if (begun) {
        std::string text = Text(150000);  // three pieces of 64 KiB or less
        for (std::size_t at = 0; at < text.size() && !check::files::ReplacementFailed(replacement);
             at += 65536)
          WriteReplacement(replacement, std::string_view(text).substr(at, 65536));
        CommitReplacement(replacement);
      }
      // A new file that cannot take the permissions of the umask is one not made.
      ReplaceFault expected =
          !exists && c.Fault == ReplaceFault::OwnerNotKept ? ReplaceFault::CannotCreate : c.Fault;
      EXPECT_EQ(replacement.Fault, expected);
      EXPECT_EQ(replacement.Error, DiskFull);
      EXPECT_EQ(Sizes(), before);
      if (exists) {
        EXPECT_EQ(fake::Sys().Files["t.txt"], "old");
      }
      EXPECT_EQ(fake::Sys().Interrupted, "");
      std::vector<Finding> said = ReplacementFindings(replacement);
      ASSERT_EQ(said.size(), 1u);
      EXPECT_TRUE(said[0].Notes.empty());
      std::string words = check::cli::Rendered(said[0].Text, {});
      EXPECT_EQ(words.find(".roster-check-"), std::string::npos) << words;
    }
  }
}

// The one file that a failure can leave: a temporary that the system will not remove,
// which the findings name so that the user can delete it.
TEST(Replacement, ATemporaryThatCannotBeRemovedIsNamedAndTheTargetStays) {
  for (const char* failed : {"RenameTemporary", "WriteAll", ""}) {
    SCOPED_TRACE(failed);
    fake::Reset();
    fake::Sys().Files["t.txt"] = "old";
    fake::Sys().Faults = {{"RemoveTemporary", 1, 5}};
    if (*failed) fake::Sys().Faults.push_back({failed, 1, DiskFull});
    Replacement replacement;
    ASSERT_TRUE(BeginReplacement(replacement, "t.txt"));
    WriteReplacement(replacement, "new");
    if (*failed)
      CommitReplacement(replacement);
    else
      AbandonReplacement(replacement);  // a command that gives up: nothing is wrong with it
    std::map<std::string, std::string> left = fake::Sys().Files;
    EXPECT_EQ(left["t.txt"], "old");
    left.erase("t.txt");
    ASSERT_EQ(left.size(), 1u);
    std::string temporary = left.begin()->first;
    EXPECT_EQ(temporary, "t.txt.roster-check-1.tmp");
    std::vector<Finding> said = ReplacementFindings(replacement);
    ASSERT_EQ(said.size(), 1u);
    const Finding& named = *failed ? said[0].Notes.at(0) : said[0];
    EXPECT_EQ(named.Text, Say(msg::TemporaryLeft, temporary, "system error 5"));
  }
}

TEST(Replacement, ATakenNameIsPassedByAndLeftAlone) {
  fake::Reset();
  fake::Sys().Files = {{"t.txt.roster-check-1.tmp", "mine"}, {"t.txt.roster-check-2.tmp", "his"}};
  EXPECT_TRUE(Replace("t.txt", "new").empty());
  EXPECT_EQ(fake::Sys().Files,
            (std::map<std::string, std::string>{{"t.txt", "new"},
                                                {"t.txt.roster-check-1.tmp", "mine"},
                                                {"t.txt.roster-check-2.tmp", "his"}}));
}

TEST(Replacement, WhatIsNoFileOfItsOwnIsRefusedBeforeAnythingIsMade) {
  const struct {
    const char* Name;
    ReplaceFault Fault;
  } cases[] = {{"folder", ReplaceFault::Directory},
               {"fifo", ReplaceFault::Pipe},
               {"/dev/null", ReplaceFault::Device},
               {"CON", ReplaceFault::Device},  // a name that the system keeps for a device
               {"to-null", ReplaceFault::Device},
               {"nowhere", ReplaceFault::DanglingLink}};
  for (const auto& c : cases) {
    fake::Reset();
    fake::Sys().Special = {{"folder", platform::FileType::Directory},
                           {"fifo", platform::FileType::Pipe},
                           {"/dev/null", platform::FileType::Device}};
    fake::Sys().DeviceNames = {"CON"};
    fake::Sys().Links = {{"to-null", "/dev/null"}, {"nowhere", "gone"}};
    Replacement replacement;
    EXPECT_FALSE(BeginReplacement(replacement, c.Name));
    EXPECT_EQ(replacement.Fault, c.Fault) << c.Name;
    EXPECT_TRUE(fake::Sys().Files.empty()) << c.Name;
    EXPECT_EQ(fake::Sys().Calls["CreateTemporary"], 0) << c.Name;
  }
}

TEST(OwnSource, IsTheFileWhateverItsNameAndNothingThatIsNotThere) {
  fake::Reset();
  fake::Sys().Files = {{"class.csv", "table"}, {"input.txt", "roster"}};
  fake::Sys().Links = {{"./class.csv", "class.csv"}, {"link.csv", "class.csv"}};
  fake::Sys().Special = {{"/dev/stdin", platform::FileType::Pipe}};
  const struct {
    const char* Source;
    const char* Target;
    bool Same;
  } cases[] = {{"class.csv", "class.csv", true},   {"class.csv", "./class.csv", true},
               {"class.csv", "link.csv", true},    {"link.csv", "./class.csv", true},
               {"class.csv", "input.txt", false},  {"class.csv", "new.txt", false},
               {"/dev/stdin", "/dev/stdin", false}};
  for (const auto& c : cases)
    EXPECT_EQ(IsOwnSource(c.Source, c.Target), c.Same) << c.Source << " " << c.Target;
}

TEST(TableCommands, NeverWriteOverTheirOwnSourceByAnotherName) {
  for (bool import : {true, false}) {
    fake::Reset();
    fake::Sys().Files = {{"class.csv", "Иванов;Иван;Иванович;2;21;5;4;5;3;4\r\n"}};
    fake::Sys().Links = {{"./class.csv", "class.csv"}};
    std::map<std::string, std::string> before = fake::Sys().Files;
    std::vector<std::pair<std::string, Message>> said;
    auto report = [&](const std::string& file, const Finding& f) {
      said.emplace_back(file, f.Text);
    };
    check::files::TableCommandResult result =
        import ? check::files::ImportTableFile("class.csv", "./class.csv", {}, report)
               : check::files::ExportCsvFile("class.csv", "./class.csv", {}, true, report);
    EXPECT_FALSE(result.Written);
    EXPECT_EQ(
        said,
        (std::vector<std::pair<std::string, Message>>{{"./class.csv", Say(msg::TargetIsSource)}}));
    EXPECT_EQ(fake::Sys().Files, before);
  }
}

TEST(Converter, ConvertsInPlaceByAnyNameOfTheFile) {
  fake::Reset();
  fake::Sys().Files = {{"input.txt", "\xD0\x98"}};  // "И" in UTF-8
  fake::Sys().Links = {{"./input.txt", "input.txt"}};
  check::files::ConvertResult result =
      ConvertToCp1251("input.txt", "./input.txt", [](const std::string&, const Finding& f) {
        ADD_FAILURE() << check::cli::Rendered(f.Text, {});
      });
  EXPECT_TRUE(result.Written);
  EXPECT_EQ(fake::Sys().Files, (std::map<std::string, std::string>{{"input.txt", "\xC8"}}));
}

// A pipe is kept in a scratch file for the second reading, up to 64 MiB.
TEST(CheckFile, KeepsAPipeUpToItsLimitAndJudgesNoMore) {
  const std::string student = "Иванов Иван Иванович\r\n2\r\n21\r\n5 4 5 3 4\r\n";
  for (std::size_t size : {std::size_t{64} << 20, (std::size_t{64} << 20) + 1}) {
    fake::Reset();
    fake::Sys().ReadLimit = 1 << 16;
    std::string pipe(size, ' ');
    pipe.replace(0, student.size(), student);
    fake::Sys().Files["/dev/stdin"] = pipe;
    fake::Sys().Special = {{"/dev/stdin", platform::FileType::Pipe}};
    std::vector<Message> said;
    check::findings::CheckResult result = check::files::CheckFile(
        "/dev/stdin", {}, [&](const Finding& f) { said.push_back(f.Text); });
    bool kept = size == std::size_t{64} << 20;
    EXPECT_EQ(result.Unjudged, !kept) << size;
    EXPECT_EQ(fake::Sys().Files["(scratch)"].size(), std::size_t{64} << 20) << "kept, at most";
    if (!kept) {
      EXPECT_EQ(said, (std::vector<Message>{Say(msg::PipeTooLong, 64)}));
    }
  }
}

}  // namespace
