// The student's context for its findings: fields, places and quotes.

#include "check/findings/student_report.h"

#include <algorithm>

#include "check/diagnostics/localize.h"
#include "check/reading/judged_text.h"
#include "check/text/quote.h"

namespace check::findings {

using diagnostics::Localized;

using reference::LineRead;
using reference::Position;

Fields FieldsOf(const reference::StudentRead& read) {
  return {{{Localized("surname"), read.Split.Surname, reference::SurnameMost, &read.Stored.Surname},
           {Localized("first name"), read.Split.FirstName, reference::FirstNameMost,
            &read.Stored.FirstName},
           {Localized("patronymic"), read.Split.Patronymic, reference::PatronymicMost,
            &read.Stored.Patronymic}}};
}

Position PlaceInName(const LineRead& name, std::size_t index) {
  const auto& dropped = name.DroppedReturns;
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

std::string QuoteName(const Reporting& r, std::size_t at, const std::string& bytes) {
  const LineRead& name = r.Read.Name;
  return text::Quote(bytes, reading::StandInsBetween(*r.Context.Text, PlaceInName(name, at).Offset,
                                                     PlaceInName(name, at + bytes.size()).Offset));
}

std::string QuoteAt(const Reporting& r, const Position& start, const std::string& bytes) {
  return text::Quote(
      bytes, reading::StandInsBetween(*r.Context.Text, start.Offset, start.Offset + bytes.size()));
}

}  // namespace check::findings
