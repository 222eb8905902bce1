// Looking texts up in the chosen language's catalogue, the language chosen as
// gettext chooses it, and messages with their arguments put in.

#include "check/diagnostics/localize.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include "check/diagnostics/catalogue.h"

namespace check::diagnostics {

namespace {

// The chosen catalogue, with its messages by English text; nullptr for English.
struct Chosen {
  const Catalogue* Texts = nullptr;
  std::unordered_map<std::string_view, const CatalogueEntry*> ById;
};

Chosen& Current() {
  static Chosen chosen;
  return chosen;
}

const CatalogueEntry* Find(const char* english) {
  const Chosen& chosen = Current();
  if (chosen.Texts == nullptr) return nullptr;
  auto found = chosen.ById.find(english);
  return found == chosen.ById.end() ? nullptr : found->second;
}

const Catalogue* CatalogueFor(std::string_view language) {
  for (std::size_t i = 0; i < CatalogueCount; ++i)
    if (language == Catalogues[i].Language) return &Catalogues[i];
  return nullptr;
}

// "ru_RU.UTF-8@euro" and "ru-RU" as gettext takes them apart: the language alone.
std::string_view LanguageOf(std::string_view locale) {
  return locale.substr(0, locale.find_first_of("_-.@"));
}

bool IsCLocale(std::string_view locale) {
  return locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

// The first language of a list that roster-check speaks: one that has a catalogue,
// or English, whose texts are the program's own.
std::string FirstSpoken(std::string_view list) {
  while (!list.empty()) {
    std::string_view entry = list.substr(0, list.find(':'));
    list.remove_prefix(std::min(list.size(), entry.size() + 1));
    std::string_view language = LanguageOf(entry);
    if (language == "en" || IsCLocale(entry)) return "";
    if (CatalogueFor(language) != nullptr) return std::string(language);
  }
  return "";
}

}  // namespace

const char* Localized(const char* english) {
  const CatalogueEntry* entry = Find(english);
  return entry != nullptr && entry->IdPlural == nullptr ? entry->Forms[0] : english;
}

const char* LocalizedPlural(const char* singular, const char* plural, std::uint64_t count) {
  const CatalogueEntry* entry = Find(singular);
  if (entry == nullptr || entry->IdPlural == nullptr) return count == 1 ? singular : plural;
  unsigned long form = Current().Texts->PluralForm(static_cast<unsigned long>(count));
  return form < 4 && entry->Forms[form] != nullptr ? entry->Forms[form] : entry->Forms[0];
}

std::string ChooseLanguage(const char* (*variable)(const char* name),
                           std::string_view systemLanguage) {
  auto set = [&](const char* name) -> std::string_view {
    const char* value = variable(name);
    return value != nullptr ? value : "";
  };
  std::string_view locale = set("LC_ALL");
  if (locale.empty()) locale = set("LC_MESSAGES");
  if (locale.empty()) locale = set("LANG");
  if (locale.empty()) locale = systemLanguage;
  // As in gettext, the C locale means the program's own texts, whatever LANGUAGE says.
  if (locale.empty() || IsCLocale(locale)) return "";
  if (std::string_view list = set("LANGUAGE"); !list.empty()) return FirstSpoken(list);
  return FirstSpoken(locale);
}

bool SpeaksEnglish() { return Current().Texts == nullptr; }

void SelectLanguage(std::string_view language) {
  Chosen& chosen = Current();
  chosen.Texts = CatalogueFor(language);
  chosen.ById.clear();
  if (chosen.Texts == nullptr) return;
  for (std::size_t i = 0; i < chosen.Texts->Count; ++i)
    chosen.ById.emplace(chosen.Texts->Entries[i].Id, &chosen.Texts->Entries[i]);
}

}  // namespace check::diagnostics
