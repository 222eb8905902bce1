// The student's context for its findings: fields, places and quotes.

#include "check/findings/student_report.h"

#include <algorithm>

#include "check/reading/judged_text.h"
#include "check/text/quote.h"

namespace check::findings {

using reference::LineRead;
using reference::Position;

// Each Stored points into read, so the fields hold only while read lives; Reporting builds them
// from the read that it refers to.
Fields FieldsOf(const reference::StudentRead& read) {
  return {{{&msg::SurnameTexts, read.Split.Surname, reference::SurnameMost, &read.Stored.Surname},
           {&msg::FirstNameTexts, read.Split.FirstName, reference::FirstNameMost,
            &read.Stored.FirstName},
           {&msg::PatronymicTexts, read.Split.Patronymic, reference::PatronymicMost,
            &read.Stored.Patronymic}}};
}

Position PlaceInName(const LineRead& name, std::size_t index) {
  const auto& dropped = name.DroppedReturns;
  // Counts the returns dropped at or before index, which needs the list in ascending order: with
  // one at 3, index 2 moves 2 bytes from the start and index 3 moves 4.
  auto before = static_cast<std::size_t>(std::upper_bound(dropped.begin(), dropped.end(), index) -
                                         dropped.begin());
  Position where = name.Start;
  where.Column += index + before;
  where.Offset += index + before;
  return where;
}

Position Further(Position where, std::size_t count) {
  where.Column += count;
  where.Offset += count;
  return where;
}

diagnostics::Quoted QuoteName(const Reporting& r, std::size_t at, const std::string& bytes) {
  const LineRead& name = r.Read.Name;
  // Both ends go through PlaceInName, since returns dropped inside the quote make its stretch of
  // the file longer than bytes.
  return {
      text::Shown(bytes, reading::StandInsBetween(*r.Context.Text, PlaceInName(name, at).Offset,
                                                  PlaceInName(name, at + bytes.size()).Offset))};
}

diagnostics::Quoted QuoteAt(const Reporting& r, const Position& start, const std::string& bytes) {
  // Takes bytes to stand unbroken from start, so that their count gives the end.
  return {text::Shown(
      bytes, reading::StandInsBetween(*r.Context.Text, start.Offset, start.Offset + bytes.size()))};
}

}  // namespace check::findings
