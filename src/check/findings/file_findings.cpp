// The findings that only the whole file tells: what the file is, and how it ends.

#include "check/findings/file_findings.h"

#include <string>

#include "check/findings/messages.h"
#include "check/reading/mended_reading.h"

namespace check::findings {

using diagnostics::Action;
using diagnostics::Finding;
using diagnostics::Say;
using diagnostics::Suggestion;
using diagnostics::Topic;
using diagnostics::Warning;
using text::Encoding;

namespace {

using reference::Position;
using reference::StudentRead;

}  // namespace

Suggestion ConvertSuggestion(const CheckOptions& options) {
  return {Action::ConvertToCp1251, options.FileName,
          options.FileIsInputTxt ? options.FileName : options.Folder + "input.txt"};
}

namespace {

// A command suggested for a pipe or a device reads it anew, which only a pipe fed once
// more can give it.
Finding ReadingAnew(Finding finding, const CheckOptions& options) {
  if (options.ReadOnce)
    finding.Notes.push_back(diagnostics::Note(finding.Where, Say(msg::ReadAnew)));
  return finding;
}

}  // namespace

Finding TableFinding(const CheckOptions& options) {
  if (options.Made) return Warning({}, Say(msg::TableMade));
  std::string target = options.Folder + "input.txt";
  if (!options.FileIsInputTxt)
    return ReadingAnew(Warning({}, Say(msg::TableToConvert, Suggestion{Action::MakeRosterFromTable,
                                                                       options.FileName, target})),
                       options);
  // The table cannot be made into the file that it is read from.
  return Warning({}, Say(msg::TableToRename, Suggestion{Action::MakeRosterFromTable,
                                                        options.Folder + "class.csv", target}));
}

namespace {

const char* EncodingName(Encoding kind) {
  switch (kind) {
    case Encoding::Utf8: return "UTF-8";
    case Encoding::Utf16Le: return "UTF-16 LE";
    case Encoding::Utf16Be: return "UTF-16 BE";
    case Encoding::Cp1251: break;
  }
  return "Windows-1251";
}

}  // namespace

Finding EncodingFinding(const reading::TextKind& kind, const CheckOptions& options) {
  const char* name = EncodingName(kind.Kind);
  Position where = kind.Kind == Encoding::Utf8 ? kind.FirstLetter : Position{};
  if (kind.Unconvertible == 1)
    return Warning(where, Say(msg::OneUnconvertible, name), Topic::Encoding);
  if (kind.Unconvertible > 1)
    return Warning(where, Say(msg::Unconvertible, name, kind.Unconvertible), Topic::Encoding);
  Suggestion command = ConvertSuggestion(options);
  Finding finding = Warning(
      where, kind.Kind == Encoding::Utf8 ? Say(msg::Utf8, command) : Say(msg::Utf16, name, command),
      Topic::Encoding);
  if (options.FileIsInputTxt)
    finding.Notes.push_back(
        diagnostics::Note(where, Say(msg::ReplacesOriginal, name, options.FileName)));
  return ReadingAnew(std::move(finding), options);
}

namespace {

const diagnostics::Pattern<diagnostics::kinds::Number>& MissingNumbers(int first) {
  static const diagnostics::Pattern<diagnostics::kinds::Number>* const Messages[] = {
      &msg::EndsAfterNameLine, &msg::EndsBeforeGroup,  &msg::EndsBeforeGrades,
      &msg::EndsBeforeGrade2,  &msg::EndsBeforeGrade3, &msg::EndsBeforeGrade4,
      &msg::EndsBeforeGrade5};
  return *Messages[first];
}

}  // namespace

Finding EndFinding(const StudentRead& last, std::uint64_t index, const Position& end) {
  if (IsBlankTail(last)) {
    if (index == 1) return Warning(last.Name.Start, Say(msg::NoStudent), Topic::FileEnd);
    std::uint64_t lines = end.Line - last.Name.Start.Line + (end.Column > 1 ? 1 : 0);
    return Warning(last.Name.Start,
                   lines == 1 ? Say(msg::OneBlankLineAtEnd) : Say(msg::BlankLinesAtEnd, lines),
                   Topic::FileEnd);
  }
  int missing = FirstMissing(last);
  return Warning(last.Numbers[missing].Start, Say(MissingNumbers(missing), index), Topic::FileEnd);
}

Finding EndMarkFinding(const Position& mark, std::uint64_t behind) {
  return Warning(mark, Say(msg::EndMark, behind), Topic::EndMark);
}

int FirstMissing(const StudentRead& read) {
  for (int i = 0; i < read.NumbersRead; ++i)
    if (read.Numbers[i].Missing) return i;
  return reference::NumberCount;
}

bool IsBlankTail(const StudentRead& read) {
  return FirstMissing(read) == reference::CourseNumber && reading::IsBlankLine(read.Name.Text);
}

}  // namespace check::findings
