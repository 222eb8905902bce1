// The findings that only the whole file tells: what the file is, and how it ends.

#include "check/findings/file_findings.h"

#include <string>

#include "check/findings/messages.h"
#include "check/reading/mended_reading.h"
#include "check/text/quote.h"

namespace check::findings {

using diagnostics::Action;
using diagnostics::Error;
using diagnostics::FileError;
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

// A table given where a roster is expected is an error: roster would read its rows as
// nothing that was meant.
Finding TableFinding(const CheckOptions& options) {
  if (options.Made) return Error({}, Say(msg::TableMade));
  std::string target = options.Folder + "input.txt";
  if (!options.FileIsInputTxt)
    return ReadingAnew(Error({}, Say(msg::TableToConvert, Suggestion{Action::MakeRosterFromTable,
                                                                     options.FileName, target})),
                       options);
  // The table cannot be made into the file that it is read from.
  return Error({}, Say(msg::TableToRename, Suggestion{Action::MakeRosterFromTable,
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

namespace {

// A workbook that the table import reads is made into input.txt as it is; one that is
// input.txt itself is renamed first (to renamed), so that what is made does not replace it.
Finding WorkbookFinding(const diagnostics::Pattern<diagnostics::kinds::Command>& made,
                        const diagnostics::Pattern<diagnostics::kinds::Command>& toRename,
                        const char* renamed, const CheckOptions& options) {
  std::string target = options.Folder + "input.txt";
  if (options.FileIsInputTxt)
    return FileError(
        Say(toRename, Suggestion{Action::MakeRosterFromTable, options.Folder + renamed, target}));
  return ReadingAnew(
      FileError(Say(made, Suggestion{Action::MakeRosterFromTable, options.FileName, target})),
      options);
}

}  // namespace

// An old or binary workbook is made into input.txt once it is saved as CSV beside it.
Finding NoTextFinding(workbook::FileKind kind, const CheckOptions& options) {
  using workbook::FileKind;
  Suggestion command{Action::MakeRosterFromTable, options.Folder + "class.csv",
                     options.Folder + "input.txt"};
  switch (kind) {
    case FileKind::Xlsx:
      return WorkbookFinding(msg::Xlsx, msg::XlsxToRename, "class.xlsx", options);
    case FileKind::Xls: return FileError(Say(msg::Xls, command));
    case FileKind::Xlsb: return FileError(Say(msg::Xlsb, command));
    case FileKind::Ods: return WorkbookFinding(msg::Ods, msg::OdsToRename, "class.ods", options);
    case FileKind::Docx: return FileError(Say(msg::Docx));
    case FileKind::Odt: return FileError(Say(msg::Odt));
    case FileKind::Pptx:
    case FileKind::OpenDocument:
    case FileKind::OldOffice: return FileError(Say(msg::OfficeDocument));
    case FileKind::EncryptedOffice: return FileError(Say(msg::EncryptedOffice));
    case FileKind::Pdf: return FileError(Say(msg::Pdf));
    case FileKind::Zip:
    case FileKind::Text:
    case FileKind::Binary: break;
  }
  return FileError(Say(msg::Zip));
}

namespace {

// A UTF-8 text read as Windows-1251 and saved again: what it is, with the first word
// that it changed, and the command that converts it back, or why none can yet.
diagnostics::Message DoubledText(const reading::TextKind& kind, const Suggestion& command) {
  const char* name = EncodingName(kind.Kind);
  diagnostics::Quoted shown{text::ShownUtf8(kind.Shown)}, typed{text::ShownUtf8(kind.Typed)};
  if (kind.Unconvertible == 0) return Say(msg::DoubledToConvert, name, shown, typed, command);
  if (kind.Unconvertible == 1) return Say(msg::DoubledOneUnconvertible, name, shown, typed);
  return Say(msg::DoubledUnconvertible, name, shown, typed, kind.Unconvertible);
}

}  // namespace

// A file that roster would show garbled is an error.
Finding EncodingFinding(const reading::TextKind& kind, const CheckOptions& options) {
  const char* name = EncodingName(kind.Kind);
  Position where = kind.Kind == Encoding::Utf8 ? kind.FirstLetter : Position{};
  Suggestion command = ConvertSuggestion(options);
  if (kind.Doubled && kind.Unconvertible > 0)
    return Error(where, DoubledText(kind, command), Topic::Encoding);
  if (kind.Unconvertible == 1)
    return Error(where, Say(msg::OneUnconvertible, name), Topic::Encoding);
  if (kind.Unconvertible > 1)
    return Error(where, Say(msg::Unconvertible, name, kind.Unconvertible), Topic::Encoding);
  Finding finding = Error(where,
                          kind.Doubled                  ? DoubledText(kind, command)
                          : kind.Kind == Encoding::Utf8 ? Say(msg::Utf8, command)
                                                        : Say(msg::Utf16, name, command),
                          Topic::Encoding);
  if (options.Converted) finding.Kind = diagnostics::Severity::Warning;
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
