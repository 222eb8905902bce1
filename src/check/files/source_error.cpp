// Why the source of a command that writes a file cannot be read.

#include "check/files/source_error.h"

#include "check/files/meant_notes.h"
#include "check/files/messages.h"
#include "platform/checker_system.h"
#include "platform/named_files.h"
#include "platform/platform.h"

namespace check::files {

diagnostics::Finding SourceUnreadable(const std::string& source, int error) {
  using diagnostics::FileError;
  using diagnostics::Say;
  if (error == platform::ErrorFileNotFound) {
    diagnostics::Finding missing = FileError(Say(msg::NoSuchSource));
    missing.Notes = MeantNotes(source, false);
    return missing;
  }
  if (platform::IsDirectory(source.c_str())) return FileError(Say(msg::SourceIsDirectory));
  return FileError(Say(msg::CannotRead, platform::SystemMessage(error)));
}

}  // namespace check::files
