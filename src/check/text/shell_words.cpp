// Quoting for the shells that a person types commands into: sh's single quotes,
// PowerShell's, and cmd's double quotes with its percent signs kept out of them.

#include "check/text/shell_words.h"

#include <string_view>

namespace check::text {

namespace {

// A word that the shell takes as it stands: nothing that it would expand, split or
// treat as an assignment. A backslash is a separator of folders to cmd and to
// PowerShell, an escape to sh; a comma makes a list in PowerShell.
bool Plain(std::string_view word, Shell shell) {
  if (word.empty()) return false;
  std::string_view safe = shell == Shell::Sh           ? "._-/:+,"
                          : shell == Shell::PowerShell ? "._-/\\:+="
                                                       : "._-/\\:+=,";
  for (std::size_t i = 0; i < word.size(); ++i) {
    auto c = static_cast<unsigned char>(word[i]);
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 safe.find(static_cast<char>(c)) != std::string_view::npos || c >= 0x80;
    // PowerShell takes the typographic quotes (U+2018 to U+201E, E2 80 98 to 9E) for
    // its own, and the dashes (U+2013 to U+2015) for a hyphen.
    if (shell == Shell::PowerShell && c == 0xE2 && i + 2 < word.size() && word[i + 1] == '\x80' &&
        static_cast<unsigned char>(word[i + 2]) >= 0x93 &&
        static_cast<unsigned char>(word[i + 2]) <= 0x9E)
      return false;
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

// Whether word[at] begins one of U+2018 to U+201B, which PowerShell takes for a
// single quote.
bool TypographicSingleQuote(const std::string& word, std::size_t at) {
  return word.compare(at, 2, "\xE2\x80") == 0 && at + 2 < word.size() &&
         static_cast<unsigned char>(word[at + 2]) >= 0x98 &&
         static_cast<unsigned char>(word[at + 2]) <= 0x9B;
}

// Between single quotes PowerShell expands nothing; a quote inside is doubled, and
// so is a typographic single quote.
std::string QuotedForPowerShell(const std::string& word) {
  std::string out = "'";
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] == '\'')
      out += '\'';
    else if (TypographicSingleQuote(word, i))
      out += word.substr(i, 3);
    out += word[i];
  }
  return out + "'";
}

// Backslashes in front of a closing quote are doubled, as the program's parser of
// its command line wants them.
std::string InCmdQuotes(const std::string& piece) {
  std::size_t backslashes = piece.size() - (piece.find_last_not_of('\\') + 1);  // npos + 1 is 0
  return "\"" + piece + std::string(backslashes, '\\') + "\"";
}

// cmd expands %NAME% at its prompt even between double quotes, but leaves it as it
// is when no variable has that name, and no name begins with a quote. So each
// percent sign stands between two quoted pieces ("x"%"PATH"%"y.txt"), and the program
// gets the quotes taken away. Carets and ampersands are literal between quotes.
std::string QuotedForCmd(const std::string& word) {
  if (word.find('%') == std::string::npos) return InCmdQuotes(word);
  std::string out;
  for (std::size_t start = 0;;) {
    std::size_t percent = word.find('%', start);
    out += InCmdQuotes(word.substr(start, percent - start));
    if (percent == std::string::npos) return out;
    out += '%';
    start = percent + 1;
  }
}

std::string Quoted(const std::string& word, Shell shell) {
  if (Plain(word, shell)) return word;
  switch (shell) {
    case Shell::Sh: return QuotedForSh(word);
    case Shell::Cmd: return QuotedForCmd(word);
    case Shell::PowerShell: break;
  }
  return QuotedForPowerShell(word);
}

}  // namespace

std::string CommandLine(const CommandStyle& style, std::initializer_list<std::string> arguments) {
  std::string line = Quoted(style.Program, style.Kind);
  // PowerShell takes a quoted word first on the line for a text, and runs it with "&".
  if (style.Kind == Shell::PowerShell && !Plain(style.Program, style.Kind)) line = "& " + line;
  for (const std::string& argument : arguments) line += " " + Quoted(argument, style.Kind);
  return line;
}

}  // namespace check::text
