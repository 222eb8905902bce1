// The failure report: "Exception <class> in module <file> at <offset>." and the
// message with its full stop, written after everything standard output received.

#include "shell/trap.h"

#include <cstring>

#include "platform/platform.h"
#include "roster/output.h"
#include "support/io_code.h"
#include "support/number_text.h"

namespace {

constexpr std::size_t ModuleNameCapacity = 261;  // 260 characters and the zero

// Appends to the report, never past its last byte, which is kept for the zero.
struct ReportWriter {
  char* Bytes;
  std::size_t Length;
};

void Put(ReportWriter& report, const char* text, std::size_t length) {
  std::size_t room = ReportCapacity - 1 - report.Length;
  if (length > room) length = room;
  std::memcpy(report.Bytes + report.Length, text, length);
  report.Length += length;
}

void Put(ReportWriter& report, const char* text) { Put(report, text, std::strlen(text)); }

}  // namespace

void ComposeReport(const Exception& failure, char (&report)[ReportCapacity]) {
  char module[ModuleNameCapacity];
  platform::ModuleFileName(failure.Location, module, sizeof module);
  char offset[8];
  FormatHex8(platform::ModuleOffset(failure.Location), offset);

  ReportWriter out{report, 0};
  Put(out, "Exception ");
  Put(out, failure.ClassName());
  Put(out, " in module ");
  Put(out, module);
  Put(out, " at ");
  Put(out, offset, sizeof offset);
  Put(out, ".\r\n");
  std::size_t length = std::strlen(failure.Message);
  Put(out, failure.Message, length);
  if (length > 0 && failure.Message[length - 1] != '.') Put(out, ".");
  Put(out, "\r\n");
  report[out.Length] = '\0';
}

void TrapFailure(const Exception& failure) {
  platform::OfferFailureToSystem();
  char report[ReportCapacity];
  ComposeReport(failure, report);
  // Standard output first, so the report follows every byte written before the
  // failure. A failure here is reported in place of this one.
  try {
    WriteOut(StandardOutput());
    TestIoCode();
  } catch (Exception* again) {
    TrapFailure(*again);
  }
  platform::ConvertToOem(report);
  platform::Handle error = platform::StandardHandle(platform::StdStream::Error);
  platform::WriteAll(error, report, static_cast<std::uint32_t>(std::strlen(report)));
  platform::WriteAll(error, "\r\n", 2);
  EndRun(1);
}

void EndRun(int exitCode) {
  WriteOut(StandardOutput());
  platform::ExitProcess(exitCode);
}
