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

  WriteCountLine(count);
  TestIoCode();

  PrintRoster(*Roster);

  // Wait for Enter: one line of standard input, read and dropped.
  TextInput standardInput;
  BindStandardInputOnFirstUse(standardInput);
  SkipToNextLine(standardInput);
  TestIoCode();

  // The last bytes of redirected output go now; losing them is a failure too.
  WriteOut(StandardOutput());
  TestIoCode();
  EndRun(0);
}
