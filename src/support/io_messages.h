// The I/O codes that the program knows by number: its own three, and the message
// table of those that have a text.
#pragma once

#include <cstddef>

// The I/O codes of the program's own.
inline constexpr int IoCodeNoStandardInput = 104;
inline constexpr int IoCodeNoStandardOutput = 105;
inline constexpr int IoCodeBadNumber = 106;

// The message for an I/O code, or nullptr when the code has no text of its own.
const char* IoMessage(int code);

// Room for the message of any code: "I/O error -2147483648" and its zero.
inline constexpr std::size_t IoMessageRoom = 32;

// The message of an EInOutError for a code: the table's text, or "I/O error N"
// written into fallback for a code without one.
const char* IoMessageText(int code, char (&fallback)[IoMessageRoom]);
