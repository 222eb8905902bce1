// Every test of the I/O code in the program fired through the scripted system, one
// row each: a whole run arranged so that this test, and no earlier one, finds a
// code. Each must report a location of its own, the same on every run, so that a
// report tells which test fired. ROSTER_IO_TEST_SITES (io_test_sites.h, which the
// build makes with tests/locations/check_raise_calls.py) is the number of tests in
// the sources, so a new test needs a row here.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "io_test_sites.h"
#include "roster/output.h"
#include "roster_probe.h"
#include "shell/driver.h"
#include "shell/trap.h"

namespace {

const std::string Good = "A B C\n1\n1\n1 1 1 1 1\n";

struct Fired {
  std::string ClassName;
  int Code = 0;
  std::uint32_t Location = 0;  // the eight hexadecimal digits of a report
};

// A whole run over the scripted system, with input.txt holding content (none for
// nullptr); what it raised, if anything.
Fired Run(
    const char* content, const std::function<void()>& arrange = [] {}) {
  fake::Reset();
  if (content != nullptr) fake::Sys().Files["input.txt"] = content;
  arrange();
  probe::Raised raised = probe::Run([] {
    try {
      RunRoster();
    } catch (const fake::Exit&) {
    }
  });
  return {raised.ClassName, raised.Code,
          static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(raised.Location))};
}

// The trap's own test: its write-out of standard output fails, and the failure it
// raises there is the one reported.
Fired TrapsWriteOut() {
  fake::Reset();
  AppendBytes(StandardOutput(), "lost", 4);
  fake::Sys().FailWriteAt = 1;
  fake::Sys().WriteError = 28;
  EOutOfMemory first;
  try {
    TrapFailure(first);
  } catch (const fake::Exit&) {
  }
  const std::string& report = fake::Sys().ErrorOutput;
  std::size_t at = report.find(" at ");
  if (at == std::string::npos) return {};
  Fired fired{"EInOutError", 28, 0};
  fired.Location =
      static_cast<std::uint32_t>(std::strtoul(report.substr(at + 4, 8).c_str(), nullptr, 16));
  return fired;
}

struct Site {
  const char* Name;
  int Code;
  std::function<Fired()> Fire;
};

const std::string FullBlock = std::string(109, 'A') + " B C\n1\n1\n1 1 1 1 1\n";  // 128 bytes
const std::string LongGradesLine = "A B C\n1\n1\n1 1 1 1 1 " + std::string(200, 'x') + "\n";

const std::vector<Site> Sites = {
    {"the open of input.txt", 2, [] { return Run(nullptr); }},
    {"the full-name line", 23,
     [] {
       return Run(Good.c_str(), [] {
         fake::Sys().FailReadAt = 1;
         fake::Sys().ReadError = 23;
       });
     }},
    {"the course", 106, [] { return Run("A B C\nword\n1\n1 1 1 1 1\n"); }},
    {"the group", 106, [] { return Run("A B C\n1\nword\n1 1 1 1 1\n"); }},
    {"a grade", 106, [] { return Run("A B C\n1\n1\n1 x 1 1 1\n"); }},
    {"the skip after the grades", 23,
     [] {
       return Run(LongGradesLine.c_str(), [] {
         fake::Sys().FailReadAt = 2;  // the skip needs the second block
         fake::Sys().ReadError = 23;
       });
     }},
    {"the end-of-file test", 23,
     [] {
       return Run(FullBlock.c_str(), [] {
         fake::Sys().FailReadAt = 2;  // the test needs the second block
         fake::Sys().ReadError = 23;
       });
     }},
    {"the close of input.txt", 6,
     [] { return Run(Good.c_str(), [] { fake::Sys().CloseError = 6; }); }},
    {"the count line", 105,
     [] { return Run(Good.c_str(), [] { fake::Sys().NoStandardOutput = true; }); }},
    {"a block", 112,
     [] {
       return Run(Good.c_str(), [] {
         fake::Sys().OutputKind = platform::FileKind::Character;
         fake::Sys().FailWriteAt = 2;  // the count line's write passes
         fake::Sys().WriteError = 112;
       });
     }},
    {"the wait for Enter", 104,
     [] { return Run(Good.c_str(), [] { fake::Sys().NoStandardInput = true; }); }},
    {"the last write-out", 28,
     [] {
       return Run(Good.c_str(), [] {
         fake::Sys().FailWriteAt = 1;  // all of the output waits for the end in the buffer
         fake::Sys().WriteError = 28;
       });
     }},
    {"the trap's write-out", 28, TrapsWriteOut},
};

TEST(Locations, EveryTestOfTheIoCodeHasALocationOfItsOwnOnEveryRun) {
  EXPECT_EQ(Sites.size(), std::size_t{ROSTER_IO_TEST_SITES}) << "a row for every test in src/";
  std::vector<std::uint32_t> first;
  for (const Site& site : Sites) {
    Fired fired = site.Fire();
    EXPECT_EQ(fired.ClassName, "EInOutError") << site.Name;
    EXPECT_EQ(fired.Code, site.Code) << site.Name;
    EXPECT_NE(fired.Location, 0u) << site.Name;
    first.push_back(fired.Location);
  }
  for (std::size_t i = 0; i < Sites.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_NE(first[i], first[j]) << Sites[i].Name << " and " << Sites[j].Name;
    EXPECT_EQ(Sites[i].Fire().Location, first[i]) << Sites[i].Name << ", run again";
  }
}

}  // namespace
