// The I/O codes that the program knows by number: its own three, and the message
// table of those that have a text.
#pragma once

// The I/O codes of the program's own.
inline constexpr int IoCodeNoStandardInput = 104;
inline constexpr int IoCodeNoStandardOutput = 105;
inline constexpr int IoCodeBadNumber = 106;

// The message for an I/O code, or nullptr when the code has no text of its own.
const char* IoMessage(int code);
