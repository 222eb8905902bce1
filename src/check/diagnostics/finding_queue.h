// Findings on their way out: counted, put out in the order of the file, and of a
// topic that repeats only the first ShownOfATopic, then one note that says how
// many more there are (unless every finding is asked for).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "check/diagnostics/finding.h"

namespace check::diagnostics {

inline constexpr std::uint64_t ShownOfATopic = 10;

struct FindingQueue {
  FindingSink Out;
  bool ShowAll = false;
  std::uint64_t Errors = 0;
  std::uint64_t Warnings = 0;
  std::vector<Finding> Waiting{};  // taken in, not put out yet
  std::array<std::uint64_t, static_cast<std::size_t>(Topic::Count)> Seen{};
  std::array<reference::Position, static_cast<std::size_t>(Topic::Count)> LastShown{};
  std::array<bool, static_cast<std::size_t>(Topic::Count)> LastPlaced{};  // it has a line
};

// Counts a finding, and keeps it to be put out unless its topic has been shown
// enough. Findings of one topic must come in the order of the file.
void TakeIn(FindingQueue& queue, Finding finding);

// Puts out, in the order of the file, every waiting finding that stands in front
// of offset (a place in the text that the reader has passed); a finding about the
// whole file comes first.
void PutOutBefore(FindingQueue& queue, std::uint64_t offset);

// Puts out every waiting finding, then a note for each topic that was held back.
void PutOutAll(FindingQueue& queue);

}  // namespace check::diagnostics
