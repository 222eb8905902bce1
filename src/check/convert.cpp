// The converter: source decoded as UTF-8 block by block, each character written as
// its Windows-1251 byte into a new file beside the target, which is renamed over
// the target only once all of it is written and on the disk. Any character that
// Windows-1251 lacks, or bytes that are no UTF-8, and the new file goes again.

#include "check/convert.h"

#include <cstdio>
#include <string>

#include "check/check.h"
#include "check/cp1251.h"
#include "check/quote.h"
#include "check/utf8.h"
#include "platform/checker_system.h"
#include "platform/platform.h"

namespace {

constexpr std::uint32_t BlockSize = std::uint32_t{64} << 10;
constexpr char32_t ByteOrderMark = 0xFEFF;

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

struct Decoding {
  Utf8Decoder Decoder;
  reference::Position Next;      // of the next byte of source
  reference::Position Sequence;  // where the character being decoded began
  bool Broken = false;           // bytes that are no UTF-8 came: the rest means nothing
  std::uint64_t Errors = 0;
};

void Convert(Decoding& d, Converted& out, unsigned char byte, const FindingSink& report) {
  if (!Utf8Pending(d.Decoder)) d.Sequence = d.Next;
  Utf8Step step = FeedUtf8(d.Decoder, byte);
  reference::Advance(d.Next, byte);
  if (step == Utf8Step::More) return;
  if (step == Utf8Step::Invalid) {
    report({Severity::Error, true, d.Sequence,
            "the bytes here are no UTF-8; if the file is Windows-1251 already, roster reads it "
            "as it is"});
    ++d.Errors;
    d.Broken = true;
    return;
  }
  char32_t character = d.Decoder.Character;
  if (character == ByteOrderMark && d.Sequence.Offset == 0) return;  // a mark at the start goes
  int converted = Cp1251Byte(character);
  if (converted >= 0) {
    out.Pending += static_cast<char>(converted);
    if (out.Pending.size() >= BlockSize) WritePending(out);
    return;
  }
  report({Severity::Error, true, d.Sequence,
          "\"" + Utf8Of(character) + "\" (" + CodePointName(character) +
              ") has no Windows-1251 code"});
  ++d.Errors;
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

Finding FileError(std::string text) { return {Severity::Error, false, {}, std::move(text)}; }

// Reads source through the decoder into out; returns the error of a failed read.
int Decode(platform::Handle source, Decoding& decoding, Converted& out, const FindingSink& report) {
  std::string block(BlockSize, '\0');
  for (;;) {
    std::uint32_t got = 0;
    int error = platform::ReadBlock(source, block.data(), BlockSize, &got);
    if (error == platform::ErrorBrokenPipe) return 0;
    if (error != 0) return error;
    if (got == 0) break;
    for (std::uint32_t i = 0; i < got && !decoding.Broken; ++i)
      Convert(decoding, out, static_cast<unsigned char>(block[i]), report);
    if (decoding.Broken) return 0;
  }
  if (Utf8Pending(decoding.Decoder)) {
    report({Severity::Error, true, decoding.Sequence, "the file ends inside a UTF-8 character"});
    ++decoding.Errors;
  }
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
  Decoding decoding;
  int readError = Decode(in, decoding, converted, report);
  platform::CloseFile(in);  // before the rename, which Windows refuses on an open file
  WritePending(converted);
  result.Errors = decoding.Errors;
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
