// The kept copy: its names, the first free one, and the copy written whole beside
// the file before it is named.

#include "check/files/kept_copy.h"

#include <string>
#include <vector>

#include "check/files/messages.h"
#include "check/files/replace_file.h"
#include "check/files/whole_file.h"
#include "platform/checker_system.h"
#include "platform/named_files.h"
#include "platform/platform.h"

namespace check::files {

using diagnostics::Say;

namespace {

constexpr int Names = 100;  // copies tried from the first free one on

bool Free(const std::string& name) {
  platform::FileFacts facts;
  return !platform::IsDeviceName(name) && platform::LookAtFile(name.c_str(), &facts) == 0 &&
         facts.Type == platform::FileType::Missing;
}

}  // namespace

std::string KeptName(const std::string& file, int number) {
  std::string folder = platform::FolderPart(file);
  std::string name = file.substr(folder.size());
  if (number == 1) return folder + name + ".bak";
  std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) dot = name.size();
  return folder + name.substr(0, dot) + " (" + std::to_string(number) + ")" + name.substr(dot) +
         ".bak";
}

namespace {

int FirstFree(const std::string& file) {
  int number = 1;
  while (number < Names && !Free(KeptName(file, number))) ++number;
  return number;
}

}  // namespace

std::string NextKeptName(const std::string& file) { return KeptName(file, FirstFree(file)); }

KeptCopy KeepCopy(const std::string& file) {
  KeptCopy kept;
  std::vector<std::string> names;
  for (int first = FirstFree(file), number = first; number < first + Names; ++number)
    names.push_back(KeptName(file, number));
  Replacement copy;
  if (BeginNewFile(copy, file)) {
    std::string bytes;
    int error = ReadWholeFile(file, bytes);
    WriteReplacement(copy, bytes);
    if (error != 0) {
      AbandonReplacement(copy);
      kept.Findings.push_back(
          diagnostics::FileError(Say(msg::CannotRead, platform::SystemMessage(error))));
      return kept;
    }
    if (CommitReplacementAsNew(copy, names)) {
      kept.Kept = true;
      kept.Name = copy.Target;
      return kept;
    }
  }
  kept.Findings = ReplacementFindings(copy);
  return kept;
}

void DropKeptCopy(const KeptCopy& copy) {
  if (copy.Kept) platform::RemoveTemporary(copy.Name.c_str());
}

}  // namespace check::files
