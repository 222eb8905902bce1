// Counting, holding back and ordering findings.

#include "check/diagnostics/finding_queue.h"

#include <algorithm>
#include <utility>

#include "check/diagnostics/messages.h"

namespace check::diagnostics {

namespace {

std::size_t Index(Topic topic) { return static_cast<std::size_t>(topic); }

bool HeldBack(const FindingQueue& queue, Topic topic) {
  return !queue.ShowAll && topic != Topic::Other && queue.Seen[Index(topic)] > ShownOfATopic;
}

std::uint64_t OrderOf(const Finding& finding) { return finding.Placed ? finding.Where.Offset : 0; }

void Put(const FindingQueue& queue, const Finding& finding) {
  queue.Out(finding);
  for (const Finding& note : finding.Notes) queue.Out(note);
}

}  // namespace

void TakeIn(FindingQueue& queue, Finding finding) {
  if (finding.Kind == Severity::Error) ++queue.Errors;
  if (finding.Kind == Severity::Warning) ++queue.Warnings;
  ++queue.Seen[Index(finding.About)];
  if (HeldBack(queue, finding.About)) return;
  queue.LastShown[Index(finding.About)] = finding.Where;
  queue.LastPlaced[Index(finding.About)] = finding.Placed;
  queue.Waiting.push_back(std::move(finding));
}

void PutOutBefore(FindingQueue& queue, std::uint64_t offset) {
  auto before = [&](const Finding& finding) { return OrderOf(finding) < offset; };
  auto end = std::stable_partition(queue.Waiting.begin(), queue.Waiting.end(), before);
  std::stable_sort(queue.Waiting.begin(), end,
                   [](const Finding& a, const Finding& b) { return OrderOf(a) < OrderOf(b); });
  for (auto it = queue.Waiting.begin(); it != end; ++it) Put(queue, *it);
  queue.Waiting.erase(queue.Waiting.begin(), end);
}

// The notes come after every finding, so that the lines keep the order of the file;
// each names the line of the last finding of its topic that was shown, or, of
// findings without a line (a workbook's cells), says the last one shown.
void PutOutAll(FindingQueue& queue) {
  PutOutBefore(queue, UINT64_MAX);
  std::vector<std::size_t> held;
  for (std::size_t topic = 0; topic < queue.Seen.size(); ++topic)
    if (HeldBack(queue, static_cast<Topic>(topic))) held.push_back(topic);
  std::stable_sort(held.begin(), held.end(), [&](std::size_t a, std::size_t b) {
    return queue.LastShown[a].Offset < queue.LastShown[b].Offset;
  });
  for (std::size_t topic : held) {
    std::uint64_t more = queue.Seen[topic] - ShownOfATopic;
    if (!queue.LastPlaced[topic]) {
      queue.Out(FileNote(Say(msg::MoreLikeTheLast, more)));
      continue;
    }
    queue.Out(FileNote(Say(msg::MoreLikeIt, more, queue.LastShown[topic].Line)));
  }
}

}  // namespace check::diagnostics
