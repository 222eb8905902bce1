// A command's source and target told apart by the files' identities.

#include "check/files/own_source.h"

#include "platform/named_files.h"

namespace check::files {

bool IsOwnSource(const std::string& source, const std::string& target) {
  platform::FileFacts read, written;
  if (platform::LookAtFile(source.c_str(), &read) != 0 ||
      platform::LookAtFile(target.c_str(), &written) != 0)
    return false;
  return read.Type == platform::FileType::Regular && written.Type == platform::FileType::Regular &&
         read.Id == written.Id;
}

}  // namespace check::files
