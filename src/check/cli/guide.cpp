// The user guide opened where the packages install it, the page of the language
// that the texts are in.

#include "check/cli/guide.h"

#include <string>

#include "check/cli/exit_status.h"
#include "check/cli/messages.h"
#include "check/diagnostics/words.h"
#include "platform/checker_system.h"
#include "platform/named_files.h"
#include "platform/platform.h"

namespace check::cli {

using diagnostics::Say;
using diagnostics::Words;
using namespace exit_status;

namespace {

// Where the packages put the program's documents: the folder of the program in the
// zip and the MSI (Windows), share/doc/roster beside the bin/ that holds it
// elsewhere; "" when the program cannot tell where it lies.
std::string DocumentPath(const char* file) {
  std::string folder = platform::FolderPart(platform::ProgramPath());  // "PREFIX/bin/"
  if (folder.empty()) return "";
  if (platform::CommandsAreForCmd()) return folder + file;
  return platform::FolderPart(folder.substr(0, folder.size() - 1)) + "share/doc/roster/" + file;
}

}  // namespace

// The user guide in the language of these texts, where the packages install it: opened
// in the browser, or named where the system opens no documents for a console program.
int ShowGuide(TextOutput& out, TextOutput& errors) {
  // The page's name is the catalogue's, so that the guide's language is the one that
  // the texts are chosen in.
  std::string guide = DocumentPath(Words(Say(msg::GuidePage), nullptr).c_str());
  platform::Handle file;
  int error =
      guide.empty() ? platform::ErrorFileNotFound : platform::OpenNamedFile(guide.c_str(), &file);
  if (error == 0) {
    platform::CloseFile(file);
    error = platform::OpenDocument(guide.c_str());
    if (error == platform::ErrorNotSupported) {
      PrintLine(out, guide);
      return Usable;
    }
  }
  if (error == 0) return Usable;
  PrintLine(errors,
            Words(Say(msg::GuideCannotOpen, guide, platform::SystemMessage(error)), nullptr));
  return Unusable;
}

}  // namespace check::cli
