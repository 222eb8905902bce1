// The main flow of a run, top to bottom: code pages, load, count line, print, wait
// for Enter, end. Every failure leaves it as a raised Exception.

#include "shell/driver.h"

#include "platform/platform.h"
#include "roster/output.h"
#include "roster/printer.h"
#include "roster/reader.h"
#include "roster/text_input.h"
#include "shell/trap.h"
#include "support/heap.h"
#include "support/io_code.h"

namespace {

// "Прочитано записей: " in Windows-1251.
constexpr char CountLabel[] = "\xCF\xF0\xEE\xF7\xE8\xF2\xE0\xED\xEE \xE7\xE0\xEF\xE8\xF1\xE5\xE9: ";

constexpr unsigned WindowsCyrillic = 1251;

// The roster list, kept until the process ends, when all memory goes at once.
// Held here rather than in a local so that it stays reachable for all that time.
TStudent* Roster = nullptr;

}  // namespace

void RunRoster() {
  platform::StartProcess();
  platform::SetConsoleCodePages(WindowsCyrillic);

  Roster = static_cast<TStudent*>(NewBlock(sizeof(TStudent)));
  std::uint32_t count = LoadRoster("input.txt", *Roster);

  OutputStream& out = StandardOutput();
  AppendBytes(out, CountLabel, sizeof CountLabel - 1);
  AppendNumber(out, count);
  AppendBytes(out, "\r\n", 2);
  EndLine(out);
  TestIoCode();

  PrintRoster(*Roster);

  // Wait for Enter: one line of standard input, read and dropped.
  TextInput standardInput;
  BindStandardInputOnFirstUse(standardInput);
  SkipToNextLine(standardInput);
  TestIoCode();

  // The last bytes of redirected output go now; losing them is a failure too.
  WriteOut(out);
  TestIoCode();
  EndRun(0);
}
