// roster-check's texts in the user's language. Every text that it prints is declared
// in English in a folder's messages.h (message.h), and looked up here in the catalogue
// that po/*.po compiles into the program, as GNU gettext looks texts up; a text
// without a translation stays English.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace check::diagnostics {

// The text in the language chosen by SelectLanguage: its translation, or english.
const char* Localized(const char* english);

// The form of a text for count, with the language's plural rule: singular or plural
// in English, one of three forms in Russian ("%d студент", "%d студента", "%d
// студентов").
const char* LocalizedPlural(const char* singular, const char* plural, std::uint64_t count);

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
