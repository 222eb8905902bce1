// Text to a standard stream, in writes of up to 64 KiB.

#include "check/cli/text_output.h"

#include "check/cli/exit_status.h"
#include "platform/checker_system.h"
#include "platform/named_files.h"

namespace check::cli {

namespace {

constexpr std::size_t WriteSize = std::size_t{64} << 10;

}  // namespace

void PrintLine(TextOutput& out, std::string_view text) {
  out.Pending.append(text);
  out.Pending += '\n';
  if (out.Pending.size() >= WriteSize) Flush(out);
}

// Nobody reads what would follow a closed pipe: the program ends, as the system's
// own tools end there, without a word.
void Flush(TextOutput& out) {
  if (out.Error == 0 && !out.Pending.empty())
    out.Error = out.Missing
                    ? platform::ErrorInvalidHandle
                    : platform::WriteText(out.Stream, out.Pending.data(), out.Pending.size());
  out.Pending.clear();
  if (out.Error == platform::ErrorBrokenPipe && out.Stream == platform::StdStream::Output)
    platform::EndAsPipeClosed(exit_status::OutputLost);
}

}  // namespace check::cli
