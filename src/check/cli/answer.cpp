// The answer read through the seam, which gives a console's line as the letters typed.

#include "check/cli/answer.h"

#include "platform/checker_system.h"

namespace check::cli {

Answer AnswerOf(const std::string& line) {
  return line.find_first_not_of(" \t") == std::string::npos ? Answer::Yes : Answer::No;
}

Answer Ask() {
  std::string line;
  bool ended = false;
  if (platform::ReadAnswer(&line, &ended) != 0 || ended) return Answer::No;
  return AnswerOf(line);
}

void WaitForALine() {
  std::string line;
  bool ended = false;
  platform::ReadAnswer(&line, &ended);
}

}  // namespace check::cli
