// Reading a roster for roster-check: a first reading of the whole file tells what it
// is; the second judges the text that roster will read, student by student, going
// on past each malformed number (mended_reading.h). Each student's findings are put
// out once the reader has passed it, and what only the whole file tells (where it
// ends, a byte 26 before its end) at the end. Nothing but the current student and
// the findings waiting for their place is kept.

#include "check/findings/roster_check.h"

#include <string>

#include "check/convert/unconvertible.h"
#include "check/diagnostics/finding_queue.h"
#include "check/findings/file_findings.h"
#include "check/findings/messages.h"
#include "check/findings/student_findings.h"
#include "check/reading/judged_text.h"
#include "check/reading/mended_reading.h"
#include "reference/reference.h"
#include "support/io_messages.h"

namespace check::findings {

using diagnostics::Say;

namespace {

using reference::Position;
using reference::StudentRead;

struct Checking {
  const CheckOptions& Options;
  diagnostics::FindingQueue Queue;
  CheckResult Result{};
  reading::JudgedText Judged{};
  reference::Input In{};
  reading::MendedReading Reading{};
  StudentContext Context{};
};

void Take(Checking& c, diagnostics::Finding finding) {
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
    if (!(cutShort && IsBlankTail(read) && c.Reading.Mends.empty()))
      ReportStudent(read, c.Reading.Mends, c.Context,
                    [&](diagnostics::Finding f) { Take(c, std::move(f)); });
    if (cutShort) Take(c, EndFinding(read, index, c.In.Where));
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
  Checking c{.Options = options, .Queue = {.Out = report, .ShowAll = options.ShowAll}};
  reading::EncodingScan scan;
  SecondReading second{.Raw = source.Bytes};
  std::string block(reference::PieceSize, '\0');
  while (std::size_t got = source.Bytes.Read(source.Bytes.Context, block.data(), block.size())) {
    reading::ScanText(scan, block.data(), got);
    second.Left += got;
  }
  second.FirstError = source.Error != nullptr ? *source.Error : 0;
  if (int error = source.Restart(source.RestartContext); error != 0) {
    report(diagnostics::FileError(source.Refusal != nullptr
                                      ? source.Refusal(error)
                                      : Say(msg::NoSecondReading, RosterMessage(error))));
    c.Result.Stops = c.Result.Unjudged = true;
    c.Result.Errors = 1;
    return c.Result;
  }
  c.Judged.Raw = {ReadSecond, &second};
  c.Judged.Kind = reading::EndScan(scan);
  c.Judged.Met = [&](const reading::StandIn& standIn) {
    Take(c, diagnostics::Warning(standIn.Where, convert::UnconvertibleText(standIn.What),
                                 diagnostics::Topic::CannotConvert));
  };
  c.In.Source = reading::JudgedSource(c.Judged);
  c.Reading.In = &c.In;
  const reading::TextKind& kind = c.Judged.Kind;
  c.Context.Text = &c.Judged;
  // A file read as it is whose byte-order mark the converter would take away.
  c.Context.Convertible = !options.Made && kind.Kind == text::Encoding::Cp1251 && !kind.Table &&
                          kind.Utf8Mark && kind.ValidUtf8;
  c.Context.Conversion = ConvertSuggestion(options);
  if (kind.Table)
    Take(c, TableFinding(options));
  else if (kind.Kind != text::Encoding::Cp1251)
    Take(c, EncodingFinding(kind, options));
  // What the file is comes first, wherever it stands.
  diagnostics::PutOutBefore(c.Queue, UINT64_MAX);
  if (ReadStudents(c, &second.Error)) reference::TakeTheRest(c.In);  // for what stands behind
  diagnostics::PutOutAll(c.Queue);
  c.Result.Errors = c.Queue.Errors;
  c.Result.Warnings = c.Queue.Warnings;
  return c.Result;
}

}  // namespace check::findings
