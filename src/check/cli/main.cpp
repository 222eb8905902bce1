// The entry point of roster-check: the language of its texts chosen, the command
// line carried out, and the wait in a window of its own.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "check/cli/arguments.h"
#include "check/cli/exit_status.h"
#include "check/cli/messages.h"
#include "check/cli/own_window.h"
#include "check/cli/run.h"
#include "check/cli/text_output.h"
#include "check/diagnostics/localize.h"
#include "check/diagnostics/words.h"
#include "platform/checker_system.h"
#include "platform/named_files.h"
#include "platform/platform.h"

namespace check::cli {

namespace {

// Started by a double click, the window would close before anybody read it.
void WaitForEnter(TextOutput& out) {
  PrintLine(out, diagnostics::Words(diagnostics::Say(msg::PressEnter), nullptr));
  Flush(out);
  char line[256];
  std::uint32_t got = 0;
  platform::ReadBlock(platform::StandardHandle(platform::StdStream::Input), line, sizeof line,
                      &got);
}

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
  int status = Run(request, out, errors);
  Flush(errors);
  // The guide, once open, is read in a window of its own.
  bool guideOpened = request.Guide && status == exit_status::Usable;
  if (InAWindowOfItsOwn(platform::LookAtConsole()) && !guideOpened) WaitForEnter(out);
  return status;
}

}  // namespace

}  // namespace check::cli

int main(int argc, char** argv) { return check::cli::Main(argc, argv); }
