// Making findings, and the line of each.

#include "check/diagnostics/finding.h"

#include <string>
#include <utility>

#include "check/diagnostics/localize.h"

namespace check::diagnostics {

namespace {

Finding Made(Severity kind, bool placed, const reference::Position& where, std::string text,
             Topic about) {
  Finding finding;
  finding.Kind = kind;
  finding.Placed = placed;
  finding.Where = where;
  finding.Text = std::move(text);
  finding.About = about;
  return finding;
}

// The severity words, in the language of the texts (error, warning, note).
const char* SeverityWord(Severity kind) {
  switch (kind) {
    case Severity::Error: return Localized("error");
    case Severity::Warning: return Localized("warning");
    case Severity::Note: return Localized("note");
  }
  return "";
}

}  // namespace

Finding Error(const reference::Position& where, std::string text, Topic about) {
  return Made(Severity::Error, true, where, std::move(text), about);
}

Finding Warning(const reference::Position& where, std::string text, Topic about) {
  return Made(Severity::Warning, true, where, std::move(text), about);
}

Finding Note(const reference::Position& where, std::string text) {
  return Made(Severity::Note, true, where, std::move(text), Topic::Other);
}

Finding FileError(std::string text) {
  return Made(Severity::Error, false, {}, std::move(text), Topic::Other);
}

Finding FileNote(std::string text) {
  return Made(Severity::Note, false, {}, std::move(text), Topic::Other);
}

std::string FormatFinding(const std::string& file, const Finding& finding) {
  std::string line = file;
  if (finding.Placed)
    line += ":" + std::to_string(finding.Where.Line) + ":" + std::to_string(finding.Where.Column);
  return line + ": " + SeverityWord(finding.Kind) + ": " + finding.Text;
}

}  // namespace check::diagnostics
