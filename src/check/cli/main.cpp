// The entry point of roster-check: the language of its texts chosen, and the command
// line carried out, in a window of its own as such a window asks (window.h).

#include <cstdlib>
#include <string>

#include "check/cli/arguments.h"
#include "check/cli/own_window.h"
#include "check/cli/run.h"
#include "check/cli/window.h"
#include "check/diagnostics/localize.h"
#include "platform/checker_system.h"
#include "platform/named_files.h"
#include "platform/platform.h"

namespace check::cli {

namespace {

int Main(int argc, char** argv) {
  // A failed write is then an error to report, not a signal that ends the process.
  platform::StartProcess();
  platform::MissingStreams missing = platform::StartChecker();
  platform::CatchInterruptions();
  TextOutput out{.Stream = platform::StdStream::Output, .Missing = missing.Output};
  TextOutput errors{.Stream = platform::StdStream::Error, .Missing = missing.Error};
  std::string language =
      diagnostics::ChooseLanguage([](const char* name) -> const char* { return std::getenv(name); },
                                  platform::UserInterfaceLanguage());
  diagnostics::SelectLanguage(language);
  platform::UseLanguageForSystemMessages(language);
  Request request = Parse(platform::CommandLineArguments(argc, argv));
  if (InAWindowOfItsOwn(platform::LookAtConsole())) return RunInAWindow(request, out, errors);
  int status = Run(request, out, errors);
  Flush(errors);
  return status;
}

}  // namespace

}  // namespace check::cli

int main(int argc, char** argv) { return check::cli::Main(argc, argv); }
