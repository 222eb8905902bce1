// The folder of a suggestion's input.txt, and whether the file named is that input.txt.

#include "check/files/hint_place.h"

#include <string_view>

#include "platform/named_files.h"

namespace check::files {

namespace {

// The system's own folders, which hold no file of a person's: a regular file named
// through them (/dev/stdin redirected from a file) is still not kept there.
bool IsSystemFolder(std::string_view folder) {
  for (std::string_view system : {"/dev/", "/proc/", "/sys/", "\\\\.\\", "\\\\?\\GLOBALROOT\\"})
    if (folder.starts_with(system)) return true;
  return false;
}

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

void PlaceHints(findings::CheckOptions& options, const std::string& name) {
  options.FileName = name;
  platform::FileFacts facts;
  bool regular =
      platform::LookAtFile(name.c_str(), &facts) == 0 && facts.Type == platform::FileType::Regular;
  std::string folder = platform::FolderPart(name);
  options.ReadOnce = !regular;
  if (!regular || IsSystemFolder(folder)) {
    options.Folder.clear();
    options.FileIsInputTxt = false;
    return;
  }
  options.Folder = folder;
  options.FileIsInputTxt = SameName(std::string_view(name).substr(folder.size()), "input.txt",
                                    platform::FileNamesIgnoreCase());
}

}  // namespace check::files
