// Text to a standard stream, in writes of up to 64 KiB.

#include "check/text_output.h"

#include "platform/checker_system.h"

namespace {

constexpr std::size_t WriteSize = std::size_t{64} << 10;

}  // namespace

void PrintLine(TextOutput& out, std::string_view text) {
  out.Pending.append(text);
  out.Pending += '\n';
  if (out.Pending.size() >= WriteSize) Flush(out);
}

void Flush(TextOutput& out) {
  if (out.Error == 0 && !out.Pending.empty())
    out.Error = platform::WriteText(out.Stream, out.Pending.data(), out.Pending.size());
  out.Pending.clear();
}
