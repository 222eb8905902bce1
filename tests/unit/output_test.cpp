// The standard output stream: where bytes leave the 128-byte buffer, on a file or
// pipe and on a console, and what a failed write or binding leaves behind.

#include "roster/output.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "fake_system.h"
#include "support/failure.h"
#include "support/io_code.h"
#include "support/io_messages.h"

namespace {

std::vector<std::size_t> WriteSizes() {
  std::vector<std::size_t> sizes;
  for (const std::string& w : fake::Sys().OutputWrites) sizes.push_back(w.size());
  return sizes;
}

std::string Bytes(std::size_t n) {
  std::string text(n, ' ');
  for (std::size_t i = 0; i < n; ++i) text[i] = static_cast<char>('a' + i % 26);
  return text;
}

TEST(OutputStream, RedirectedOutputLeavesInFullBuffersAndTheRestAtWriteOut) {
  for (std::size_t size : {0u, 1u, 127u, 128u, 129u, 255u, 256u, 257u}) {
    fake::Reset();
    OutputStream& out = StandardOutput();
    std::string text = Bytes(size);
    AppendBytes(out, text.data(), text.size());
    EndLine(out);  // does nothing more on a file or pipe
    std::vector<std::size_t> expected(size + 2 >= 128 ? (size + 2) / 128 : 0, 128);
    EXPECT_EQ(WriteSizes(), expected) << size;
    WriteOut(out);
    if ((size + 2) % 128 != 0) expected.push_back((size + 2) % 128);
    EXPECT_EQ(WriteSizes(), expected) << size;
    EXPECT_EQ(fake::Output(), text + "\r\n") << size;
    EXPECT_EQ(IoCode, 0);
  }
}

TEST(OutputStream, ConsoleWritesOutAtEveryEndLine) {
  fake::Reset();
  fake::Sys().OutputKind = platform::FileKind::Character;
  OutputStream& out = StandardOutput();
  AppendBytes(out, "ab", 2);
  EXPECT_TRUE(fake::Sys().OutputWrites.empty());
  EndLine(out);
  std::string full = Bytes(126);  // with the line end exactly one buffer
  AppendBytes(out, full.data(), full.size());
  EndLine(out);  // the buffer filled on its last byte: nothing is left to write
  EXPECT_EQ(WriteSizes(), (std::vector<std::size_t>{4, 128}));
  WriteOut(out);
  EXPECT_EQ(WriteSizes(), (std::vector<std::size_t>{4, 128}));
}

// The digits are composed in place, so they are tried where the buffer ends too.
TEST(OutputStream, NumbersArePlainDecimalDigitsWhereverTheBufferEnds) {
  for (std::size_t fill : {0u, 110u, 127u}) {
    fake::Reset();
    OutputStream& out = StandardOutput();
    std::string before(fill, '.');
    AppendBytes(out, before.data(), before.size());
    const std::int64_t numbers[] = {0,
                                    7,
                                    10,
                                    255,
                                    65536,
                                    4294967295,
                                    -12,
                                    std::numeric_limits<std::int64_t>::max(),
                                    std::numeric_limits<std::int64_t>::min()};
    for (std::int64_t n : numbers) {
      AppendNumber(out, n);
      AppendBytes(out, ",", 1);
    }
    WriteOut(out);
    EXPECT_EQ(fake::Output(), before +
                                  "0,7,10,255,65536,4294967295,-12,9223372036854775807,"
                                  "-9223372036854775808,")
        << fill;
  }
}

TEST(OutputStream, FailedWriteLosesTheBufferAndTheRestOfTheAppendButNotLaterAppends) {
  fake::Reset();
  fake::Sys().FailWriteAt = 1;
  fake::Sys().WriteError = 28;
  OutputStream& out = StandardOutput();
  std::string first = Bytes(200);
  AppendBytes(out, first.data(), first.size());  // the first 128 fail; 72 are dropped
  EXPECT_EQ(IoCode, 28);
  AppendBytes(out, "later", 5);
  WriteOut(out);
  EXPECT_EQ(fake::Output(), "later");
  EXPECT_EQ(IoCode, 28);  // kept until a test sees it; a later success leaves it
}

TEST(OutputStream, BindingFailsWithoutAHandleOrAFileType) {
  fake::Reset();
  fake::Sys().NoStandardOutput = true;
  OutputStream& out = StandardOutput();
  AppendBytes(out, "x", 1);
  EndLine(out);
  WriteOut(out);
  EXPECT_EQ(IoCode, IoCodeNoStandardOutput);
  EXPECT_FALSE(IsBound(out));
  EXPECT_TRUE(fake::Sys().OutputWrites.empty());

  // The next use tries again.
  IoCode = 0;
  fake::Sys().NoStandardOutput = false;
  AppendBytes(out, "y", 1);
  EXPECT_TRUE(IsBound(out));
  EXPECT_EQ(IoCode, 0);

  fake::Reset();
  fake::Sys().OutputKind = platform::FileKind::Unknown;
  AppendBytes(StandardOutput(), "z", 1);
  EXPECT_EQ(IoCode, IoCodeNoStandardOutput);
  EXPECT_EQ(fake::Sys().Closed, (std::vector<platform::Handle>{1}));
}

TEST(OutputStream, WriteOutOfAnUnboundStreamDoesNothing) {
  fake::Reset();
  fake::Sys().NoStandardOutput = true;
  WriteOut(StandardOutput());
  EXPECT_EQ(IoCode, 0);
}

}  // namespace
