// The number syntax of the roster file, token by token.

#include "roster/integer_syntax.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace {

// Runs single tokens through ParseInteger and compares each result with a table of accepted and
// refused spellings. Parse turns the success flag and the out parameter into an optional, so a
// refused token can't be mistaken for the number 0.
std::optional<std::int32_t> Parse(const char* token) {
  std::int32_t value = 0;
  auto* bytes = reinterpret_cast<const unsigned char*>(token);
  // The length leaves out the terminating zero, so "" arrives as a token of length 0.
  if (!ParseInteger(bytes, static_cast<std::uint32_t>(std::strlen(token)), &value))
    return std::nullopt;
  return value;
}

struct Case {
  const char* Token;
  std::optional<std::int32_t> Value;  // nullopt: malformed
};

// Decimal numbers must fit the signed range, so 2147483648 passes only with a minus. Hexadecimal
// digits fill 32 bits as a pattern: $FFFFFFFF is -1, while $100000000 needs a 33rd bit and is
// refused. A sign goes before the prefix, and one stray character refuses the whole token.
TEST(IntegerSyntax, AcceptsExactlyTheNumbersOfTheFormat) {
  const Case cases[] = {
      {"0", 0},
      {"7", 7},
      {"+7", 7},
      {"-1", -1},
      {"007", 7},  // a leading zero is no octal
      {"300", 300},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"+2147483647", 2147483647},
      {"0000000000000000000000000000042", 42},
      {"$1F", 31},
      {"x1F", 31},
      {"X1f", 31},
      {"0x1F", 31},
      {"0X1f", 31},
      {"$FFFFFFFF", -1},
      {"$80000000", INT32_MIN},
      {"$0000000000FF", 255},  // leading zeros are free
      {"-$1", -1},
      {"-0x10", -16},
      {"+x0", 0},
      {"2147483648", std::nullopt},
      {"+2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"$100000000", std::nullopt},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"x", std::nullopt},
      {"0x", std::nullopt},
      {"-0x", std::nullopt},
      {"+-1", std::nullopt},
      {"--1", std::nullopt},
      {"1+", std::nullopt},
      {"1,5", std::nullopt},
      {"1.5", std::nullopt},
      {"12a", std::nullopt},
      {"$1G", std::nullopt},
      {"0x$1", std::nullopt},
      {"$-1", std::nullopt},
      {"five", std::nullopt},
      {"\xB9", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.Token), c.Value) << "token '" << c.Token << "'";
}

}  // namespace
