// roster-check's texts in the user's language. Every text that it prints is written
// in English where it is used, marked with Localized() or LocalizedPlural(), and
// looked up in the catalogue that po/*.po compiles into the program, as GNU gettext
// looks texts up; a text without a translation stays English.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace check::diagnostics {

// The text in the language chosen by SelectLanguage: its translation, or english.
// english is a literal, so that xgettext finds it.
const char* Localized(const char* english);

// The form of a text for count, with the language's plural rule: singular or plural
// in English, one of three forms in Russian ("%d студент", "%d студента", "%d
// студентов").
const char* LocalizedPlural(const char* singular, const char* plural, std::uint64_t count);

// Marks a text for the catalogue where it is written (a table, a constant) and does
// not look it up: Localized() does that where the text is used.
constexpr const char* MarkedText(const char* english) { return english; }

// One argument of a message: a text (%s) or a whole number (%d).
struct MessageArgument {
  std::string Text;
  bool IsNumber = false;

  MessageArgument(std::string_view text) : Text(text) {}
  MessageArgument(const std::string& text) : Text(text) {}
  MessageArgument(const char* text) : Text(text) {}
  template <std::integral Number>
  requires(!std::same_as<Number, char> && !std::same_as<Number, bool>)
      MessageArgument(Number number)
      : Text(std::to_string(number)), IsNumber(true) {}
};

// A message with its arguments in place, in the printf form that gettext checks:
// "%s" takes a text, "%d" a whole number, in the order given, and "%2$s" the second
// argument wherever it stands, so that a translation can reorder them; "%%" is a
// percent sign. A whole sentence is one message: never glue translated pieces.
std::string Format(const char* pattern, std::initializer_list<MessageArgument> arguments);

// The language of the texts, chosen as gettext chooses it from LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG, with systemLanguage ("ru", "ru-RU") where none of the last
// three is set: the user's UI language on Windows, nothing elsewhere. "" is English.
std::string ChooseLanguage(const char* (*variable)(const char* name),
                           std::string_view systemLanguage);

// Whether the texts are the program's own, English ones: no catalogue is chosen.
bool SpeaksEnglish();

// From now on Localized() answers in language ("ru", or "" for English); a language
// without a catalogue is English.
void SelectLanguage(std::string_view language);

}  // namespace check::diagnostics
