// A message of roster-check as data: which text of the catalogue it is, and its
// arguments, each of its own kind. Its words in the user's language are made at the
// edge (words.h); a pattern given the wrong number or kind of arguments fails the build.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace check::diagnostics {

struct Finding;

// What an argument is, and so how the words show it. %d stands for a number, %s for
// any other kind.
enum class ArgumentKind : std::uint8_t {
  Number,     // a whole number
  Text,       // shown as it is: a file's name, the system's words, "UTF-8"
  Quotation,  // text of the user's, between the catalogue's quotation marks, escaped
  CodePoint,  // a character by its code point, "U+00A0" (with its Unicode name in English)
  Said,       // another message, in the same language: "3 errors"
  Command,    // a command that the user is told to type, for the shell at hand
  Line,       // a whole finding as its line: FILE:LINE:COLUMN: warning: TEXT
};

// A command that a finding suggests, as its action and operands: the renderer makes
// the command line for the shell at hand.
enum class Action : std::uint8_t {
  ConvertToCp1251,      // roster-check --to-cp1251 SOURCE TARGET
  MakeRosterFromTable,  // roster-check --from-table SOURCE TARGET: the table import
};

struct Suggestion {
  Action Do = Action::ConvertToCp1251;
  std::string Source{}, Target{};
  bool operator==(const Suggestion&) const = default;
};

// Text as a finding quotes it: what would show as nothing is already spelled out
// (text/quote.h), and a backslash is doubled; the quotation marks, and the escape of
// those marks inside, are the words'.
struct Quoted {
  std::string Shown;
  bool operator==(const Quoted&) const = default;
};

struct CodePoint {
  char32_t Character = 0;
  bool operator==(const CodePoint&) const = default;
};

struct Message;

// A finding about a file, quoted whole inside another message.
struct FindingLine {
  std::string File;
  std::shared_ptr<const Finding> What;
};

struct Argument {
  ArgumentKind Kind = ArgumentKind::Text;
  std::int64_t Number = 0;  // a Number; the character of a CodePoint
  std::string Text{};       // a Text; the shown text of a Quotation; the file of a Line
  std::shared_ptr<const Message> Said{};  // a Said message
  Suggestion Command{};                   // a Command
  std::shared_ptr<const Finding> Line{};  // a Line
};

bool operator==(const Argument& a, const Argument& b);

struct Message {
  const char* Id = "";             // the English pattern, which the catalogue knows it by
  const char* IdPlural = nullptr;  // for a message with plural forms, the English plural
  std::uint64_t Count = 0;         // which of its plural forms: the count it gives
  std::vector<Argument> Arguments{};
};

bool operator==(const Message& a, const Message& b);

// The kinds as a pattern names them, each with the type that a call gives for it.
namespace kinds {

struct NumberValue {
  std::int64_t Value;
  template <std::integral Whole>
  requires(!std::same_as<Whole, bool> && !std::same_as<Whole, char>) NumberValue(Whole value)
      : Value(static_cast<std::int64_t>(value)) {}
};

struct TextValue {
  std::string Value;
  TextValue(std::string_view text) : Value(text) {}
  TextValue(const std::string& text) : Value(text) {}
  TextValue(const char* text) : Value(text) {}
};

struct Number {
  static constexpr ArgumentKind Kind = ArgumentKind::Number;
  using Value = NumberValue;
};
struct Text {
  static constexpr ArgumentKind Kind = ArgumentKind::Text;
  using Value = TextValue;
};
struct Quote {
  static constexpr ArgumentKind Kind = ArgumentKind::Quotation;
  using Value = Quoted;
};
struct Code {
  static constexpr ArgumentKind Kind = ArgumentKind::CodePoint;
  using Value = CodePoint;
};
struct Said {
  static constexpr ArgumentKind Kind = ArgumentKind::Said;
  using Value = Message;
};
struct Command {
  static constexpr ArgumentKind Kind = ArgumentKind::Command;
  using Value = Suggestion;
};
struct Line {
  static constexpr ArgumentKind Kind = ArgumentKind::Line;
  using Value = FindingLine;
};

}  // namespace kinds

// The faults of a pattern. Each is a function that is not constexpr, so that a
// pattern that has one fails to compile, with the fault's name in the message.
namespace pattern_fault {
inline void PercentSignStartsNoDirective() {}
inline void NumberedAndUnnumberedDirectivesMixed() {}
inline void DirectiveNamesNoArgument() {}
inline void PercentDTakesANumberAndPercentSAnythingElse() {}
inline void ArgumentNotInThePattern() {}
inline void CountingArgumentIsNoNumber() {}
}  // namespace pattern_fault

