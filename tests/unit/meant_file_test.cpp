// The file that was meant when the name given names none, among the names of its
// folder on the scripted system: each slip, the closest one first.

#include "check/files/meant_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fake_system.h"

using check::files::FindMeantFile;
using check::files::MeantFile;
using check::files::Slip;

namespace {

std::string Described(const std::optional<MeantFile>& meant) {
  static const char* const Slips[] = {"case",         "spaces", "hidden .txt",
                                      "no extension", "table",  "workbook"};
  if (!meant) return "none";
  return meant->Folder + "|" + meant->Name + "|" + Slips[static_cast<int>(meant->Why)];
}

TEST(MeantFile, EachSlipIsFoundAndTheClosestWins) {
  const struct {
    std::vector<std::string> Files;
    const char* Given;
    const char* Found;
  } cases[] = {
      {{"input.txt.txt"}, "input.txt", "|input.txt.txt|hidden .txt"},
      {{"INPUT.TXT.TXT"}, "input.txt", "|INPUT.TXT.TXT|hidden .txt"},
      {{"input"}, "input.txt", "|input|no extension"},
      {{"Input.TXT"}, "input.txt", "|Input.TXT|case"},
      {{"input.txt "}, "input.txt", "|input.txt |spaces"},
      {{" input.txt"}, "input.txt", "| input.txt|spaces"},
      {{"input.txt.csv"}, "input.txt", "|input.txt.csv|table"},
      {{"input.csv"}, "input.txt", "|input.csv|table"},
      {{"input.xlsx"}, "input.txt", "|input.xlsx|workbook"},
      {{"input.ods"}, "input.txt", "|input.ods|workbook"},
      {{"input.xls"}, "input.txt", "|input.xls|workbook"},
      // Kinds that are no slip: a copy kept, another document, another name.
      {{"input.txt.bak", "input.doc", "inputs.txt", "input.txt.txt.txt", "input."},
       "input.txt",
       "none"},
      // The closest slip, then the first name in byte order.
      {{"input.xlsx", "input.csv", "input", "input.txt.txt", "Input.txt"},
       "input.txt",
       "|Input.txt|case"},
      {{"input.xlsx", "input.csv", "input", "input.txt.txt"},
       "input.txt",
       "|input.txt.txt|hidden .txt"},
      {{"input.xlsx", "input.csv"}, "input.txt", "|input.csv|table"},
      {{"input.ods", "input.xlsx"}, "input.txt", "|input.ods|workbook"},
      // A name without an extension: only the one that Notepad adds.
      {{"klass.txt", "klass.csv"}, "klass", "|klass.txt|hidden .txt"},
      // In the folder that the name gives, and only there.
      {{"group/klass.txt.txt", "klass.txt.txt"},
       "group/klass.txt",
       "group/|klass.txt.txt|hidden .txt"},
      {{"group/klass.txt.txt/x"}, "group/klass.txt", "none"},  // a folder is none
      {{"список.txt.txt"}, "список.txt", "|список.txt.txt|hidden .txt"},
  };
  for (const auto& c : cases) {
    fake::Reset();
    for (const std::string& file : c.Files) fake::Sys().Files[file] = "";
    EXPECT_EQ(Described(FindMeantFile(c.Given)), c.Found) << c.Given << " among " << c.Files[0];
  }
}

// The Start menu's entry takes the table named as input.txt's, or else the only one.
TEST(MeantTable, IsTheOneNamedForInputTxtOrTheOnlyOne) {
  const struct {
    std::vector<std::string> Files;
    const char* Found;
  } cases[] = {
      {{"input.txt", "группа 21.csv", "notes.txt"}, "группа 21.csv"},
      {{"Class.XLSX", "input.txt.txt"}, "Class.XLSX"},
      {{"class.ods", "b.csv", "input.xlsx"}, "input.xlsx"},
      {{"a.csv", "input.txt.csv", "input.ods"}, "input.txt.csv"},
      {{"a.csv", "b.xlsx"}, "several"},
      {{"input.txt", "table.docx", "csv", "folder.csv/x"}, "none"},
  };
  for (const auto& c : cases) {
    fake::Reset();
    for (const std::string& file : c.Files) fake::Sys().Files[file] = "";
    check::files::MeantTable found = check::files::FindMeantTable("");
    EXPECT_EQ(found.Name.value_or(found.Several ? "several" : "none"), c.Found) << c.Files[0];
  }
}

TEST(MeantFile, AFolderThatCannotBeListedGivesNone) {
  fake::Reset();
  fake::Sys().Files["input.txt.txt"] = "";
  fake::Sys().Faults.push_back({"ListFolder", 0, 5});
  EXPECT_EQ(Described(FindMeantFile("input.txt")), "none");
}

}  // namespace
