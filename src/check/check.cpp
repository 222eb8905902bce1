// Reading a roster for roster-check: a first reading of the whole file tells what it
// is; the second judges the text that roster will read, student by student, going
// on past each malformed number (mended_reading.h). Each student's findings are put
// out once the reader has passed it, and what only the whole file tells (where it
// ends, a byte 26 before its end) at the end. Nothing but the current student and
// the findings waiting for their place is kept.

#include "check/check.h"

#include <string>

#include "check/finding_queue.h"
#include "check/judged_text.h"
#include "check/localize.h"
#include "check/mended_reading.h"
#include "check/student_findings.h"
#include "check/unconvertible.h"
#include "reference/reference.h"
#include "support/io_messages.h"

namespace {

using reference::Position;
using reference::StudentRead;

// The state of one check, handed by reference from CheckRoster to each step. Reading points at In
// and Context at Judged, both in this same object, so a copy made after CheckRoster has joined
// them would still point into the original. Options is a reference too, and the caller's options
// must live as long as the check.
struct Checking {
  const CheckOptions& Options;
  FindingQueue Queue;
  CheckResult Result{};
  JudgedText Judged{};
  reference::Input In{};
  MendedReading Reading{};
  StudentContext Context{};
  std::string ConvertCommand{};
  bool InPlace = false;  // the command replaces the file itself
};

// Findings go through the queue to be put out in their place and to enter the totals that
// CheckRoster reads from it. One given straight to the sink has to be counted by hand.
void Take(Checking& c, Finding finding) { TakeIn(c.Queue, std::move(finding)); }

// The first of the student's numbers that the end of the file took; NumberCount when
// none. A number read at the end means that nothing of the file is left.
int FirstMissing(const StudentRead& read) {
  // Only the first NumbersRead entries belong to this student, so the loop must not look at the
  // entries after them.
  for (int i = 0; i < read.NumbersRead; ++i)
    if (read.Numbers[i].Missing) return i;
  // One past the last index: fit for the test "< NumberCount", but not for indexing Numbers or the
  // messages of MissingNumbers.
  return reference::NumberCount;
}

// True of an empty text too, where find_first_not_of also gives npos. A tab is not a space here.
bool OnlySpaces(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

// The student of blank lines at the end, which roster reads as one more record:
// its name line holds nothing but spaces, and no number comes after it.
bool IsBlankTail(const StudentRead& read) {
  // The course is the first number after the name line, so when it is the first one missing, all
  // the others are missing with it.
  return FirstMissing(read) == reference::CourseNumber && OnlySpaces(read.Name.Text);
}

// Only a is lowered, and only its ASCII letters, so b must be given in lower case when ignoreCase
// is set: "Input.TXT" then equals "input.txt". The lengths are compared first, which keeps b[i]
// within b.
bool SameName(const std::string& a, const char* b, bool ignoreCase) {
  if (a.size() != std::char_traits<char>::length(b)) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (ignoreCase && x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The command that converts the file into the input.txt beside it; when the file
// is that input.txt, the command converts it in place.
std::string ConvertCommandOf(const CheckOptions& options, bool& inPlace) {
  const std::string& name = options.FileName;
  bool cmd = options.Command.Kind == Shell::Cmd;
  // Under cmd both slashes part a folder from a name; in the other shells a backslash may be a
  // character of the name itself.
  std::size_t cut = name.find_last_of(cmd ? "/\\" : "/");
  // The separator stays with the folder: "lists/a.txt" has its cut at 5, gives the folder
  // "lists/", and so the target "lists/input.txt". A name without a separator gives an empty
  // folder, and the target is then plain input.txt.
  std::string folder = cut == std::string::npos ? "" : name.substr(0, cut + 1);
  inPlace = SameName(name.substr(folder.size()), "input.txt", cmd);
  // In place, the name is passed twice just as the person spelled it, rather than as folder and
  // "input.txt", which may differ in case.
  return CommandLine(options.Command, {"--to-cp1251", name, inPlace ? name : folder + "input.txt"});
}

const char* EncodingName(Encoding kind) {
  switch (kind) {
    case Encoding::Utf8: return "UTF-8";
    case Encoding::Utf16Le: return "UTF-16 LE";
    case Encoding::Utf16Be: return "UTF-16 BE";
    case Encoding::Cp1251: break;
  }
  return "Windows-1251";
}

// What the file is, said first: the command that converts it, or what keeps it
// from being converted.
void ReportEncoding(Checking& c) {
  const TextKind& kind = c.Judged.Kind;
  if (kind.Kind == Encoding::Cp1251) return;
  const char* name = EncodingName(kind.Kind);
  // In UTF-8 the first letter beyond ASCII is where the difference shows; UTF-16 differs from the
  // first byte on, so the default Position serves.
  Position where = kind.Kind == Encoding::Utf8 ? kind.FirstLetter : Position{};
  Finding finding;
  // No command is offered in this branch, because --to-cp1251 refuses a text holding such a
  // character and writes nothing.
  if (kind.Unconvertible > 0) {
    finding = Warning(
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
    finding = Warning(
        where,
        kind.Kind == Encoding::Utf8
            ? Format(Localized("the file is UTF-8, not Windows-1251: roster would show each "
                               "letter beyond ASCII as two or three others; what follows is what "
                               "roster makes of the file once it is converted with: %s"),
                     {c.ConvertCommand})
            : Format(Localized("the file is %s, not Windows-1251: roster would read each "
                               "character as two bytes; what follows is what roster makes of "
                               "the file once it is converted with: %s"),
                     {name, c.ConvertCommand}),
        Topic::Encoding);
    if (c.InPlace)
      finding.Notes.push_back(
          Note(where, Format(Localized("the command replaces the %s original, %s, with the "
                                       "converted text"),
                             {name, c.Options.FileName})));
  }
  Take(c, std::move(finding));
  // Every offset lies before UINT64_MAX, so the queue is emptied here. Otherwise this finding,
  // placed at the first letter beyond ASCII, could come after one about an earlier line.
  PutOutBefore(c.Queue, UINT64_MAX);
}

// roster stops at the first malformed number, at the test after it.
void NoteStop(Checking& c, std::uint64_t index) {
  const std::vector<Mend>& mends = c.Reading.Mends;
  // Only the first malformed number counts: with one in student 3 and another in student 5,
  // FailedStudent stays 3. The later ones still become findings through ReportStudent.
  if (c.Result.Stops || mends.empty()) return;
  const Mend& first = mends.front();
  c.Result.Stops = true;
  c.Result.FailedStudent = index;
  c.Result.FailedAt = first.At.Offset;
  c.Result.FailedLine = first.Token.Start.Line;
  c.Result.FailedNumber = first.Number;
  c.Result.StopMessage = IoMessage(IoCodeBadNumber);
}

// The index is that of the first missing number: 0 for the course, 1 for the group, 2 to 6 for the
// grades. The texts are only marked for translation here; ReportEnd passes the chosen one to
// Localized. A new number in the record needs its message at the same index.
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

// The last student, whom the end of the file cut short.
void ReportEnd(Checking& c, const StudentRead& last, std::uint64_t index, const Position& end) {
  if (IsBlankTail(last)) {
    // When the blank student is also the first, there are no surplus lines to delete: the file is
    // empty of students.
    if (index == 1) {
      Take(c, Warning(last.Name.Start,
                      Localized("the file holds no student; roster prints one, with empty names "
                                "and zeros"),
                      Topic::FileEnd));
      return;
    }
    std::uint64_t lines = end.Line - last.Name.Start.Line + (end.Column > 1 ? 1 : 0);
    Take(c, Warning(last.Name.Start,
                    Format(LocalizedPlural("the file ends with %d blank line; roster reads it as "
                                           "one more student, with empty names and zeros; "
                                           "delete it",
                                           "the file ends with %d blank lines; roster reads them "
                                           "as one more student, with empty names and zeros; "
                                           "delete them",
                                           lines),
                           {lines}),
                    Topic::FileEnd));
    return;
  }
  // In range for both Numbers and the messages, since ReadStudents calls this only for a student
  // with a number missing.
  int missing = FirstMissing(last);
  Take(c, Warning(last.Numbers[missing].Start, Format(Localized(MissingNumbers(missing)), {index}),
                  Topic::FileEnd));
}

// A byte 26 before the end of the text, and what lies behind it.
void ReportEndMark(Checking& c) {
  if (!reference::AtEndOfFileMark(c.In)) return;
  // Copied before TakeTheRest, which moves the input on past the mark.
  Position mark = c.In.Where;
  // The count taken includes the byte 26 itself, hence the 1 less: 5 taken means 4 behind it. A
  // mark with nothing behind it loses nothing and is not reported.
  std::uint64_t behind = reference::TakeTheRest(c.In) - 1;
  if (behind == 0) return;
  Take(c, Warning(mark,
                  Format(LocalizedPlural("a byte 26 (Ctrl-Z) ends the file here: roster reads "
                                         "none of the %d character behind it; delete the byte "
                                         "26 if it belongs to the roster",
                                         "a byte 26 (Ctrl-Z) ends the file here: roster reads "
                                         "none of the %d characters behind it; delete the byte "
                                         "26 if they belong to the roster",
                                         behind),
                         {behind}),
                  Topic::EndMark));
}

// The second reading, student by student; false when a read failed.
bool ReadStudents(Checking& c, const int* readError) {
  std::uint64_t index = 0;
  bool atEnd = false;
  // A copy, because read refers to the reader's own record and is gone after the loop, where
  // ReportEnd needs the student.
  StudentRead last;
  bool cutShort = false;
  while (!atEnd) {
    // The body runs at least once, so even an empty file yields one student, as it does in roster.
    atEnd = ReadMended(c.Reading);
    const StudentRead& read = c.Reading.Read;
    c.Context.Index = ++index;
    // Tested before anything is made of the student, so that a record broken off by a failed read
    // is not judged as one that the end of the file cut short.
    if (readError != nullptr && *readError != 0) {
      c.Result.Stops = true;
      c.Result.FailedStudent = index;
      c.Result.FailedLine = read.Name.Start.Line;
      c.Result.StopMessage = RosterMessage(*readError);
      Take(c, Error(read.Name.Start,
                    Format(Localized("reading the file failed here; roster stops with \"%s\""),
                           {c.Result.StopMessage}),
                    Topic::ReadFailure));
      return false;
    }
    NoteStop(c, index);
    cutShort = atEnd && FirstMissing(read) < reference::NumberCount;
    if (cutShort) last = read;
    // ReportEnd speaks for a blank tail, and findings about its empty names would only repeat
    // that. With a mend in it the student is reported all the same, or the malformed number would
    // go unmentioned.
    if (!(cutShort && IsBlankTail(read) && c.Reading.Mends.empty()))
      ReportStudent(read, c.Reading.Mends, c.Context, [&](Finding f) { Take(c, std::move(f)); });
    // The next student's findings start at NextStart, so those before it can go out in order; one
    // placed further on waits. The judged text is forgotten only after ReportStudent, which
    // reaches it through Context.Text.
    PutOutBefore(c.Queue, c.Reading.NextStart);
    ForgetBefore(c.Judged, c.Reading.NextStart);
  }
  // The blank tail is counted too: 24 students and blank lines after them make 25, the number
  // roster prints.
  if (!c.Result.Stops) c.Result.Students = index;
  // Kept before ReportEndMark takes the rest of the input; ReportEnd would otherwise count lines
  // behind the byte 26 as blank ones.
  Position end = c.In.Where;
  ReportEndMark(c);
  if (cutShort) ReportEnd(c, last, index, end);
  return true;
}

}  // namespace

// The result holds the address of bytes, which must outlive it. Error stays null, which
// ReadStudents takes as a source without read errors to look at.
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
  // The text may lie in fallback, which ends with this call; the returned string is a copy of it.
  return IoMessageText(code, fallback);
}

CheckResult CheckRoster(const CheckSource& source, const CheckOptions& options,
                        const FindingSink& report) {
  Checking c{.Options = options, .Queue = {.Out = report, .ShowAll = options.ShowAll}};
  EncodingScan scan;
  std::string block(reference::PieceSize, '\0');
  while (std::size_t got = source.Bytes.Read(source.Bytes.Context, block.data(), block.size()))
    ScanText(scan, block.data(), got);
  if (int error = source.Restart(source.RestartContext); error != 0) {
    report(FileError(Format(Localized("the file cannot be read a second time, as roster-check "
                                      "reads it to tell what it is and then to judge it: %s"),
                            {RosterMessage(error)})));
    // This finding went straight to the sink, so the queue has not counted it and the total is set
    // here.
    c.Result.Stops = true;
    c.Result.Errors = 1;
    return c.Result;
  }
  c.Judged.Raw = source.Bytes;
  c.Judged.Kind = EndScan(scan);
  // Called while the judged text is being read, so these findings join the queue in the middle of
  // a student's reading, or while the rest of the file is taken.
  c.Judged.Met = [&](const StandIn& standIn) {
    Take(c, Warning(standIn.Where, UnconvertibleText(standIn.What), Topic::CannotConvert));
  };
  c.In.Source = JudgedSource(c.Judged);
  c.Reading.In = &c.In;
  const TextKind& kind = c.Judged.Kind;
  // A file judged as Windows-1251 needs the command only if it opens with a UTF-8 mark and is
  // valid UTF-8. The command then goes to the student findings through Context; for the other
  // encodings ReportEncoding gives it, and Context is left without.
  if (kind.Kind != Encoding::Cp1251 || (kind.Utf8Mark && kind.ValidUtf8))
    c.ConvertCommand = ConvertCommandOf(options, c.InPlace);
  c.Context.Text = &c.Judged;
  if (kind.Kind == Encoding::Cp1251) c.Context.ConvertCommand = c.ConvertCommand;
  ReportEncoding(c);
  // Characters that cannot be converted are met only as they are read, and the number in
  // ReportEncoding's warning comes from the scan of the whole file. Hence the reading to the very
  // end, before the queue is emptied for good.
  if (ReadStudents(c, source.Error)) reference::TakeTheRest(c.In);  // for what stands behind
  PutOutAll(c.Queue);
  c.Result.Errors = c.Queue.Errors;
  c.Result.Warnings = c.Queue.Warnings;
  return c.Result;
}

std::string SummaryLine(const std::string& file, const CheckResult& result) {
  // Errors and warnings are put into words apart, since one plural choice can follow only one
  // number; the sentences below take them as finished pieces.
  std::string errors =
      Format(LocalizedPlural("%d error", "%d errors", result.Errors), {result.Errors});
  std::string warnings =
      Format(LocalizedPlural("%d warning", "%d warnings", result.Warnings), {result.Warnings});
  if (!result.Stops)
    return Format(
        Localized("%1$s: %2$s, %3$s, %4$s"),
        {file,
         Format(LocalizedPlural("%d student", "%d students", result.Students), {result.Students}),
         errors, warnings});
  // Student 0 means that the check ended before any student was read. It must be dealt with before
  // the subtraction below, which would wrap around on an unsigned 0.
  if (result.FailedStudent == 0)
    return Format(Localized("%1$s: roster stops with \"%2$s\" at once; %3$s, %4$s"),
                  {file, result.StopMessage, errors, warnings});
  std::string place =
      result.FailedNumber < 0
          ? Format(Localized("line %d"), {result.FailedLine})
          : Format(Localized("%s, line %d"), {NumberName(result.FailedNumber), result.FailedLine});
  // The students read whole before the stop: a stop at student 3 comes "after 2 students". This
  // number, not the student's own, chooses the plural, and 0 has a sentence without it.
  std::uint64_t before = result.FailedStudent - 1;
  if (before == 0)
    return Format(Localized("%1$s: roster stops with \"%2$s\" at the first student (%3$s); %4$s, "
                            "%5$s"),
                  {file, result.StopMessage, place, errors, warnings});
  return Format(LocalizedPlural("%1$s: roster stops with \"%2$s\" at student %3$d (%4$s), after "
                                "%5$d student; %6$s, %7$s",
                                "%1$s: roster stops with \"%2$s\" at student %3$d (%4$s), after "
                                "%5$d students; %6$s, %7$s",
                                before),
                {file, result.StopMessage, result.FailedStudent, place, before, errors, warnings});
}
