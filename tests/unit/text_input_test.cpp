// The text-input operations over input delivered in pieces of every size, so that
// line ends, byte 26 and tokens fall across the edges of the 128-byte buffer.

#include "roster/text_input.h"

#include <gtest/gtest.h>

#include <string>

#include "fake_system.h"
#include "support/failure.h"
#include "support/io_code.h"
#include "support/io_messages.h"

namespace {

class TextInputTest : public ::testing::TestWithParam<std::uint32_t> {
 protected:
  void SetUp() override { fake::Reset(); }

  void Open(const std::string& content) {
    fake::Sys().Files["in"] = content;
    fake::Sys().ReadLimit = GetParam();
    OpenTextInput(in, "in");
    ASSERT_EQ(IoCode, 0);
  }

  std::string Line() {
    Text line;
    ReadLineText(in, line);
    return std::string(line.Bytes ? line.Bytes : "", line.Length);
  }

  TextInput in;
};

INSTANTIATE_TEST_SUITE_P(ReadSizes, TextInputTest, ::testing::Values(1u, 2u, 3u, 127u, 128u));

TEST_P(TextInputTest, LineEndsAreLineFeedWithOrWithoutCarriageReturn) {
  Open("one\r\ntwo\nthree\rfour\r\r\nfive\r");
  EXPECT_EQ(Line(), "one");
  SkipToNextLine(in);
  EXPECT_EQ(Line(), "two");
  SkipToNextLine(in);
  EXPECT_EQ(Line(), "threefour");  // a lone CR is dropped, not a line end
  SkipToNextLine(in);
  EXPECT_EQ(Line(), "five");
  EXPECT_TRUE(AtEndOfFile(in));
}

TEST_P(TextInputTest, LineKeepsEveryOtherByte) {
  Open(std::string("a\0b\tc\x80\xFF\xB8", 8) + "\r\n");
  EXPECT_EQ(Line(), std::string("a\0b\tc\x80\xFF\xB8", 8));
}

// Lines are scanned several bytes at a time: a byte that matters must be found
// at every place in such a group, and the bytes just around the line ends must not.
TEST_P(TextInputTest, EveryByteIsFoundWhereverItStandsInTheLine) {
  for (std::size_t place = 0; place < 20; ++place) {
    for (int byte : {0, 9, 25, 27, 32, 127, 128, 255}) {  // ordinary: kept in place
      std::string line(20, 'x');
      line[place] = static_cast<char>(byte);
      Open(line + "\r\nnext");
      EXPECT_EQ(Line(), line) << place << " " << byte;
    }
    std::string before(place, 'x');
    Open(before + "\n" + "yy");
    EXPECT_EQ(Line(), before) << place;
    Open(before + "\r" + "yy\n");
    EXPECT_EQ(Line(), before + "yy") << place;  // a lone CR is dropped
    Open(before + "\x1A" + "yy\n");
    EXPECT_EQ(Line(), before) << place;
  }
}

TEST_P(TextInputTest, LongLineIsReadWhole) {
  std::string line(100000, 'x');
  for (std::size_t i = 0; i < line.size(); i += 97) line[i] = static_cast<char>(0xC0 + i % 64);
  Open(line + "\r\nnext");
  EXPECT_EQ(Line(), line);
  SkipToNextLine(in);
  EXPECT_EQ(Line(), "next");
}

TEST_P(TextInputTest, ByteTwentySixEndsTheFileWhereverItStands) {
  Open(
      "ab\x1A"
      "cd\nef");
  EXPECT_EQ(Line(), "ab");
  EXPECT_TRUE(AtEndOfFile(in));
  SkipToNextLine(in);
  EXPECT_EQ(ReadInteger(in), 0);
  EXPECT_EQ(Line(), "");
  EXPECT_TRUE(AtEndOfFile(in));
  EXPECT_EQ(IoCode, 0);
}

TEST_P(TextInputTest, AtEndOfFileConsumesNothing) {
  Open("\n\nx");
  EXPECT_FALSE(AtEndOfFile(in));
  SkipToNextLine(in);
  EXPECT_FALSE(AtEndOfFile(in));
  EXPECT_EQ(Line(), "");
  SkipToNextLine(in);
  EXPECT_EQ(Line(), "x");
  EXPECT_TRUE(AtEndOfFile(in));
  EXPECT_TRUE(AtEndOfFile(in));
}

TEST_P(TextInputTest, IntegersSkipBlanksAndControlBytesAcrossLines) {
  Open(std::string(" \t\r\n\n\x01\x1F\0 12 -3\r\n\r\n+4\x7F", 22));
  EXPECT_EQ(ReadInteger(in), 12);
  EXPECT_EQ(ReadInteger(in), -3);
  EXPECT_EQ(ReadInteger(in), 0);  // "+4\x7F" is one token, and malformed
  EXPECT_EQ(IoCode, IoCodeBadNumber);
}

TEST_P(TextInputTest, MissingNumberAtTheEndIsZeroWithoutFailure) {
  Open("5 \r\n  ");
  EXPECT_EQ(ReadInteger(in), 5);
  EXPECT_EQ(ReadInteger(in), 0);
  EXPECT_EQ(IoCode, 0);
}

TEST_P(TextInputTest, TokenEndsAfterItsThirtySecondByte) {
  // The 32nd byte is a digit of its own, so that a token cut one byte early or
  // late reads another number.
  Open(std::string(31, '0') + "117 8");
  EXPECT_EQ(ReadInteger(in), 1);   // 31 zeros and a 1
  EXPECT_EQ(ReadInteger(in), 17);  // the 33rd byte begins the next token
  EXPECT_EQ(ReadInteger(in), 8);
  EXPECT_EQ(IoCode, 0);
}

// Short runs of digits are read where they stand in the buffer; longer ones, and
// those that a block edge cuts, go through the whole-token parse. Both must agree.
TEST_P(TextInputTest, DigitRunsReadAlikeWhateverTheirLengthAndPlace) {
  Open("7 123456789\r\n1234567890 2147483647\t0000000000042 000000009 2147483648 5\x1A");
  for (std::int32_t expected : {7, 123456789, 1234567890, 2147483647, 42, 9}) {
    EXPECT_EQ(ReadInteger(in), expected);
    EXPECT_EQ(IoCode, 0) << expected;
  }
  ReadInteger(in);
  EXPECT_EQ(IoCode, IoCodeBadNumber);  // one past the largest
  IoCode = 0;
  EXPECT_EQ(ReadInteger(in), 5);
  EXPECT_EQ(ReadInteger(in), 0);
  EXPECT_EQ(IoCode, 0);
}

TEST_P(TextInputTest, NumberStopsInFrontOfByteTwentySix) {
  Open(
      "42\x1A"
      "7");
  EXPECT_EQ(ReadInteger(in), 42);
  EXPECT_EQ(ReadInteger(in), 0);
  EXPECT_TRUE(AtEndOfFile(in));
}

TEST_P(TextInputTest, SkipConsumesThroughTheLineFeedOnly) {
  Open("abc\rdef\r\n9");
  SkipToNextLine(in);
  EXPECT_EQ(ReadInteger(in), 9);
}

// A fresh scripted system holding content as the file "in", delivered in reads of
// at most readLimit bytes, and "in" opened on it.
void OpenScripted(TextInput& in, const std::string& content, std::uint32_t readLimit) {
  fake::Reset();
  fake::Sys().Files["in"] = content;
  fake::Sys().ReadLimit = readLimit;
  OpenTextInput(in, "in");
}

// Small numbers are read where they stand in the buffer when the bytes around them
// are there, and by the full rules when a block edge cuts them: with reads of every
// size the edges fall at every place, and the results must agree.
TEST(TextInput, ReadsAlikeWithBlockEdgesAtEveryPlace) {
  const std::string block = "12 3\r\n45\r\nname line\r\n 6 78\n9\r\r\n\nx y\r\n";
  const std::string blockTrace = "12,3,S,45,S,[name line],S,6,78,S,9,S,more,S,[x y],S,";
  std::string content;
  std::string expected;
  for (int i = 0; i < 5; ++i) content += block, expected += blockTrace;
  content += "7";
  expected += "7,S,end";
  for (std::uint32_t readLimit = 1; readLimit <= TextInputBufferSize; ++readLimit) {
    TextInput in;
    OpenScripted(in, content, readLimit);
    std::string trace;
    auto number = [&] { trace += std::to_string(ReadInteger(in)) + ","; };
    auto skip = [&] { SkipToNextLine(in), trace += "S,"; };
    for (int i = 0; i < 5; ++i) {
      number(), number(), skip(), number(), skip();
      Text line;
      ReadLineText(in, line);
      trace += "[" + std::string(line.Bytes, line.Length) + "],";
      skip(), number(), number(), skip(), number(), skip();
      trace += AtEndOfFile(in) ? "end," : "more,";
      skip();
      Text last;
      ReadLineText(in, last);
      trace += "[" + std::string(last.Bytes, last.Length) + "],";
      skip();
    }
    number(), skip();
    trace += AtEndOfFile(in) ? "end" : "more";
    EXPECT_EQ(trace, expected) << "reads of " << readLimit;
    EXPECT_EQ(IoCode, 0) << "reads of " << readLimit;
  }
}

TEST(TextInput, ReadsBlocksOfOneHundredTwentyEightBytesAndNoneTwice) {
  for (std::size_t size : {0u, 1u, 127u, 128u, 129u, 255u, 256u, 257u}) {
    fake::Reset();
    fake::Sys().Files["in"] = std::string(size, 'a');
    TextInput in;
    OpenTextInput(in, "in");
    SkipToNextLine(in);
    EXPECT_TRUE(AtEndOfFile(in));
    EXPECT_TRUE(AtEndOfFile(in));
    // Every block once, then the empty read that finds the end.
    EXPECT_EQ(fake::Sys().Reads, static_cast<int>((size + 127) / 128 + 1)) << size << " bytes";
  }
}

TEST(TextInput, FailedReadRecordsItsCodeAndEndsTheInput) {
  fake::Reset();
  fake::Sys().Files["in"] = std::string(300, 'a') + "\n";
  fake::Sys().FailReadAt = 2;
  fake::Sys().ReadError = 23;
  TextInput in;
  OpenTextInput(in, "in");
  SkipToNextLine(in);
  EXPECT_EQ(IoCode, 23);
  EXPECT_TRUE(AtEndOfFile(in));
  EXPECT_EQ(fake::Sys().Reads, 2);
}

TEST(TextInput, BrokenPipeIsTheEndOfInputAndNoFailure) {
  fake::Reset();
  fake::Sys().Files["in"] = "abc";
  fake::Sys().FailReadAt = 1;
  fake::Sys().ReadError = platform::ErrorBrokenPipe;
  TextInput in;
  OpenTextInput(in, "in");
  EXPECT_TRUE(AtEndOfFile(in));
  EXPECT_EQ(IoCode, 0);
}

TEST(TextInput, OpenAndCloseRecordTheSystemsNumbers) {
  fake::Reset();
  fake::Sys().OpenErrors["locked"] = 32;
  TextInput in;
  OpenTextInput(in, "missing");
  EXPECT_EQ(IoCode, 2);
  OpenTextInput(in, "locked");
  EXPECT_EQ(IoCode, 32);
  EXPECT_EQ(in.State, InputState::Closed);

  IoCode = 0;
  fake::Sys().Files["in"] = "";
  fake::Sys().CloseError = 6;
  OpenTextInput(in, "in");
  CloseTextInput(in);
  EXPECT_EQ(IoCode, 6);
  EXPECT_EQ(in.State, InputState::Closed);
}

TEST(TextInput, StandardInputIsBoundOnFirstUse) {
  fake::Reset();
  fake::Sys().StandardInput = "first line\r\nsecond\r\n";
  TextInput in;
  BindStandardInputOnFirstUse(in);
  SkipToNextLine(in);
  EXPECT_EQ(IoCode, 0);
  {
    Text rest;  // released before the reset takes its memory back
    ReadLineText(in, rest);
    EXPECT_EQ(std::string(rest.Bytes, rest.Length), "second");
  }

  fake::Reset();
  fake::Sys().NoStandardInput = true;
  TextInput none;
  BindStandardInputOnFirstUse(none);
  SkipToNextLine(none);
  EXPECT_EQ(IoCode, IoCodeNoStandardInput);
  EXPECT_EQ(none.State, InputState::Unbound);
}

}  // namespace
