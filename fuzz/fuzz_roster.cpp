// Fuzz target: arbitrary bytes as input.txt, through the whole reader and the printer
// over the scripted system, checking what must hold for every file whatever its bytes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fake_system.h"
#include "roster/output.h"
#include "roster/printer.h"
#include "roster/reader.h"
#include "roster/text_input.h"
#include "roster_probe.h"
#include "support/failure.h"
#include "support/heap.h"
#include "support/io_code.h"
#include "support/io_messages.h"

namespace {

constexpr std::size_t NameLabelLength = 10;
constexpr std::size_t ShortestBlock = 91;
constexpr std::size_t LongestBlock = 175;
constexpr int LinesPerBlock = 7;

// What one load and print of a file gave.
struct Outcome {
  bool Failed = false;
  int Code = 0;
  const void* Location = nullptr;
  std::uint32_t Count = 0;
  std::string Printed;
};

void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "roster property violated: %s\n", what);
  std::abort();
}

// A name is a piece of one line: never a line end or byte 26, and the surname and
// first name end at a space, so they hold none.
template <std::size_t Capacity>
void CheckName(const CountedString<Capacity>& name, bool spacesAllowed) {
  Check(name.Length <= Capacity, "stored length within capacity");
  for (std::size_t i = 0; i < name.Length; ++i) {
    unsigned char byte = static_cast<unsigned char>(name.Bytes[i]);
    Check(byte != '\n' && byte != '\r' && byte != EndOfFileMark, "no line end in a name");
    Check(spacesAllowed || byte != ' ', "no space in a surname or first name");
  }
}

void CheckRecords(const TStudent& first, std::uint32_t count) {
  std::uint32_t linked = 0;
  for (const TStudent* s = &first; s != nullptr; s = s->Next, ++linked) {
    CheckName(s->Surname, false);
    CheckName(s->FirstName, false);
    CheckName(s->Patronymic, true);
  }
  Check(count >= 1, "at least one record");
  Check(count == linked, "count equal to the list's length");
}

// The line that starts at at, without its CR LF; at moves past the line end.
std::string TakeLine(const std::string& printed, std::size_t& at) {
  std::size_t end = printed.find("\r\n", at);
  Check(end != std::string::npos, "every printed line ends in CR LF");
  std::string line = printed.substr(at, end - at);
  at = end + 2;
  return line;
}

template <std::size_t Capacity>
void CheckNameLine(const std::string& line, const CountedString<Capacity>& name) {
  Check(line.size() >= NameLabelLength &&
            line.compare(NameLabelLength, std::string::npos, name.Bytes, name.Length) == 0,
        "a name line holds the stored name after its label");
}

// One block per record, in list order: seven lines, the last one empty, 91 to 175 bytes.
void CheckBlocks(const std::string& printed, const TStudent& first) {
  std::size_t at = 0;
  for (const TStudent* s = &first; s != nullptr; s = s->Next) {
    std::size_t start = at;
    std::string lines[LinesPerBlock];
    for (std::string& line : lines) line = TakeLine(printed, at);
    Check(lines[LinesPerBlock - 1].empty(), "a block ends in two line ends");
    Check(at - start >= ShortestBlock && at - start <= LongestBlock, "a block is 91 to 175 bytes");
    CheckNameLine(lines[0], s->Surname);
    CheckNameLine(lines[1], s->FirstName);
    CheckNameLine(lines[2], s->Patronymic);
  }
  Check(at == printed.size(), "nothing printed but the blocks");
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

Outcome LoadAndPrint(const std::string& file, std::uint32_t readLimit) {
  fake::Reset();
  fake::Sys().Files["input.txt"] = file;
  fake::Sys().ReadLimit = readLimit;
  Outcome outcome;
  TStudent first;
  std::uint64_t blocks = BlocksInUse();
  try {
    outcome.Count = LoadRoster("input.txt", first);
  } catch (Exception* failure) {
    CheckFailure(failure, outcome);
    Release(failure);
    probe::ReleaseRecords(first);
    Check(BlocksInUse() == blocks, "every text released when a failure passes through");
    return outcome;
  }
  Check(fake::Sys().Closed.size() == 1, "input.txt closed once");
  CheckRecords(first, outcome.Count);
  try {
    PrintRoster(first);
    WriteOut(StandardOutput());
  } catch (Exception*) {
    Check(false, "printing raises nothing when every write succeeds");
  }
  Check(IoCode == 0, "no code pending after printing");
  outcome.Printed = fake::Output();
  CheckBlocks(outcome.Printed, first);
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string file(reinterpret_cast<const char*>(data), size);
  Outcome whole = LoadAndPrint(file, TextInputBufferSize);
  // Where the system cuts the file into reads must change nothing, not even
  // which test of the I/O code fires.
  Outcome pieces = LoadAndPrint(file, PieceSize(file));
  Check(whole.Failed == pieces.Failed && whole.Code == pieces.Code &&
            whole.Location == pieces.Location,
        "the same failure whatever the read size");
  Check(whole.Count == pieces.Count && whole.Printed == pieces.Printed,
        "the same roster whatever the read size");
  return 0;
}
