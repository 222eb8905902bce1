// roster-check's standard output and standard error: UTF-8 text, gathered into
// large writes, which a Windows console shows as it is. A standard output whose
// reader has gone (a pipe into head) ends the program quietly at once.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace check::cli {

struct TextOutput {
  platform::StdStream Stream;
  bool Missing = false;   // the process was started without the stream
  std::string Pending{};  // written out when it grows large and at Flush
  int Error = 0;          // of the first write that failed; later text is dropped
};

// Adds text and a line end.
void PrintLine(TextOutput& out, std::string_view text);

void Flush(TextOutput& out);

}  // namespace check::cli
