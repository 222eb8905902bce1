// Why the source of a command that writes a file cannot be read.

#include "check/files/source_error.h"

#include "check/files/messages.h"
#include "platform/checker_system.h"
#include "platform/named_files.h"
#include "platform/platform.h"

namespace check::files {

diagnostics::Message SourceUnreadable(const std::string& source, int error) {
  if (error == platform::ErrorFileNotFound) return diagnostics::Say(msg::NoSuchSource);
  if (platform::IsDirectory(source.c_str())) return diagnostics::Say(msg::SourceIsDirectory);
  return diagnostics::Say(msg::CannotRead, platform::SystemMessage(error));
}

}  // namespace check::files
