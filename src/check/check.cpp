// Reading a roster for roster-check: the plain reader takes the file student by
// student, each student's read is reported as it comes, and what only the whole
// file tells (where it ends, a byte 26 before its end, whether it is UTF-8) at the
// end. Nothing but the current student is kept.

#include "check/check.h"

#include <cctype>
#include <string>

#include "check/quote.h"
#include "check/student_findings.h"
#include "check/utf8_scan.h"
#include "reference/reference.h"
#include "support/io_messages.h"

namespace {

using reference::Position;
using reference::StudentRead;

// The reader's source, with every byte passing the UTF-8 scan on its way.
struct ScannedSource {
  reference::ByteSource Inner;
  Utf8Scan Scan;
};

std::size_t ReadScanned(void* context, char* buffer, std::size_t size) {
  auto& source = *static_cast<ScannedSource*>(context);
  std::size_t got = source.Inner.Read(source.Inner.Context, buffer, size);
  ScanUtf8(source.Scan, buffer, got);
  return got;
}

Finding Warning(const Position& where, std::string text) {
  return {Severity::Warning, true, where, std::move(text)};
}

// The first of the student's numbers that the end of the file took; NumberCount when
// none. A number read at the end means that nothing of the file is left.
int FirstMissing(const StudentRead& read) {
  for (int i = 0; i < read.NumbersRead; ++i)
    if (read.Numbers[i].Missing) return i;
  return reference::NumberCount;
}

bool OnlySpaces(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

// The student of blank lines at the end, which roster reads as one more record:
// its name line holds nothing but spaces, and no number comes after it.
bool IsBlankTail(const StudentRead& read) {
  return FirstMissing(read) == reference::CourseNumber && OnlySpaces(read.Name.Text);
}

const char* MissingNumbers(int first) {
  static const char* const Names[] = {
      "course, group and grades", "group and grades", "grades", "grades 2 to 5", "grades 3 to 5",
      "grades 4 and 5",           "grade 5"};
  return Names[first];
}

// The last student, whom the end of the file cut short.
void ReportEnd(const StudentRead& last, std::uint64_t index, const Position& end,
               const FindingSink& report) {
  int missing = FirstMissing(last);
  if (IsBlankTail(last)) {
    if (index == 1) {
      report(Warning(last.Name.Start,
                     "the file holds no student; roster prints one, with empty names and zeros"));
      return;
    }
    std::uint64_t lines = end.Line - last.Name.Start.Line + (end.Column > 1 ? 1 : 0);
    report(Warning(last.Name.Start, "the file ends with " + Counted(lines, "blank line") +
                                        "; roster reads them as one more student, with empty "
                                        "names and zeros"));
    return;
  }
  std::string student = "student " + std::to_string(index);
  report(Warning(last.Numbers[missing].Start,
                 missing == reference::CourseNumber
                     ? "the file ends after the name line of " + student +
                           "; roster reads its course, group and grades as 0"
                     : "the file ends in the middle of " + student + "; roster reads its " +
                           MissingNumbers(missing) + " as 0"));
}

// A name as the command line that the advice shows takes it.
std::string ForCommandLine(const std::string& name) {
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) ||
          std::string("._-/\\:").find(c) != std::string::npos))
      return "\"" + name + "\"";
  return name;
}

void ReportUtf8(const Utf8Scan& scan, const std::string& fileName, const FindingSink& report) {
  std::string name = ForCommandLine(fileName);
  report(Warning(scan.FirstBeyondAscii,
                 "the file looks like UTF-8, not Windows-1251: roster would print each letter "
                 "beyond ASCII as two or three others; convert it with: roster-check "
                 "--to-cp1251 " +
                     name + " " + name));
}

void ReportLacking(const Utf8Scan& scan, const FindingSink& report) {
  if (scan.Lacking == 0) return;
  std::string more = scan.Lacking > 1
                         ? " (and " + std::to_string(scan.Lacking - 1) + " more such characters)"
                         : "";
  report(Warning(scan.FirstLacking,
                 "\"" + Utf8Of(scan.FirstLackingCharacter) + "\" (" +
                     CodePointName(scan.FirstLackingCharacter) +
                     ") has no Windows-1251 code: replace it before converting the file" + more));
}

}  // namespace

std::string RosterMessage(int code) {
  char fallback[IoMessageRoom];
  return IoMessageText(code, fallback);
}

CheckResult CheckRoster(reference::ByteSource source, const int* readError,
                        const std::string& fileName, const FindingSink& report) {
  CheckResult result;
  FindingSink counted = [&](const Finding& finding) {
    ++(finding.Kind == Severity::Error ? result.Errors : result.Warnings);
    report(finding);
  };
  ScannedSource scanned{source, {}};
  reference::Input in{.Source = {ReadScanned, &scanned}};
  std::uint64_t index = 0;
  bool readFailed = false;
  // Whether the file is UTF-8 is told from the bytes read before the first student's
  // findings (a whole piece of the file), so that its finding comes first and the
  // byte findings that it explains do not; failing that, from the whole file.
  bool utf8 = false;
  StudentRead last;  // the student that the end of the file cut short, if any
  bool cutShort = false;
  reference::RosterRead roster = reference::ReadRoster(in, [&](const StudentRead& read) {
    if (++index == 1 && SeemsUtf8(scanned.Scan)) {
      utf8 = true;
      ReportUtf8(scanned.Scan, fileName, counted);
    }
    if (readFailed) return;
    if (readError != nullptr && *readError != 0) {
      readFailed = true;
      counted({Severity::Error, true, read.Name.Start,
               "reading the file failed here; roster stops with \"" + RosterMessage(*readError) +
                   "\""});
      return;
    }
    if (!IsBlankTail(read)) ReportStudent(read, index, utf8, counted);
    if (!in.BadNumber && FirstMissing(read) < reference::NumberCount) {
      last = read;
      cutShort = true;
    }
  });
  if (readFailed) {
    result.Stops = true;
  } else if (roster.BadNumber) {
    result.Stops = true;
    result.FailedStudent = roster.Students;
    result.FailedAt = roster.Stopped.Offset;
  } else {
    result.Students = roster.Students;
    if (reference::AtEndOfFileMark(in)) {
      Position mark = in.Where;
      std::uint64_t behind = reference::TakeTheRest(in) - 1;
      if (behind > 0)
        counted(Warning(mark, "a byte 26 (Ctrl-Z) ends the file here; roster reads none of the " +
                                  Counted(behind, "byte") + " behind it"));
    }
    if (cutShort) ReportEnd(last, index, roster.Stopped, counted);
  }
  reference::TakeTheRest(in);  // so that the scan sees the whole file
  if (!utf8 && LooksLikeUtf8(scanned.Scan)) {
    utf8 = true;
    ReportUtf8(scanned.Scan, fileName, counted);
  }
  if (utf8 && LooksLikeUtf8(scanned.Scan)) ReportLacking(scanned.Scan, counted);
  return result;
}
