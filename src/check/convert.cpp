// The converter: source decoded as UTF-8 block by block, each character written as
// its Windows-1251 byte into a new file beside the target, which is renamed over
// the target only once all of it is written and on the disk. Any character that
// Windows-1251 lacks, or bytes that are no UTF-8, and the new file goes again.

#include "check/convert.h"

#include <cstdio>
#include <string>

#include "check/check.h"
#include "check/converter_core.h"
#include "platform/checker_system.h"
#include "platform/platform.h"

namespace {

constexpr auto BlockSize = static_cast<std::uint32_t>(reference::PieceSize);

// The converted bytes on their way into the new file, in large writes.
struct Converted {
  platform::Handle File;
  std::string Pending{};
  int Error = 0;  // of the first write that failed
};

void WritePending(Converted& out) {
  if (out.Error == 0 && !out.Pending.empty())
    out.Error = platform::WriteAll(out.File, out.Pending.data(),
                                   static_cast<std::uint32_t>(out.Pending.size()));
  out.Pending.clear();
}

// A new file beside target, under a name that nothing else has.
int CreateBeside(const std::string& target, platform::Handle* file, std::string* name) {
  int error = 0;
  for (int attempt = 1; attempt <= 1000; ++attempt) {
    *name = target + ".roster-check-" + std::to_string(attempt) + ".tmp";
    error = platform::CreateNewFile(name->c_str(), target.c_str(), file);
    if (error != platform::ErrorFileExists) return error;
  }
  return error;
}

// Reads source through the conversion into out; returns the error of a failed read.
int Decode(platform::Handle source, Conversion& conversion, Converted& out,
           const FindingSink& report) {
  std::string block(BlockSize, '\0');
  for (;;) {
    std::uint32_t got = 0;
    int error = platform::ReadBlock(source, block.data(), BlockSize, &got);
    if (error == platform::ErrorBrokenPipe || (error == 0 && got == 0)) break;
    if (error != 0) return error;
    ConvertBytes(conversion, block.data(), got, out.Pending, report);
    if (conversion.Broken) return 0;
    if (out.Pending.size() >= BlockSize) WritePending(out);
  }
  EndConversion(conversion, report);
  return 0;
}

}  // namespace

ConvertResult ConvertToCp1251(const std::string& source, const std::string& target,
                              const FindingSink& report) {
  ConvertResult result;
  auto fail = [&](std::string text) {
    report(FileError(std::move(text)));
    ++result.Errors;
    return result;
  };
  platform::Handle in = platform::InvalidHandle;
  if (int error = platform::OpenNamedFile(source.c_str(), &in); error != 0)
    return fail("it cannot be read: " + RosterMessage(error));
  platform::Handle out = platform::InvalidHandle;
  std::string temporary;
  if (int error = CreateBeside(target, &out, &temporary); error != 0) {
    platform::CloseFile(in);
    return fail("nothing can be written beside " + target + ": " + RosterMessage(error));
  }
  Converted converted{.File = out};
  Conversion conversion;
  int readError = Decode(in, conversion, converted, report);
  platform::CloseFile(in);  // before the rename, which Windows refuses on an open file
  WritePending(converted);
  result.Errors = conversion.Errors;
  if (result.Errors > 0 || readError != 0 || converted.Error != 0) {
    platform::CloseFile(out);
    platform::RemoveFile(temporary.c_str());
    if (readError != 0) return fail("reading it failed: " + RosterMessage(readError));
    if (converted.Error != 0)
      return fail("writing " + temporary + " failed: " + RosterMessage(converted.Error));
    return result;
  }
  if (int error = platform::CommitFile(out); error != 0) {
    platform::RemoveFile(temporary.c_str());
    return fail("writing " + temporary + " failed: " + RosterMessage(error));
  }
  if (int error = platform::RenameOver(temporary.c_str(), target.c_str()); error != 0) {
    platform::RemoveFile(temporary.c_str());
    return fail("the converted text cannot replace " + target + ": " + RosterMessage(error));
  }
  result.Written = true;
  return result;
}
