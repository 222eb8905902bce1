// The reference's text input: the whole of input.txt in memory and a read
// position, with the five reading operations that define the file's format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace reference {

struct Input {
  std::string Bytes;       // the whole file
  std::size_t At = 0;      // the next byte to take
  bool BadNumber = false;  // a malformed number was read (I/O code 106)
};

// What the test after a reading step raises: the run ends with code 106.
struct BadNumberFailure {};

bool AtEndOfFile(const Input& in);
std::string ReadLineText(Input& in);
void SkipToNextLine(Input& in);
std::int32_t ReadInteger(Input& in);
void TestIoCode(const Input& in);

// The number syntax on a whole token; false when the token is malformed.
bool ParseInteger(const std::string& token, std::int32_t& value);

}  // namespace reference
