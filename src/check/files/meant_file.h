// The file that a person meant when the name she gave names none: a name in the same
// folder that differs from it by a slip that Windows and its programs invite (an
// extension that Explorer hides, a table saved beside it). The search is one function,
// for a finding to name the file and for an offer to rename it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/named_files.h"

namespace check::files {

// How the name differs, from the closest slip on.
enum class Slip : std::uint8_t {
  OtherCase,        // Input.TXT, on a system that tells case apart
  Spaces,           // a space before or after the name: "input.txt "
  HiddenExtension,  // input.txt.txt, which Explorer shows as input.txt
  NoExtension,      // input, saved without its extension
  Table,            // input.txt.csv, input.csv: a table saved as CSV
  Workbook,         // input.xlsx, input.ods, input.xls: a spreadsheet
};

// A slip in the name alone, which a rename mends; a table's needs the table command.
inline bool RenameMends(Slip slip) { return slip < Slip::Table; }

struct MeantFile {
  std::string Folder;  // as the name given writes it: "" for the current folder
  std::string Name;    // in that folder, as it stands there
  Slip Why = Slip::OtherCase;
};

// Of the entries of a folder, the file most probably meant by wanted (a name without
// its folder): the closest slip, and of two alike the first name in byte order.
std::optional<MeantFile> ChooseMeantFile(const std::string& wanted,
                                         const std::vector<platform::FolderEntry>& entries);

// The file most probably meant by name, which names no file, among those of its
// folder; none when none fits or the folder cannot be listed.
std::optional<MeantFile> FindMeantFile(const std::string& name);

// The table that input.txt is to be made from, among the entries of a folder: the one
// that input.txt's slips name (input.csv, input.xlsx), or else the folder's only
// spreadsheet file (by its extension); none when there is none, and none with Several
// when there are more than one and none is named so.
struct MeantTable {
  std::optional<std::string> Name{};  // in that folder, as it stands there
  bool Several = false;
};
MeantTable ChooseMeantTable(const std::vector<platform::FolderEntry>& entries);

// The same among the files of a folder (as FolderPart names it); none when it cannot be
// listed.
MeantTable FindMeantTable(const std::string& folder);

}  // namespace check::files
