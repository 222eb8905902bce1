// Fuzz target: arbitrary bytes as input.txt, through the whole reader and the printer
// over the scripted system, held against the plain reference (src/reference/) and
// checked for what the reference cannot say: failures, memory, the file closed. The
// same bytes go through roster-check, whose verdict must be the program's, and
// through its converter, and its table commands: the bytes as a spreadsheet's CSV,
// read in pieces as whole, into input.txt and back.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "agreement.h"
#include "check/cli/render.h"
#include "check/convert/converter_core.h"
#include "check/diagnostics/localize.h"
#include "check/findings/roster_check.h"
#include "check/reading/judged_text.h"
#include "check/table/csv_export.h"
#include "check/table/csv_reader.h"
#include "check/table/table_import.h"
#include "check/text/cp1251.h"
#include "check/text/quote.h"
#include "check/text/text_decoder.h"
#include "fake_system.h"
#include "piece_source.h"
#include "reference/reference.h"
#include "roster/output.h"
#include "roster/printer.h"
#include "roster/reader.h"
#include "roster/text_input.h"
#include "roster_probe.h"
#include "support/failure.h"
#include "support/heap.h"
#include "support/io_code.h"
#include "support/io_messages.h"
#include "table_properties.h"

using check::convert::Conversion;
using check::convert::ConvertBytes;
using check::convert::EndConversion;
using check::convert::EndUndoScan;
using check::convert::ScanBytes;
using check::convert::UndoScan;
using check::diagnostics::Finding;
using check::diagnostics::SelectLanguage;
using check::diagnostics::Severity;
using check::diagnostics::Topic;
using check::findings::CheckOptions;
using check::findings::CheckResult;
using check::findings::CheckRoster;
using check::findings::CheckSource;
using check::findings::RosterReadsIt;
using check::findings::SourceOfString;
using check::findings::Summary;
using check::reading::EncodingScan;
using check::reading::EndScan;
using check::reading::JudgedBytes;
using check::reading::ScanText;
using check::reading::TextKind;
using check::table::CsvReader;
using check::table::EndCsv;
using check::table::ExportRoster;
using check::table::ImportTable;
using check::table::ReadCsv;
using check::table::TableCell;
using check::table::TableRow;
using check::text::Cp1251Character;
using check::text::Encoding;
using check::text::Utf8Of;
using table_properties::IsUtf8;

namespace {

// What one load and print of a file gave.
struct Outcome {
  bool Failed = false;
  int Code = 0;
  const void* Location = nullptr;
  std::uint32_t Count = 0;
  std::string Printed;  // all of standard output: the count line and the blocks
};

void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "roster property violated: %s\n", what);
  std::abort();
}

template <std::size_t Capacity>
std::string Stored(const CountedString<Capacity>& name) {
  Check(name.Length <= Capacity, "stored length within capacity");
  return std::string(name.Bytes, name.Length);
}

// The list holds the records that the plain reference reads from the same file,
// field by field, and the count is the list's length.
void CheckRecords(const TStudent& first, std::uint32_t count,
                  const std::vector<reference::Student>& expected) {
  std::uint32_t linked = 0;
  for (const TStudent* s = &first; s != nullptr; s = s->Next, ++linked) {
    Check(linked < expected.size(), "no more records than the reference reads");
    const reference::Student& e = expected[linked];
    Check(Stored(s->Surname) == e.Surname && Stored(s->FirstName) == e.FirstName &&
              Stored(s->Patronymic) == e.Patronymic,
          "the names the reference reads");
    Check(s->Course == e.Course && s->Group == e.Group &&
              std::equal(std::begin(s->Grades), std::end(s->Grades), e.Grades.begin()),
          "the numbers the reference reads");
  }
  Check(linked == expected.size(), "as many records as the reference reads");
  Check(count == linked, "count equal to the list's length");
}

// A raised EInOutError and its message come from the heap; release them here,
// where the program itself would have ended.
void Release(Exception* failure) {
  if (dynamic_cast<EInOutError*>(failure) == nullptr) return;
  ReleaseBlock(const_cast<char*>(failure->Message), std::strlen(failure->Message) + 1);
  failure->~Exception();
  ReleaseBlock(failure, sizeof(EInOutError));
}

