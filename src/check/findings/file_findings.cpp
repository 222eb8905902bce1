// The findings that only the whole file tells: what the file is, and how it ends.

#include "check/findings/file_findings.h"

#include <string>

#include "check/diagnostics/localize.h"
#include "check/findings/verdict_messages.h"
#include "check/reading/mended_reading.h"
#include "check/text/quote.h"
#include "check/text/shell_words.h"

namespace check::findings {

using diagnostics::Error;
using diagnostics::FileError;
using diagnostics::Finding;
using diagnostics::Format;
using diagnostics::Localized;
using diagnostics::LocalizedPlural;
using diagnostics::MarkedText;
using diagnostics::Topic;
using diagnostics::Warning;
using text::CommandStyle;
using text::Encoding;

namespace {

using reference::Position;
using reference::StudentRead;

bool SameName(const std::string& a, const char* b, bool ignoreCase) {
  if (a.size() != std::char_traits<char>::length(b)) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (ignoreCase && x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The input.txt beside the file; inPlace when the file is that input.txt.
std::string InputTxtBeside(const std::string& name, const CommandStyle& style, bool& inPlace,
                           std::string& folder) {
  bool cmd = style.Kind == text::Shell::Cmd;
  std::size_t cut = name.find_last_of(cmd ? "/\\" : "/");
  folder = cut == std::string::npos ? "" : name.substr(0, cut + 1);
  inPlace = SameName(name.substr(folder.size()), "input.txt", cmd);
  return folder + "input.txt";
}

// A name that starts with a dash would read as an option: "--" ends the options.
std::string CommandOf(const CommandStyle& style, const char* option, const std::string& from,
                      const std::string& to) {
  if (from.starts_with("-")) return text::CommandLine(style, {option, "--", from, to});
  return text::CommandLine(style, {option, from, to});
}

}  // namespace

std::string ConvertCommand(const std::string& name, const CommandStyle& style, bool& inPlace) {
  std::string folder;
  std::string target = InputTxtBeside(name, style, inPlace, folder);
  return CommandOf(style, "--to-cp1251", name, inPlace ? name : target);
}

Finding TableFinding(const std::string& fileName, const CommandStyle& style) {
  bool inPlace = false;
  std::string folder;
  std::string target = InputTxtBeside(fileName, style, inPlace, folder);
  if (!inPlace) {
    return Error({}, Format(Localized("the file looks like a table saved as CSV, one student "
                                      "a row, while roster reads four lines a student: make "
                                      "input.txt from the table with: %s"),
                            {CommandOf(style, "--from-csv", fileName, target)}));
  }
  // The table cannot be made into the file that it is read from.
  return Error({}, Format(Localized("the file looks like a table saved as CSV, one student a "
                                    "row, while roster reads four lines a student: rename it "
                                    "to class.csv, or save the table once more under that "
                                    "name, and make input.txt from it with: %s"),
                          {CommandOf(style, "--from-csv", folder + "class.csv", target)}));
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

Finding NoTextFinding(workbook::FileKind kind, const CommandStyle& style) {
  using workbook::FileKind;
  std::string command = CommandOf(style, "--from-csv", "class.csv", "input.txt");
  switch (kind) {
    case FileKind::Xlsx: return FileError(Format(Localized(msg::Xlsx), {command}));
    case FileKind::Xls: return FileError(Format(Localized(msg::Xls), {command}));
    case FileKind::Xlsb: return FileError(Format(Localized(msg::Xlsb), {command}));
    case FileKind::Ods: return FileError(Format(Localized(msg::Ods), {command}));
    case FileKind::Docx: return FileError(Localized(msg::Docx));
    case FileKind::Odt: return FileError(Localized(msg::Odt));
    case FileKind::Pptx:
    case FileKind::OpenDocument:
    case FileKind::OldOffice: return FileError(Localized(msg::OfficeDocument));
    case FileKind::EncryptedOffice: return FileError(Localized(msg::EncryptedOffice));
    case FileKind::Pdf: return FileError(Localized(msg::Pdf));
    case FileKind::Zip:
    case FileKind::Text:
    case FileKind::Binary: break;
  }
  return FileError(Localized(msg::Zip));
}

namespace {

// A UTF-8 text read as Windows-1251 and saved again: what it is, and the command
// that converts it back, or why none can yet.
std::string DoubledText(const reading::TextKind& kind, const std::string& command) {
  const char* name = EncodingName(kind.Kind);
  std::string shown = text::QuoteUtf8(kind.Shown), typed = text::QuoteUtf8(kind.Typed);
  if (kind.Unconvertible == 0)
    return Format(Localized(msg::DoubledToConvert), {name, shown, typed, command});
  if (kind.Unconvertible == 1)
    return Format(Localized(msg::DoubledOneUnconvertible), {name, shown, typed});
  return Format(msg::DoubledUnconvertible(kind.Unconvertible),
                {name, shown, typed, kind.Unconvertible});
}

}  // namespace

Finding EncodingFinding(const reading::TextKind& kind, const std::string& fileName,
                        const std::string& command, bool inPlace) {
  const char* name = EncodingName(kind.Kind);
  Position where = kind.Kind == Encoding::Utf8 ? kind.FirstLetter : Position{};
  Finding finding;
  if (kind.Doubled) {
    finding = Error(where, DoubledText(kind, command), Topic::Encoding);
  } else if (kind.Unconvertible > 0) {
    finding = Error(
        where,
        Format(LocalizedPlural("the file is %1$s, not Windows-1251, but %2$d character in it "
                               "cannot be converted: replace it as said below, then check the "
                               "file again; what follows is what roster would make of the file "
                               "once converted",
                               "the file is %1$s, not Windows-1251, but %2$d characters in it "
                               "cannot be converted: replace them as said below, then check the "
                               "file again; what follows is what roster would make of the file "
                               "once converted",
                               kind.Unconvertible),
               {name, kind.Unconvertible}),
        Topic::Encoding);
  } else {
    finding = Error(
        where,
        kind.Kind == Encoding::Utf8
            ? Format(Localized("the file is UTF-8, not Windows-1251: roster would show each "
                               "letter beyond ASCII as two or three others; what follows is what "
                               "roster makes of the file once it is converted with: %s"),
                     {command})
            : Format(Localized("the file is %s, not Windows-1251: roster would read each "
                               "character as two bytes; what follows is what roster makes of "
                               "the file once it is converted with: %s"),
                     {name, command}),
        Topic::Encoding);
  }
  if (inPlace && kind.Unconvertible == 0)
    finding.Notes.push_back(diagnostics::Note(
        where, Format(Localized("the command replaces the %s original, %s, with the "
                                "converted text"),
                      {name, fileName})));
  return finding;
}

namespace {

const char* MissingNumbers(int first) {
  static const char* const Messages[] = {
      MarkedText("the file ends after the name line of student %d; roster reads its course, "
                 "group and grades as 0"),
      MarkedText("the file ends in the middle of student %d; roster reads its group and grades "
                 "as 0"),
      MarkedText("the file ends in the middle of student %d; roster reads its grades as 0"),
      MarkedText("the file ends in the middle of student %d; roster reads its grades 2 to 5 as 0"),
      MarkedText("the file ends in the middle of student %d; roster reads its grades 3 to 5 as 0"),
      MarkedText("the file ends in the middle of student %d; roster reads its grades 4 and 5 as "
                 "0"),
      MarkedText("the file ends in the middle of student %d; roster reads its grade 5 as 0")};
  return Messages[first];
}

}  // namespace

Finding EndFinding(const StudentRead& last, std::uint64_t index, const Position& end) {
  if (IsBlankTail(last)) {
    if (index == 1) {
      return Warning(last.Name.Start,
                     Localized("the file holds no student; roster prints one, with empty names "
                               "and zeros"),
                     Topic::FileEnd);
    }
    std::uint64_t lines = end.Line - last.Name.Start.Line + (end.Column > 1 ? 1 : 0);
    return Warning(last.Name.Start,
                   Format(LocalizedPlural("the file ends with %d blank line; roster reads it as "
                                          "one more student, with empty names and zeros; "
                                          "delete it",
                                          "the file ends with %d blank lines; roster reads them "
                                          "as one more student, with empty names and zeros; "
                                          "delete them",
                                          lines),
                          {lines}),
                   Topic::FileEnd);
  }
  int missing = FirstMissing(last);
  return Warning(last.Numbers[missing].Start, Format(Localized(MissingNumbers(missing)), {index}),
                 Topic::FileEnd);
}

Finding EndMarkFinding(const Position& mark, std::uint64_t behind) {
  return Warning(mark,
                 Format(LocalizedPlural("a byte 26 (Ctrl-Z) ends the file here: roster reads "
                                        "none of the %d character behind it; delete the byte "
                                        "26 if it belongs to the roster",
                                        "a byte 26 (Ctrl-Z) ends the file here: roster reads "
                                        "none of the %d characters behind it; delete the byte "
                                        "26 if they belong to the roster",
                                        behind),
                        {behind}),
                 Topic::EndMark);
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
