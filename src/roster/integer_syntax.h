// The syntax of a number in the roster file, apart from how its bytes are read.
#pragma once

#include <cstdint>

// Parses a whole token; false when it is not exactly one number within 32 bits.
bool ParseInteger(const unsigned char* token, std::uint32_t length, std::int32_t* value);