// The only failure a file can cause on a system that never fails: a malformed
// number, which ends the load before anything is printed or closed.
void CheckFailure(Exception* failure, Outcome& outcome) {
  auto* io = dynamic_cast<EInOutError*>(failure);
  Check(io != nullptr, "only EInOutError is raised");
  outcome.Failed = true;
  outcome.Code = io->Code;
  outcome.Location = io->Location;
  Check(io->Code == IoCodeBadNumber, "the code is 106");
  Check(std::string(io->Message) == "Invalid numeric input", "the message of 106");
  Check(IoCode == 0, "the code is taken by the failure");
  Check(fake::Sys().OutputWrites.empty() && fake::Sys().ErrorOutput.empty(), "nothing written");
  Check(fake::Sys().Closed.empty(), "input.txt stays open after a failure");
}

Outcome LoadAndPrint(const std::string& file, std::uint32_t readLimit, platform::FileKind output,
                     const reference::Run& expected) {
  fake::Reset();
  fake::Sys().Files["input.txt"] = file;
  fake::Sys().ReadLimit = readLimit;
  fake::Sys().OutputKind = output;
  Outcome outcome;
  TStudent first;
  std::uint64_t blocks = BlocksInUse();
  try {
    outcome.Count = LoadRoster("input.txt", first);
  } catch (Exception* failure) {
    Check(expected.BadNumber, "a malformed number only where the reference finds one");
    CheckFailure(failure, outcome);
    Release(failure);
    probe::ReleaseRecords(first);
    Check(BlocksInUse() == blocks, "every text released when a failure passes through");
    return outcome;
  }
  Check(!expected.BadNumber, "a malformed number where the reference finds one");
  Check(fake::Sys().Closed.size() == 1, "input.txt closed once");
  CheckRecords(first, outcome.Count, expected.Students);
  try {
    WriteCountLine(outcome.Count);
    PrintRoster(first);
    WriteOut(StandardOutput());
  } catch (Exception*) {
    Check(false, "printing raises nothing when every write succeeds");
  }
  Check(IoCode == 0, "no code pending after printing");
  outcome.Printed = fake::Output();
  Check(outcome.Printed == expected.Output, "every byte the reference prints");
  probe::ReleaseRecords(first);
  Check(BlocksInUse() == blocks, "every text released, and nothing but the records kept");
  return outcome;
}

// A read size from 1 to 127 that differs from input to input.
std::uint32_t PieceSize(const std::string& file) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char byte : file) hash = (hash ^ byte) * 16777619u;
  return 1 + hash % (TextInputBufferSize - 1);
}

// roster-check's lines on the file, read in pieces of at most pieceSize bytes.
std::vector<std::string> CheckLines(const std::string& file, std::size_t pieceSize,
                                    CheckResult& result) {
  PieceSource pieces{{&file}, pieceSize};
  CheckSource source = SourceOfString(pieces.Bytes);
  source.Bytes = {ReadPiece, &pieces};
  std::vector<std::string> lines;
  std::uint64_t placed = 0;  // where the last error or warning stood
  bool first = true;
  result = CheckRoster(source, CheckOptions{}, [&](const Finding& finding) {
    std::string line = check::cli::RenderedLine("input.txt", finding, {});
    Check(line.find('\n') == std::string::npos && IsUtf8(line), "a finding is a line of UTF-8");
    Check(
        finding.Where.Line >= 1 && finding.Where.Column >= 1 && finding.Where.Offset <= file.size(),
        "a finding stands within the file");
    if (finding.Kind != Severity::Note && finding.About != Topic::Encoding) {
      Check(first || finding.Where.Offset >= placed, "findings come in the order of the file");
      placed = finding.Where.Offset;
      first = false;
    }
    lines.push_back(line);
  });
  lines.push_back(check::cli::Rendered(Summary("input.txt", result), {}));
  Check(IsUtf8(lines.back()), "the summary is a line of UTF-8");
  return lines;
}

// Every finding of roster-check is one line of UTF-8 at a place within the file, in
// both languages, and the same however the reads cut the file.
void CheckFindings(const std::string& file, std::size_t pieceSize) {
  for (const char* language : {"", "ru"}) {
    SelectLanguage(language);
    CheckResult whole, pieces;
    std::vector<std::string> lines = CheckLines(file, reference::PieceSize, whole);
    Check(lines == CheckLines(file, pieceSize, pieces), "the same findings whatever the reads");
    Check(!RosterReadsIt(whole) == (whole.Errors > 0),
          "roster stops or misreads the file where there is an error");
  }
  SelectLanguage("");
}

