// Messages put into words: the pattern of the chosen language, and each argument as
// its kind shows it.

#include "check/diagnostics/words.h"

#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "check/diagnostics/localize.h"
#include "check/diagnostics/messages.h"
#include "check/text/quote.h"

namespace check::diagnostics {

namespace {

// A null IdPlural marks a message with one form only; with a plural, Count chooses the form, even
// if the chosen pattern never shows that number.
const char* PatternOf(const Message& message) {
  return message.IdPlural != nullptr ? LocalizedPlural(message.Id, message.IdPlural, message.Count)
                                     : Localized(message.Id);
}

// Unicode's names are English: a text in another language gives the code point alone.
std::string CodePointWords(char32_t character) {
  return SpeaksEnglish() ? text::NamedCodePoint(character) : text::CodePointName(character);
}

// Said and Line arguments lead back into Words, so a message may hold other messages to any depth,
// and the same commands serves them all.
std::string ArgumentWords(const Argument& argument, const CommandWords& commands) {
  switch (argument.Kind) {
    case ArgumentKind::Number: return std::to_string(argument.Number);
    case ArgumentKind::Text: return argument.Text;
    case ArgumentKind::Quotation: return QuotationWords(argument.Text);
    case ArgumentKind::CodePoint: return CodePointWords(static_cast<char32_t>(argument.Number));
    case ArgumentKind::Said: return Words(*argument.Said, commands);
    case ArgumentKind::Command:
      // An empty commands is accepted until a Command argument turns up, so callers whose messages
      // hold none may pass no renderer.
      if (!commands) throw std::logic_error("a command to put into words, and no renderer");
      return commands(argument.Command);
    case ArgumentKind::Line: return LineOf(argument.Text, *argument.Line, commands);
  }
  return "";
}

const Pattern<>& SeverityWord(Severity kind) {
  switch (kind) {
    case Severity::Error: return msg::ErrorWord;
    case Severity::Warning: return msg::WarningWord;
    case Severity::Note: break;
  }
  return msg::NoteWord;
}

// "\u00AB" for a mark that is no ASCII character: the code point of its UTF-8 bytes.
std::string Escaped(std::string_view mark) {
  if (mark.size() == 1) return "\\" + std::string(mark);
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(mark[i]) & 0x3Fu; };
  auto lead = static_cast<unsigned char>(mark[0]);
  unsigned code = mark.size() == 2 ? (lead & 0x1Fu) << 6 | byte(1)
                  : mark.size() == 3
                      ? (lead & 0x0Fu) << 12 | byte(1) << 6 | byte(2)
                      : (lead & 0x07u) << 18 | byte(1) << 12 | byte(2) << 6 | byte(3);
  // The longest escape is \U with eight digits, ten characters and the closing null, so it fits.
  char escape[16];
  std::snprintf(escape, sizeof escape, code < 0x10000 ? "\\u%04X" : "\\U%08X", code);
  return escape;
}

}  // namespace

std::string Words(const Message& message, const CommandWords& commands) {
  std::string_view pattern = PatternOf(message);
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') {
      out += pattern[i];
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    // next is the argument that an unnumbered directive would take. A '%' that begins no directive
    // stays as text, and the characters after it are copied by the next rounds.
    Directive d = DirectiveAt(pattern, i, next);
    if (d.Conversion == 0) {
      out += '%';
      continue;
    }
    // Numbered directives leave next alone, so a translation may put %2$d before %1$d.
    if (!d.Numbered) ++next;
    // The build checks the English patterns, and the catalogue's test every translation.
    if (d.Argument < message.Arguments.size())
      out += ArgumentWords(message.Arguments[d.Argument], commands);
    // The loop's own ++i steps over the last character: a directive of length 4 at 5 moves i to 8,
    // and the copying goes on at 9.
    i += d.Length - 1;
  }
  return out;
}

std::string LineOf(const std::string& file, const Finding& finding, const CommandWords& commands) {
  std::string line = file;
  // Without Placed, Where is not read, and the line and column are left out together.
  if (finding.Placed)
    line += ":" + std::to_string(finding.Where.Line) + ":" + std::to_string(finding.Where.Column);
  return line + ": " + Words(Say(SeverityWord(finding.Kind)), commands) + ": " +
         Words(finding.Text, commands);
}

// With the English marks, say "hi" becomes "say \"hi\"".
std::string QuotationWords(const std::string& shown) {
  std::string_view marks = Localized(msg::QuotationMarks.Id);
  std::size_t at = marks.find("%s");
  std::string_view open = marks.substr(0, at), close = marks.substr(at + 2);
  std::string out(open);
  for (std::size_t i = 0; i < shown.size();) {
    std::string_view rest = std::string_view(shown).substr(i);
    // An empty mark is ruled out first: every text starts with an empty string, so an empty
    // opening mark would always win and the closing one would never be looked for. Where both
    // marks are the same, the first test serves for both.
    std::string_view mark = !open.empty() && rest.starts_with(open)     ? open
                            : !close.empty() && rest.starts_with(close) ? close
                                                                        : std::string_view();
    if (mark.empty()) {
      // Copying single bytes is enough, since a mark in UTF-8 cannot match from the middle of
      // another character.
      out += shown[i++];
      continue;
    }
    out += Escaped(mark);
    i += mark.size();
  }
  return out.append(close);
}

}  // namespace check::diagnostics
