// The shells' searches for a command by its name, over the system's facts of each
// file that the search comes to.

#include "check/cli/command_search.h"

#include <string>
#include <vector>

#include "platform/checker_system.h"
#include "platform/named_files.h"

namespace check::cli {

namespace {

// The pieces of a list such as PATH, separated by separator; cmd takes quotes off
// and passes over empty pieces, sh reads an empty piece as the current folder.
std::vector<std::string> Pieces(const std::string& list, char separator, bool forCmd) {
  std::vector<std::string> pieces{""};
  for (char c : list) {
    if (c == separator)
      pieces.emplace_back();
    else if (!(forCmd && c == '"'))
      pieces.back() += c;
  }
  if (!forCmd) return pieces;
  std::erase(pieces, "");
  return pieces;
}

std::string Variable(const char* name, const char* otherwise) {
  std::string value;
  return platform::EnvironmentVariable(name, &value) ? value : otherwise;
}

// The folders to look in, in order, and the endings to try in each.
struct Search {
  std::vector<std::string> Folders;
  std::vector<std::string> Extensions;
};

Search ShellSearch(bool forCmd) {
  if (!forCmd) return {Pieces(Variable("PATH", "/usr/bin:/bin"), ':', false), {""}};
  Search search{Pieces(Variable("PATH", ""), ';', true),
                Pieces(Variable("PATHEXT", ".COM;.EXE;.BAT;.CMD"), ';', true)};
  search.Folders.insert(search.Folders.begin(), ".");
  return search;
}

// What the search goes on past: sh, anything but a runnable regular file; cmd, a name
// that nothing has, or a folder's (what else it finds, it tries to run).
bool PassedBy(bool forCmd, int error, const platform::FileFacts& found) {
  if (!forCmd) return error != 0 || found.Type != platform::FileType::Regular || !found.Runnable;
  return error == 0 &&
         (found.Type == platform::FileType::Missing || found.Type == platform::FileType::Directory);
}

}  // namespace

Found FoundByName(const std::string& name) {
  platform::FileFacts self, found;
  std::string own = platform::ProgramPath();
  if (own.empty() || platform::LookAtFile(own.c_str(), &self) != 0 ||
      self.Type != platform::FileType::Regular)
    return Found::No;
  bool forCmd = platform::CommandsAreForCmd();
  Search search = ShellSearch(forCmd);
  for (std::size_t i = 0; i < search.Folders.size(); ++i) {
    std::string folder = search.Folders[i].empty() ? "." : search.Folders[i];
    for (const std::string& extension : search.Extensions) {
      std::string candidate = folder + (forCmd ? "\\" : "/") + name + extension;
      int error = platform::LookAtFile(candidate.c_str(), &found);
      if (PassedBy(forCmd, error, found)) continue;
      if (error != 0 || found.Id != self.Id) return Found::No;
      return !forCmd ? Found::OnPath : i == 0 ? Found::InCurrentFolder : Found::OnPath;
    }
  }
  return Found::No;
}

}  // namespace check::cli
