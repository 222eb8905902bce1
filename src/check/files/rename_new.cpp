// The rename, and what is said when the new name is taken or the system refuses it.

#include "check/files/rename_new.h"

#include "check/files/messages.h"
#include "platform/checker_system.h"
#include "platform/named_files.h"

namespace check::files {

using diagnostics::Say;

std::vector<diagnostics::Finding> RenameToNewName(const std::string& from, const std::string& to) {
  int error = platform::RenameWithoutReplacing(from.c_str(), to.c_str());
  if (error == 0) return {};
  return {
      diagnostics::FileError(error == platform::ErrorFileExists
                                 ? Say(msg::NewNameTaken, to)
                                 : Say(msg::CannotRenameIt, to, platform::SystemMessage(error)))};
}

}  // namespace check::files
