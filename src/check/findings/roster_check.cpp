// Reading a roster for roster-check: a first reading of the whole file tells what it
// is; the second judges the text that roster will read, student by student, going
// on past each malformed number (mended_reading.h). Each student's findings are put
// out once the reader has passed it, and what only the whole file tells (where it
// ends, a byte 26 before its end) at the end. Nothing but the current student and
// the findings waiting for their place is kept, and of a file that only its whole
// bytes tell (a zip, an old Office file), those bytes up to a bound. A file that
// roster would show garbled is read once more in between, as roster reads it, and a
// file that is no roster only so, for what roster does with it.

#include "check/findings/roster_check.h"

#include <string>

#include "check/convert/unconvertible.h"
#include "check/diagnostics/finding_queue.h"
#include "check/findings/file_findings.h"
#include "check/findings/messages.h"
#include "check/findings/student_findings.h"
#include "check/reading/judged_text.h"
#include "check/reading/mended_reading.h"
#include "check/workbook/sniff.h"
#include "reference/reference.h"
#include "support/io_messages.h"

namespace check::findings {

using diagnostics::Say;

namespace {

using reference::Position;
using reference::StudentRead;

// Which findings a reading gives: all of them, or, where the file as a whole is said
// to be misread, only a failed read, or none, where another reading gives them.
enum class Telling { All, ReadFailure, Nothing };

struct Checking {
  const CheckOptions& Options;
  diagnostics::FindingQueue Queue;
  Telling Tells = Telling::All;
  CheckResult Result{};
  reading::JudgedText Judged{};
  reference::Input In{};
  reading::MendedReading Reading{};
  StudentContext Context{};
};

void Take(Checking& c, diagnostics::Finding finding) {
  if (c.Tells == Telling::Nothing) return;
  if (c.Tells == Telling::ReadFailure && finding.About != diagnostics::Topic::ReadFailure) return;
  diagnostics::TakeIn(c.Queue, std::move(finding));
}

// roster stops at the first malformed number, at the test after it.
void NoteStop(Checking& c, std::uint64_t index) {
  const std::vector<reading::Mend>& mends = c.Reading.Mends;
  if (c.Result.Stops || mends.empty()) return;
  const reading::Mend& first = mends.front();
  c.Result.Stops = true;
  c.Result.FailedStudent = index;
  c.Result.FailedAt = first.At.Offset;
  c.Result.FailedLine = first.Token.Start.Line;
  c.Result.FailedNumber = first.Number;
  c.Result.StopMessage = IoMessage(IoCodeBadNumber);
}

// roster stops at the test after a read that fails, where the reader stands.
void ReportReadFailure(Checking& c, std::uint64_t index, int error) {
  std::string message = RosterMessage(error);
  if (!c.Result.Stops) {
    c.Result.Stops = true;
    c.Result.FailedStudent = index;
    c.Result.FailedLine = c.In.Where.Line;
    c.Result.FailedNumber = -1;
    c.Result.StopMessage = message;
  }
  Take(c, diagnostics::Error(c.In.Where, Say(msg::ReadFailed, diagnostics::Quoted{message}),
                             diagnostics::Topic::ReadFailure));
}

// The second reading, student by student; false when a read failed.
bool ReadStudents(Checking& c, const int* readError) {
  std::uint64_t index = 0;
  bool atEnd = false;
  while (!atEnd) {
    atEnd = reading::ReadMended(c.Reading);
    const StudentRead& read = c.Reading.Read;
    c.Context.Index = ++index;
    bool stopsHere = !c.Result.Stops && !c.Reading.Mends.empty();
    NoteStop(c, index);
    if (readError != nullptr && *readError != 0) {
      // The failed read cut the student short: of its findings only the malformed
      // number that roster stops at before it holds.
      if (stopsHere)
        ReportMalformed(read, c.Reading.Mends.front(), c.Context,
                        [&](diagnostics::Finding f) { Take(c, std::move(f)); });
      ReportReadFailure(c, index, *readError);
      return false;
    }
    // Only the last student can lack a number: the end of the file took it.
    bool cutShort = atEnd && FirstMissing(read) < reference::NumberCount;
    bool tells = c.Tells == Telling::All;
    if (tells && !(cutShort && IsBlankTail(read) && c.Reading.Mends.empty()))
      ReportStudent(read, c.Reading.Mends, c.Context,
                    [&](diagnostics::Finding f) { Take(c, std::move(f)); });
    if (tells && cutShort) Take(c, EndFinding(read, index, c.In.Where));
    if (!atEnd) {
      diagnostics::PutOutBefore(c.Queue, c.Reading.NextStart);
      reading::ForgetBefore(c.Judged, c.Reading.NextStart);
    }
  }
  if (!c.Result.Stops) c.Result.Students = index;
  if (reference::AtEndOfFileMark(c.In)) {
    Position mark = c.In.Where;
    if (std::uint64_t behind = reference::TakeTheRest(c.In) - 1; behind > 0)
      Take(c, EndMarkFinding(mark, behind));
  }
  return true;
}

// The second reading gives the bytes that the first one got, and then the failed
// read that ended the first one, if one did: both readings see the same file.
struct SecondReading {
  reference::ByteSource Raw;
  std::uint64_t Left = 0;
  int FirstError = 0;
  int Error = 0;
};

std::size_t ReadSecond(void* context, char* buffer, std::size_t size) {
  auto& second = *static_cast<SecondReading*>(context);
  std::size_t got = 0;
  if (second.Left > 0)
    got = second.Raw.Read(second.Raw.Context, buffer, std::min<std::uint64_t>(size, second.Left));
  second.Left -= got;
  if (got == 0) second.Error = second.FirstError;
  return got;
}

// What the first reading tells: the text's kind by its characters, and what the file
// is by its content (workbook/sniff.h), for which its first bytes are kept, or, of a
// file that starts as a zip or an old Office file does, all of them up to WholeMost.
struct FirstReading {
  reading::EncodingScan Scan{};
  std::string Head{};
  std::uint64_t Bytes = 0;
};

constexpr std::size_t HeadMost = std::size_t{64} << 10;
constexpr std::size_t WholeMost = std::size_t{64} << 20;

void Take(FirstReading& first, const char* bytes, std::size_t count) {
  reading::ScanText(first.Scan, bytes, count);
  first.Bytes += count;
  std::size_t most =
      first.Head.size() < HeadMost || !workbook::NeedsWholeFile(first.Head) ? HeadMost : WholeMost;
  if (first.Head.size() < most) first.Head.append(bytes, std::min(count, most - first.Head.size()));
}

// Back to the first byte for another reading; when the file cannot be read again, the
// finding that says so, and a result that tells nothing of roster.
bool Restarted(const CheckSource& source, const diagnostics::FindingSink& report,
               CheckResult& result) {
  int error = source.Restart(source.RestartContext);
  if (error == 0) return true;
  report(diagnostics::FileError(source.Refusal != nullptr
                                    ? source.Refusal(error)
                                    : Say(msg::NoSecondReading, RosterMessage(error))));
  result.Stops = result.Unjudged = true;
  result.Errors = 1;
  return false;
}

// Reads the text that c judges from the reading given, with the findings that c tells.
CheckResult Judge(Checking& c, SecondReading& reading) {
  c.Judged.Raw = {ReadSecond, &reading};
  c.In.Source = reading::JudgedSource(c.Judged);
  c.Reading.In = &c.In;
  c.Context.Text = &c.Judged;
  // What the file is comes first, wherever it stands.
  diagnostics::PutOutBefore(c.Queue, UINT64_MAX);
  if (ReadStudents(c, &reading.Error)) reference::TakeTheRest(c.In);  // for what stands behind
  diagnostics::PutOutAll(c.Queue);
  c.Result.Errors = c.Queue.Errors;
  c.Result.Warnings = c.Queue.Warnings;
  return c.Result;
}

}  // namespace

CheckSource SourceOfString(reference::StringSource& bytes) {
  return {.Bytes = reference::SourceOf(bytes),
          .Restart =
              [](void* context) {
                static_cast<reference::StringSource*>(context)->Next = 0;
                return 0;
              },
          .RestartContext = &bytes};
}

std::string RosterMessage(int code) {
  char fallback[IoMessageRoom];
  return IoMessageText(code, fallback);
}

CheckResult CheckRoster(const CheckSource& source, const CheckOptions& options,
                        const diagnostics::FindingSink& report) {
  CheckResult result;
  FirstReading first;
  std::string block(reference::PieceSize, '\0');
  while (std::size_t got = source.Bytes.Read(source.Bytes.Context, block.data(), block.size()))
    Take(first, block.data(), got);
  int firstError = source.Error != nullptr ? *source.Error : 0;
  reading::TextKind kind = reading::EndScan(first.Scan);
  workbook::FileKind fileKind = workbook::Sniff(first.Head);
  first.Head.clear();
  if (!Restarted(source, report, result)) return result;
  SecondReading second{.Raw = source.Bytes, .Left = first.Bytes, .FirstError = firstError};
  // Bytes that are no text but of no kind known are read as roster reads them.
  bool known = fileKind != workbook::FileKind::Text && fileKind != workbook::FileKind::Binary;
  if (known || kind.Table) {
    Checking c{.Options = options, .Queue = {.Out = report, .ShowAll = options.ShowAll}};
    Take(c, known ? NoTextFinding(fileKind, options) : TableFinding(options));
    c.Tells = Telling::ReadFailure;
    c.Result.Misread = Misreading::NoRoster;
    return Judge(c, second);
  }
  if (kind.Kind == text::Encoding::Cp1251) {
    Checking c{.Options = options, .Queue = {.Out = report, .ShowAll = options.ShowAll}};
    c.Judged.Kind = kind;
    // A file read as it is whose byte-order mark the converter would take away.
    c.Context.Convertible = !options.Made && kind.Utf8Mark && kind.ValidUtf8;
    c.Context.Conversion = ConvertSuggestion(options);
    return Judge(c, second);
  }
  // roster would show the file garbled: what it does with the file as it is, then the
  // findings on the text that converting it gives.
  Checking asIs{.Options = options, .Queue = {.Out = report}, .Tells = Telling::Nothing};
  RosterVerdict verdict = Judge(asIs, second);
  if (!Restarted(source, report, result)) return result;
  SecondReading third{.Raw = source.Bytes, .Left = first.Bytes, .FirstError = firstError};
  Checking c{.Options = options, .Queue = {.Out = report, .ShowAll = options.ShowAll}};
  c.Judged.Kind = kind;
  c.Judged.Met = [&](const reading::StandIn& standIn) {
    Take(c, diagnostics::Warning(standIn.Where, convert::UnconvertibleText(standIn.What),
                                 diagnostics::Topic::CannotConvert));
  };
  c.Context.Conversion = ConvertSuggestion(options);
  Take(c, EncodingFinding(kind, options));
  c.Result.Misread = kind.Kind == text::Encoding::Utf8 ? Misreading::Letters : Misreading::Text;
  c.Result.AsIs = verdict;
  return Judge(c, third);
}

bool RosterReadsIt(const CheckResult& result) {
  return !result.Stops && result.Misread == Misreading::None;
}

}  // namespace check::findings
