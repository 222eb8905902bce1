// Looking at a target.

#include "check/files/target.h"

#include "platform/named_files.h"

namespace check::files {

bool FileIsThere(const std::string& name) {
  if (platform::IsDeviceName(name)) return true;
  platform::FileFacts facts;
  if (platform::LookAtFile(name.c_str(), &facts) != 0 || facts.Type != platform::FileType::Missing)
    return true;
  std::string file;
  // A missing file may still be a link that leads nowhere: following it then gives a name other
  // than the one asked about.
  return platform::FollowLinks(name, &file) == 0 && file != name;
}

}  // namespace check::files
