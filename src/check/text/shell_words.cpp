// Quoting for the shells that a person types commands into: sh's single quotes, and
// cmd's double quotes with its percent signs kept out of them.

#include "check/text/shell_words.h"

#include <string_view>

namespace check::text {

namespace {

// A word that the shell takes as it stands: nothing that it would expand, split or
// treat as an assignment. A backslash is a separator of folders to cmd, an escape to sh.
bool Plain(const std::string& word, Shell shell) {
  if (word.empty()) return false;
  std::string_view safe = shell == Shell::Cmd ? "._-/\\:+=," : "._-/:+,";
  for (char c : word) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 safe.find(c) != std::string_view::npos || static_cast<unsigned char>(c) >= 0x80;
    if (!plain) return false;
  }
  return true;
}

// Everything between single quotes is literal to sh but a single quote, which
// closes them, is put in as '\''.
std::string QuotedForSh(const std::string& word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// cmd expands %NAME% even between double quotes, but not a %^NAME% that it finds
// no variable for; it then takes the caret away. So each percent sign stands
// outside the quotes, behind a caret. Backslashes in front of a closing quote are
// doubled, as the program's parser of its command line wants them.
std::string QuotedForCmd(const std::string& word) {
  std::string out;
  std::size_t start = 0;
  for (;;) {
    std::size_t percent = word.find('%', start);
    std::string piece = word.substr(start, percent - start);
    if (!piece.empty() && !Plain(piece, Shell::Cmd)) {
      std::size_t backslashes = piece.size() - piece.find_last_not_of('\\') - 1;
      piece = "\"" + piece + std::string(backslashes, '\\') + "\"";
    }
    out += piece;
    if (percent == std::string::npos) return out;
    out += "^%";
    start = percent + 1;
  }
}

std::string Quoted(const std::string& word, Shell shell) {
  if (Plain(word, shell)) return word;
  if (word.empty()) return shell == Shell::Cmd ? "\"\"" : "''";
  return shell == Shell::Cmd ? QuotedForCmd(word) : QuotedForSh(word);
}

}  // namespace

std::string CommandLine(const CommandStyle& style, std::initializer_list<std::string> arguments) {
  std::string line = Quoted(style.Program, style.Kind);
  for (const std::string& argument : arguments) line += " " + Quoted(argument, style.Kind);
  return line;
}

}  // namespace check::text
