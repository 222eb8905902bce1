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

// A name that cannot be looked at counts as taken, so an error passes it by instead of risking a
// file that may be there.
bool Free(const std::string& name) {
  platform::FileFacts facts;
  return !platform::IsDeviceName(name) && platform::LookAtFile(name.c_str(), &facts) == 0 &&
         facts.Type == platform::FileType::Missing;
}

}  // namespace

// The number goes before the last dot of the name without its folder, so a dot in a folder's name
// does not count: class.csv with 2 gives class (2).csv. A name whose only dot comes first has no
// extension here: .profile gives .profile (2).
std::string NumberedName(const std::string& file, int number) {
  if (number == 1) return file;
  std::string folder = platform::FolderPart(file);
  std::string name = file.substr(folder.size());
  std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) dot = name.size();
  return folder + name.substr(0, dot) + " (" + std::to_string(number) + ")" + name.substr(dot);
}

std::string KeptName(const std::string& file, int number) {
  return NumberedName(file, number) + ".bak";
}

namespace {

// Number 100 is returned without a look, so the result may be taken after all: a rename to it must
// be one that never replaces.
int FirstFree(const std::string& file, std::string (*named)(const std::string&, int)) {
  int number = 1;
  while (number < Names && !Free(named(file, number))) ++number;
  return number;
}

int FirstFree(const std::string& file) { return FirstFree(file, KeptName); }

}  // namespace

std::string NextKeptName(const std::string& file) { return KeptName(file, FirstFree(file)); }

std::string FreeName(const std::string& name) {
  return NumberedName(name, FirstFree(name, NumberedName));
}

KeptCopy KeepCopy(const std::string& file) {
  KeptCopy kept;
  std::vector<std::string> names;
  // Another program may take the free name before the rename, so a hundred names from it on are
  // handed over: if 3 is the first free one, 3 to 102.
  for (int first = FirstFree(file), number = first; number < first + Names; ++number)
    names.push_back(KeptName(file, number));
  Replacement copy;
  if (BeginNewFile(copy, file)) {
    std::string bytes;
    int error = ReadWholeFile(file, bytes);
    // A write that fails is not checked here: the commit below then refuses, and its fault becomes
    // the finding.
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

// A KeptCopy that holds no copy is left alone, so a caller may pass one that was never filled.
void DropKeptCopy(const KeptCopy& copy) {
  if (copy.Kept) platform::RemoveTemporary(copy.Name.c_str());
}

}  // namespace check::files
