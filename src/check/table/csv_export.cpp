// From input.txt to a table: roster-check reads the file first, and a file that it
// finds an error in is refused; otherwise the plain reader reads the text that
// roster-check judged once more and each student becomes a row. The table is then
// imported again in memory, and what does not come back is said, among roster-check's
// findings in the order of the lines.

#include "check/table/csv_export.h"

#include <vector>

#include "check/diagnostics/finding_queue.h"
#include "check/diagnostics/words.h"
#include "check/findings/roster_check.h"
#include "check/reading/judged_text.h"
#include "check/table/columns.h"
#include "check/table/csv_cell.h"
#include "check/table/csv_format.h"
#include "check/table/messages.h"
#include "check/table/table_import.h"
#include "check/text/cp1251.h"
#include "check/text/quote.h"
#include "reference/reference.h"

namespace check::table {

using diagnostics::Say;

namespace {

constexpr char Separator = ';';

void AppendRow(std::string& table, const std::string (&cells)[NamesLayoutWidth],
               const std::string& end) {
  for (std::size_t i = 0; i < NamesLayoutWidth; ++i) {
    if (i > 0) table += Separator;
    AppendCell(table, cells[i], Separator);
  }
  table += end;
}

// The student's row, unless all of its cells are empty (the blank lines at the end
// of a file, which roster reads as one more student): each name as it stands in the
// name line where roster cuts it, before the cut, and each number's token.
bool AppendStudent(std::string& table, const reference::StudentRead& read, const std::string& end) {
  const reference::NamePart parts[] = {read.Split.Surname, read.Split.FirstName,
                                       read.Split.Patronymic};
  std::string cells[NamesLayoutWidth];
  bool empty = true;
  for (std::size_t i = 0; i < 3; ++i) {
    cells[i] =
        text::Cp1251AsUtf8(std::string_view(read.Name.Text).substr(parts[i].At, parts[i].Length));
    empty = empty && cells[i].empty();
  }
  for (int i = 0; i < reference::NumberCount; ++i) {
    const reference::NumberRead& number = read.Numbers[static_cast<std::size_t>(i)];
    if (i < read.NumbersRead && !number.Missing) cells[3 + i] = text::Cp1251AsUtf8(number.Token);
    empty = empty && cells[3 + i].empty();
  }
  if (!empty) AppendRow(table, cells, end);
  return !empty;
}

// Where each line of a text starts, and its line end.
struct Line {
  std::string_view Text, End;
  reference::Position Start;
};

std::vector<Line> LinesOf(std::string_view text) {
  std::vector<Line> lines;
  reference::Position at;
  while (!text.empty()) {
    std::size_t feed = text.find('\n');
    std::size_t length = feed == std::string_view::npos ? text.size() : feed + 1;
    std::string_view whole = text.substr(0, length), body = whole;
    if (body.ends_with('\n')) body.remove_suffix(1);
    if (body.ends_with('\r')) body.remove_suffix(1);
    lines.push_back({body, whole.substr(body.size()), at});
    ++at.Line;
    at.Offset += length;
    text.remove_prefix(length);
  }
  return lines;
}

// The first line where the text made again from the table differs from the one
// that roster-check judged, said as a warning.
void SayFirstDifference(std::string_view judged, std::string_view back,
                        diagnostics::FindingQueue& said) {
  std::vector<Line> was = LinesOf(judged), made = LinesOf(back);
  for (std::size_t i = 0; i < was.size(); ++i) {
    if (i >= made.size()) {
      TakeIn(said, diagnostics::Warning(was[i].Start, Say(msg::RestNotKept)));
      return;
    }
    if (was[i].Text != made[i].Text) {
      TakeIn(said, diagnostics::Warning(
                       was[i].Start,
                       Say(msg::LineNotKept, diagnostics::Quoted{text::Shown(made[i].Text)})));
      return;
    }
    if (was[i].End != made[i].End) {
      TakeIn(said, diagnostics::Warning(was[i].Start, made[i].End == "\r\n"
                                                          ? Say(msg::LineEndNotKeptCrLf)
                                                          : Say(msg::LineEndNotKeptLf)));
      return;
    }
  }
}

// The table imported again, in memory, beside the text it was made of: what
// --from-table would refuse, each of its problems said at the student's name line;
// or else the first line that would come back otherwise.
void SayWhatDoesNotComeBack(const std::string& judged, const std::string& table,
                            const std::vector<reference::Position>& students,
                            const findings::CheckOptions& options,
                            diagnostics::FindingQueue& said) {
  std::string back;
  std::vector<diagnostics::Finding> refused;
  findings::CheckOptions every = options;
  every.ShowAll = true;
  ImportResult imported = ImportTable(table, every, back, [&](const diagnostics::Finding& f) {
    if (f.Kind == diagnostics::Severity::Error) refused.push_back(f);
  });
  if (imported.Errors == 0) {
    if (back != judged) SayFirstDifference(judged, back, said);
    return;
  }
  for (const diagnostics::Finding& problem : refused) {
    // The table's line 1 is its header; line r holds student r - 1. A problem of the
    // whole table is said of the whole file.
    std::uint64_t row = problem.Placed ? problem.Where.Line : 0;
    bool student = row >= 2 && row - 2 < students.size();
    diagnostics::Finding warning =
        diagnostics::Warning(student ? students[row - 2] : reference::Position{},
                             student ? Say(msg::RowWillBeRefused, problem.Text)
                                     : Say(msg::TableWillBeRefused, problem.Text),
                             problem.About);
    warning.Placed = student;
    TakeIn(said, std::move(warning));
  }
}

// The lines of each list, one finding without a line going with the one before it.
std::vector<std::uint64_t> LinesOf(const std::vector<diagnostics::Finding>& findings) {
  std::vector<std::uint64_t> lines;
  std::uint64_t last = 0;
  for (const diagnostics::Finding& finding : findings) {
    if (finding.Placed) last = finding.Where.Line;
    lines.push_back(last);
  }
  return lines;
}

// The check's findings and what does not come back, each in the order of the file,
// put out as one list in that order: of one line, the check's first.
void PutOutByLine(const std::vector<diagnostics::Finding>& checked,
                  const std::vector<diagnostics::Finding>& back,
                  const diagnostics::FindingSink& report) {
  std::vector<std::uint64_t> at = LinesOf(checked), backAt = LinesOf(back);
  std::size_t i = 0, j = 0;
  while (i < checked.size() || j < back.size()) {
    if (j == back.size() || (i < checked.size() && at[i] <= backAt[j]))
      report(checked[i++]);
    else
      report(back[j++]);
  }
}

}  // namespace

ExportResult ExportRoster(std::string_view roster, const findings::CheckOptions& options,
                          std::string& table, const diagnostics::FindingSink& report) {
  ExportResult result;
  std::string bytes(roster);
  reference::StringSource source{&bytes};
  findings::CheckOptions converted = options;
  converted.Converted = true;  // the table holds the text as it reads converted
  std::vector<diagnostics::Finding> found, back;
  auto keep = [](std::vector<diagnostics::Finding>& list) {
    return [&list](const diagnostics::Finding& finding) { list.push_back(finding); };
  };
  findings::CheckResult checked =
      CheckRoster(findings::SourceOfString(source), converted, keep(found));
  result.Errors = checked.Errors;
  result.Warnings = checked.Warnings;
  if (checked.Stops || checked.Errors > 0) {
    for (const diagnostics::Finding& finding : found) report(finding);
    result.Refused = true;
    return result;
  }
  std::string judged = reading::JudgedBytes(bytes);
  std::string end = LineEndOf(judged);
  table.assign(Utf8ByteOrderMark);
  std::string headings[NamesLayoutWidth];
  // The table's own text, in the user's language as a spreadsheet shows it.
  Layout names = LayoutWithoutHeader(false, false);
  for (std::size_t i = 0; i < NamesLayoutWidth; ++i)
    headings[i] = diagnostics::Words(HeadingOf(names, i), nullptr);
  AppendRow(table, headings, end);
  reference::StringSource again{&judged};
  reference::Input in{.Source = reference::SourceOf(again)};
  std::vector<reference::Position> students;
  reference::ReadRoster(in, [&](const reference::StudentRead& read) {
    if (!AppendStudent(table, read, end)) return;
    ++result.Students;
    students.push_back(read.Name.Start);
  });
  diagnostics::FindingQueue said{.Out = keep(back), .ShowAll = options.ShowAll};
  if (judged != bytes) TakeIn(said, diagnostics::FileNote(Say(msg::ComesBackInCp1251)));
  SayWhatDoesNotComeBack(judged, table, students, options, said);
  diagnostics::PutOutAll(said);
  PutOutByLine(found, back, report);
  result.Warnings += said.Warnings;
  return result;
}

}  // namespace check::table