// One directive of a printf pattern ("%d", "%s", "%2$s") at text[at], a '%' that is
// not "%%": its argument (from 0) and conversion, and its length.
struct Directive {
  std::size_t Argument = 0;
  char Conversion = 0;  // 'd' or 's'; 0 when the '%' starts no directive
  bool Numbered = false;
  std::size_t Length = 0;
};

constexpr Directive DirectiveAt(std::string_view text, std::size_t at, std::size_t next) {
  Directive found;
  std::size_t i = at + 1, number = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9')
    number = number * 10 + static_cast<std::size_t>(text[i++] - '0');
  found.Numbered = number > 0 && i < text.size() && text[i] == '$';
  i = found.Numbered ? i + 1 : at + 1;
  if (i >= text.size() || (text[i] != 'd' && text[i] != 's')) return found;
  found.Conversion = text[i];
  found.Argument = found.Numbered ? number - 1 : next;
  found.Length = i + 1 - at;
  return found;
}

// Fails the build unless every directive of the pattern names one of the arguments,
// with the conversion of its kind, and every argument is named.
template <std::size_t Count>
consteval void CheckPattern(std::string_view text, const std::array<ArgumentKind, Count>& kinds) {
  std::array<bool, Count + 1> used{};
  std::size_t next = 0;
  int numbered = -1;  // not known yet
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    if (i + 1 < text.size() && text[i + 1] == '%') {
      ++i;
      continue;
    }
    Directive d = DirectiveAt(text, i, next);
    if (d.Conversion == 0) pattern_fault::PercentSignStartsNoDirective();
    if (numbered >= 0 && numbered != d.Numbered)
      pattern_fault::NumberedAndUnnumberedDirectivesMixed();
    numbered = d.Numbered;
    if (!d.Numbered) ++next;
    if (d.Argument >= Count) pattern_fault::DirectiveNamesNoArgument();
    if ((d.Conversion == 'd') != (kinds[d.Argument] == ArgumentKind::Number))
      pattern_fault::PercentDTakesANumberAndPercentSAnythingElse();
    used[d.Argument] = true;
    i += d.Length - 1;
  }
  for (std::size_t i = 0; i < Count; ++i)
    if (!used[i]) pattern_fault::ArgumentNotInThePattern();
}

// The English text of a message where it is declared: xgettext finds the texts of the
// catalogue by these two names (scripts/po.py).
constexpr const char* English(const char* text) { return text; }

struct EnglishForms {
  const char* One;
  const char* Other;
};
constexpr EnglishForms EnglishPlural(const char* one, const char* other) { return {one, other}; }

// A message without plural forms, whose arguments are of these kinds in this order.
template <class... Kinds>
struct Pattern {
  const char* Id;
  consteval Pattern(const char* english) : Id(english) {
    CheckPattern<sizeof...(Kinds)>(english, {Kinds::Kind...});
  }
};

// A message with plural forms, chosen by its argument CountedBy (from 1, as in
// "%1$d"), a whole number.
template <std::size_t CountedBy, class... Kinds>
struct Plural {
  const char* Id;
  const char* IdPlural;
  consteval Plural(EnglishForms english) : Id(english.One), IdPlural(english.Other) {
    constexpr std::array<ArgumentKind, sizeof...(Kinds)> kinds{Kinds::Kind...};
    if (CountedBy < 1 || CountedBy > kinds.size() || kinds[CountedBy - 1] != ArgumentKind::Number)
      pattern_fault::CountingArgumentIsNoNumber();
    CheckPattern<sizeof...(Kinds)>(english.One, kinds);
    CheckPattern<sizeof...(Kinds)>(english.Other, kinds);
  }
};

namespace detail {

Argument Made(kinds::NumberValue number, ArgumentKind kind);
Argument Made(kinds::TextValue text, ArgumentKind kind);
Argument Made(Quoted quoted, ArgumentKind kind);
Argument Made(CodePoint code, ArgumentKind kind);
Argument Made(Message said, ArgumentKind kind);
Argument Made(Suggestion command, ArgumentKind kind);
Argument Made(FindingLine line, ArgumentKind kind);

}  // namespace detail

// The message of a pattern with its arguments: Say(msg::CourseNotANumber, 3, quoted).
template <class... Kinds>
Message Say(const Pattern<Kinds...>& pattern, typename Kinds::Value... arguments) {
  return {pattern.Id, nullptr, 0, {detail::Made(std::move(arguments), Kinds::Kind)...}};
}

template <std::size_t CountedBy, class... Kinds>
Message Say(const Plural<CountedBy, Kinds...>& pattern, typename Kinds::Value... arguments) {
  Message message{
      pattern.Id, pattern.IdPlural, 0, {detail::Made(std::move(arguments), Kinds::Kind)...}};
  message.Count = static_cast<std::uint64_t>(message.Arguments[CountedBy - 1].Number);
  return message;
}

}  // namespace check::diagnostics
