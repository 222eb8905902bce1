// The line of a finding, and counts in words.

#include "check/finding.h"

#include <string>

std::string FormatFinding(const std::string& file, const Finding& finding) {
  std::string line = file;
  // Where is read only for a placed finding; otherwise the severity follows the file name
  // directly.
  if (finding.Placed)
    line += ":" + std::to_string(finding.Where.Line) + ":" + std::to_string(finding.Where.Column);
  line += finding.Kind == Severity::Error ? ": error: " : ": warning: ";
  return line + finding.Text;
}

std::string Counted(std::uint64_t count, const char* noun) {
  // The plural only adds an s, so noun must be one that forms it so; zero takes it too: "0
  // students".
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}