// What the converter writes is what the check judges, and it writes exactly where
// the check finds the file convertible: the advice and the converter agree.
void CheckConversion(const std::string& text, std::size_t cut) {
  Conversion conversion;
  UndoScan undoScan;
  ScanBytes(undoScan, text.data(), cut);
  ScanBytes(undoScan, text.data() + cut, text.size() - cut);
  conversion.Undo = EndUndoScan(undoScan);
  std::string converted;
  auto report = [](const Finding& finding) {
    Check(finding.Kind == Severity::Error, "the converter reports errors only");
  };
  ConvertBytes(conversion, text.data(), cut, converted, report);
  ConvertBytes(conversion, text.data() + cut, text.size() - cut, converted, report);
  EndConversion(conversion, report);
  EncodingScan scan;
  ScanText(scan, text.data(), text.size());
  TextKind kind = EndScan(scan);
  Check(conversion.Undo == kind.Doubled, "the converter undoes the texts that the check undoes");
  if (kind.Kind != Encoding::Cp1251)
    Check((conversion.Errors == 0) == (kind.Unconvertible == 0),
          "the converter takes the files that the check calls convertible");
  else
    Check((conversion.Errors == 0) == kind.ValidUtf8,
          "the converter takes a file read as it is only when it is UTF-8 (ASCII, as a rule)");
  if (conversion.Errors > 0) return;
  if (kind.Kind != Encoding::Cp1251)
    Check(converted == JudgedBytes(text), "the converter writes what the check judges");
  if (kind.Kind == Encoding::Utf16Le || kind.Kind == Encoding::Utf16Be || kind.Doubled) return;
  std::string back;
  for (char byte : converted) back += Utf8Of(Cp1251Character(static_cast<unsigned char>(byte)));
  std::string expected = text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
  Check(back == expected, "the conversion gives back the text");
}

// The rows of a text read in pieces of piece bytes: each cell's text and where it
// starts, and each row's end; every row holds no more than the bytes it was read from.
std::string RowsInPieces(const std::string& text, std::size_t piece) {
  std::string rows;
  CsvReader reader;
  std::uint64_t rowStart = 0;
  auto keep = [&](const TableRow& row) {
    std::size_t held = 0;
    for (const TableCell& cell : row.Cells) {
      held += cell.Text.size();
      rows += std::to_string(cell.Start.Offset) + (cell.Quoted ? "\"" : "=") + cell.Text + "|";
    }
    Check(held <= reader.Next.Offset - rowStart, "a row holds no more than its bytes");
    rowStart = reader.Next.Offset;
    rows += row.Unclosed ? "!\n" : "\n";
  };
  for (std::size_t at = 0; at < text.size(); at += piece)
    ReadCsv(reader, text.data() + at, std::min(piece, text.size() - at), keep);
  EndCsv(reader, keep);
  return rows;
}

// The bytes as a table: read the same in any pieces, and imported as table_properties.h
// says. The bytes as a roster: a table made of one reads back without a fault.
void CheckTable(const std::string& file) {
  Check(RowsInPieces(file, 1 + file.size() % 7) == RowsInPieces(file, file.size() + 1),
        "the reader reads the same rows in any pieces");
  table_properties::CheckImport(file);
  std::string table, back;
  if (!ExportRoster(file, CheckOptions{}, table, [](const Finding&) {}).Refused)
    ImportTable(table, CheckOptions{}, back, table_properties::CheckLine);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string file(reinterpret_cast<const char*>(data), size);
  // The plain reference says what a run must give; the program must give it with
  // whole blocks to a file, and with reads in pieces to a console, where end line
  // writes out.
  const reference::Run expected = reference::RunRoster(file);
  Outcome whole = LoadAndPrint(file, TextInputBufferSize, platform::FileKind::Other, expected);
  Outcome pieces = LoadAndPrint(file, PieceSize(file), platform::FileKind::Character, expected);
  // Where the system cuts the file into reads must not change which test of the
  // I/O code fires, which the reference cannot tell.
  Check(whole.Failed == pieces.Failed && whole.Code == pieces.Code &&
            whole.Location == pieces.Location,
        "the same failure whatever the read size");
  Check(agreement::Disagreement(file).empty(), "roster-check says what roster does, to the byte");
  CheckFindings(file, PieceSize(file));
  CheckConversion(file, PieceSize(file) % (file.size() + 1));
  CheckTable(file);
  return 0;
}
