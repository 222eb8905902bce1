// Quoting for the shells that a person types commands into: sh's single quotes, and
// cmd's double quotes.

#include "check/command_line.h"

namespace {

bool Plain(const std::string& word) {
  // An empty word is not plain, so it gets quotes; bare, it would vanish from the line.
  if (word.empty()) return false;
  for (char c : word) {
    // Bytes outside ASCII pass too; the cast is needed because a signed char holds them as
    // negative numbers.
    bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                std::string_view("._-/\\:+=,").find(c) != std::string_view::npos ||
                static_cast<unsigned char>(c) >= 0x80;
    if (!safe) return false;
  }
  return true;
}

std::string Quoted(const std::string& word, Shell shell) {
  if (Plain(word)) return word;
  if (shell == Shell::Cmd) return "\"" + word + "\"";
  std::string out = "'";
  // Nothing can be escaped inside sh's single quotes, so a quote closes them, adds \' and reopens
  // them: it's becomes 'it'\''s'.
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

std::string CommandLine(const CommandStyle& style, std::initializer_list<std::string> arguments) {
  std::string line = Quoted(style.Program, style.Kind);
  for (const std::string& argument : arguments) line += " " + Quoted(argument, style.Kind);
  return line;
}
