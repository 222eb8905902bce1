// The slips, told by comparing names in ASCII without case, and the one listing of the
// folder that they are looked for in.

#include "check/files/meant_file.h"

#include <algorithm>
#include <string_view>

namespace check::files {

namespace {

std::string Lower(std::string_view name) {
  std::string lower(name);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

std::string_view Trimmed(std::string_view name) {
  std::size_t start = name.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  return name.substr(start, name.find_last_not_of(' ') + 1 - start);
}

// What a file of this extension is, when it is a spreadsheet's.
std::optional<Slip> TableSlip(std::string_view extension) {
  if (extension == ".csv") return Slip::Table;
  for (std::string_view workbook : {".xlsx", ".xlsm", ".xls", ".ods"})
    if (extension == workbook) return Slip::Workbook;
  return std::nullopt;
}

// How name (an entry of the folder) differs from wanted, where it differs by a slip.
std::optional<Slip> SlipOf(const std::string& wanted, const std::string& name) {
  std::string_view trimmed = Trimmed(name);
  std::string given = Lower(wanted), found = Lower(trimmed);
  if (found == given) {
    if (name == wanted) return std::nullopt;
    return trimmed.size() != name.size() ? Slip::Spaces : Slip::OtherCase;
  }
  if (found.size() > given.size() + 1 && found.starts_with(given + ".")) {
    // Notepad adds .txt to a name that Explorer shows without it; a spreadsheet adds
    // its own extension. Any other is a file of another kind, a copy kept, say.
    std::string_view added = std::string_view(found).substr(given.size());
    if (added == ".txt") return Slip::HiddenExtension;
    return TableSlip(added);
  }
  std::size_t dot = given.rfind('.');
  if (dot == std::string::npos || dot == 0) return std::nullopt;
  std::string stem = given.substr(0, dot);
  if (found == stem) return Slip::NoExtension;
  if (found.starts_with(stem + ".") && found != given)
    return TableSlip(std::string_view(found).substr(stem.size()));
  return std::nullopt;
}

}  // namespace

std::optional<MeantFile> ChooseMeantFile(const std::string& wanted,
                                         const std::vector<platform::FolderEntry>& entries) {
  std::optional<MeantFile> best;
  for (const platform::FolderEntry& entry : entries) {
    if (entry.Folder) continue;
    std::optional<Slip> slip = SlipOf(wanted, entry.Name);
    if (!slip) continue;
    if (!best || *slip < best->Why || (*slip == best->Why && entry.Name < best->Name))
      best = MeantFile{.Folder = "", .Name = entry.Name, .Why = *slip};
  }
  return best;
}

MeantTable ChooseMeantTable(const std::vector<platform::FolderEntry>& entries) {
  std::optional<MeantFile> meant = ChooseMeantFile("input.txt", entries);
  if (meant && !RenameMends(meant->Why)) return {.Name = meant->Name};
  MeantTable found;
  for (const platform::FolderEntry& entry : entries) {
    std::string name = Lower(entry.Name);
    std::size_t dot = name.rfind('.');
    if (entry.Folder || dot == std::string::npos || !TableSlip(name.substr(dot))) continue;
    if (found.Name) return {.Several = true};
    found.Name = entry.Name;
  }
  return found;
}

MeantTable FindMeantTable(const std::string& folder) {
  std::vector<platform::FolderEntry> entries;
  if (platform::ListFolder(folder, &entries) != 0) return {};
  return ChooseMeantTable(entries);
}

std::optional<MeantFile> FindMeantFile(const std::string& name) {
  std::string folder = platform::FolderPart(name);
  std::vector<platform::FolderEntry> entries;
  if (platform::ListFolder(folder, &entries) != 0) return std::nullopt;
  std::optional<MeantFile> meant = ChooseMeantFile(name.substr(folder.size()), entries);
  if (meant) meant->Folder = folder;
  return meant;
}

}  // namespace check::files
