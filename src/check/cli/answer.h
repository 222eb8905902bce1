// An answer typed at an offer in a window of its own: only Enter alone carries the
// offer out. Anything typed before it (н, n, or a letter of either keyboard layout,
// where the key of "y" types "н"), the window closed, or the input at its end
// changes nothing.
#pragma once

#include <string>

namespace check::cli {

enum class Answer { Yes, No };

// The answer that a line typed means: Yes for an empty line, spaces aside.
Answer AnswerOf(const std::string& line);

// Reads the answer from the console.
Answer Ask();

// Reads one line and drops it: the wait before a window of its own closes.
void WaitForALine();

}  // namespace check::cli
