// Making findings and messages, and telling whether two are the same.

#include "check/diagnostics/finding.h"

#include <cstring>
#include <string>
#include <utility>

namespace check::diagnostics {

namespace {

// Notes stays empty here; a caller that wants notes adds them to the finding it gets back.
Finding Made(Severity kind, bool placed, const reference::Position& where, Message text,
             Topic about) {
  Finding finding;
  finding.Kind = kind;
  finding.Placed = placed;
  finding.Where = where;
  finding.Text = std::move(text);
  finding.About = about;
  return finding;
}

// Equal pointers settle it at once, two nulls included; strcmp runs only when neither is null.
bool SameText(const char* a, const char* b) {
  return a == b || (a != nullptr && b != nullptr && std::strcmp(a, b) == 0);
}

// Compares what the pointers hold, so two messages built separately but alike are equal; null
// equals only null.
template <class T>
bool SameShared(const std::shared_ptr<const T>& a, const std::shared_ptr<const T>& b) {
  return a == b || (a != nullptr && b != nullptr && *a == *b);
}

}  // namespace

namespace detail {

// Say picks the overload by the argument's type and passes the kind from the pattern. Fields that
// a kind doesn't use keep their defaults, which operator== relies on.
Argument Made(kinds::NumberValue number, ArgumentKind kind) {
  return {.Kind = kind, .Number = number.Value};
}
Argument Made(kinds::TextValue text, ArgumentKind kind) {
  return {.Kind = kind, .Text = std::move(text.Value)};
}
Argument Made(Quoted quoted, ArgumentKind kind) {
  return {.Kind = kind, .Text = std::move(quoted.Shown)};
}
// Shares the Number field with plain numbers: U+00A0 is stored as 160, and only Kind tells it from
// the number 160.
Argument Made(CodePoint code, ArgumentKind kind) {
  return {.Kind = kind, .Number = static_cast<std::int64_t>(code.Character)};
}
// Held through a pointer because a Message itself contains Arguments; copies of the argument share
// the one const message.
Argument Made(Message said, ArgumentKind kind) {
  return {.Kind = kind, .Said = std::make_shared<const Message>(std::move(said))};
}
Argument Made(Suggestion command, ArgumentKind kind) {
  return {.Kind = kind, .Command = std::move(command)};
}
Argument Made(FindingLine line, ArgumentKind kind) {
  return {.Kind = kind, .Text = std::move(line.File), .Line = std::move(line.What)};
}

}  // namespace detail

// Goes down into nested messages and findings through SameShared.
bool operator==(const Argument& a, const Argument& b) {
  return a.Kind == b.Kind && a.Number == b.Number && a.Text == b.Text &&
         SameShared(a.Said, b.Said) && a.Command == b.Command && SameShared(a.Line, b.Line);
}

// Count takes part, as it selects the plural form.
bool operator==(const Message& a, const Message& b) {
  return SameText(a.Id, b.Id) && SameText(a.IdPlural, b.IdPlural) && a.Count == b.Count &&
         a.Arguments == b.Arguments;
}

bool operator==(const Finding& a, const Finding& b) {
  return a.Kind == b.Kind && a.Placed == b.Placed && a.Where.Line == b.Where.Line &&
         a.Where.Column == b.Where.Column && a.Where.Offset == b.Where.Offset && a.Text == b.Text &&
         a.About == b.About && a.Notes == b.Notes;
}

Finding Error(const reference::Position& where, Message text, Topic about) {
  return Made(Severity::Error, true, where, std::move(text), about);
}

Finding Warning(const reference::Position& where, Message text, Topic about) {
  return Made(Severity::Warning, true, where, std::move(text), about);
}

Finding Note(const reference::Position& where, Message text) {
  return Made(Severity::Note, true, where, std::move(text), Topic::Other);
}

// Has no place, so FindingQueue orders it as offset 0, and Topic::Other keeps it from being held
// back however many there are.
Finding FileError(Message text) {
  return Made(Severity::Error, false, {}, std::move(text), Topic::Other);
}

Finding FileNote(Message text) {
  return Made(Severity::Note, false, {}, std::move(text), Topic::Other);
}

}  // namespace check::diagnostics
