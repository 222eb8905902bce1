// The folder of a suggestion's input.txt, whether the file named is that input.txt,
// and the folder of input.txt for a file dropped on roster-check.exe.

#include "check/files/hint_place.h"

#include <string_view>

#include "check/files/own_source.h"
#include "platform/checker_system.h"
#include "platform/named_files.h"

namespace check::files {

namespace {

// The system's own folders, which hold no file of a person's: a regular file named
// through them (/dev/stdin redirected from a file) is still not kept there.
bool IsSystemFolder(std::string_view folder) {
  // The separator at the end of each name belongs to the test: /dev/ matches, /development/ does
  // not.
  for (std::string_view system : {"/dev/", "/proc/", "/sys/", "\\\\.\\", "\\\\?\\GLOBALROOT\\"})
    if (folder.starts_with(system)) return true;
  return false;
}

// Only ASCII letters are folded, byte for byte, so names of different lengths can never be equal
// and other letters must match exactly.
bool SameName(std::string_view a, std::string_view b, bool ignoreCase) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (ignoreCase && x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (ignoreCase && y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

// Sets ReadOnce, Folder and FileIsInputTxt together, whichever way it returns. A folder given in
// InputFolder goes before the file's own.
void PlaceHints(findings::CheckOptions& options, const std::string& name) {
  options.FileName = name;
  platform::FileFacts facts;
  // A file that cannot be looked at counts as not regular, and so gets no folder.
  bool regular =
      platform::LookAtFile(name.c_str(), &facts) == 0 && facts.Type == platform::FileType::Regular;
  std::string folder = platform::FolderPart(name);
  options.ReadOnce = !regular;
  if (!regular || IsSystemFolder(folder)) {
    options.Folder.clear();
    options.FileIsInputTxt = false;
    return;
  }
  if (options.InputFolder) {
    options.Folder = *options.InputFolder;
    // The folder and the name are joined as they are, so InputFolder has to end in a separator.
    options.FileIsInputTxt = IsOwnSource(name, options.Folder + "input.txt");
    return;
  }
  options.Folder = folder;
  // What follows the folder is the bare name: marks/input.txt leaves input.txt. Input.TXT passes
  // too where the platform ignores case.
  options.FileIsInputTxt = SameName(std::string_view(name).substr(folder.size()), "input.txt",
                                    platform::FileNamesIgnoreCase());
}

bool IsInstalledInto(const std::string& folder, const std::vector<std::string>& programFolders) {
  for (std::string programs : programFolders) {
    // Without its trailing separators, the length of programs is the index in folder where a
    // separator must stand.
    while (!programs.empty() && (programs.back() == '\\' || programs.back() == '/'))
      programs.pop_back();
    // The longer size makes that index valid, and the separator keeps C:\Program Files from
    // matching C:\Program Files (x86)\, which has a space there.
    if (!programs.empty() && folder.size() > programs.size() &&
        (folder[programs.size()] == '\\' || folder[programs.size()] == '/') &&
        SameName(std::string_view(folder).substr(0, programs.size()), programs, true))
      return true;
  }
  return false;
}

bool ProgramsAreInstalled() {
  return IsInstalledInto(platform::FolderPart(platform::ProgramPath()),
                         platform::ProgramFilesFolders());
}

std::string DocumentsFolder() {
  std::string documents;
  // A failed lookup and an empty answer both give "", which FolderForInputTxt takes as no folder.
  if (platform::DocumentsFolder(&documents) != 0 || documents.empty()) return "";
  return documents + (platform::CommandsAreForCmd() ? "\\" : "/");
}

// The program's own folder serves unless it is an installed one; then the documents folder does,
// and the program's folder again if there is none.
std::string FolderForInputTxt() {
  std::string programs = platform::FolderPart(platform::ProgramPath());
  if (!ProgramsAreInstalled()) return programs;
  std::string documents = DocumentsFolder();
  return documents.empty() ? programs : documents;
}

}  // namespace check::files
