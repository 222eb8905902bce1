// roster-check's texts in the user's language: the choice of language as gettext
// makes it, and the compiled catalogues and their plural rule.

#include "check/diagnostics/localize.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "check/diagnostics/catalogue.h"

using check::diagnostics::Catalogue;
using check::diagnostics::CatalogueCount;
using check::diagnostics::CatalogueEntry;
using check::diagnostics::Catalogues;
using check::diagnostics::ChooseLanguage;
using check::diagnostics::Localized;
using check::diagnostics::LocalizedPlural;
using check::diagnostics::SelectLanguage;

namespace {

std::map<std::string, std::string> environment;

const char* Variable(const char* name) {
  auto found = environment.find(name);
  return found == environment.end() ? nullptr : found->second.c_str();
}

TEST(Language, IsChosenAsGettextChoosesIt) {
  const struct {
    std::map<std::string, std::string> Environment;
    const char* System;
    const char* Language;
  } cases[] = {
      {{}, "", ""},
      {{{"LANG", "ru_RU.UTF-8"}}, "", "ru"},
      {{{"LANG", "ru_UA"}}, "", "ru"},
      {{{"LANG", "de_DE.UTF-8"}}, "", ""},
      {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, "", ""},
      {{{"LC_MESSAGES", "ru_RU.UTF-8"}, {"LC_ALL", "C"}}, "", ""},
      {{{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", "ru"}}, "", ""},  // C: the program's own texts
      {{{"LC_ALL", "POSIX"}, {"LANGUAGE", "ru"}}, "", ""},    // the C locale's other name
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "de:ru:en"}}, "", "ru"},
      {{{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "en:ru"}}, "", ""},
      {{{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", ""}}, "", "ru"},
      {{{"LANGUAGE", "ru"}}, "", ""},  // no locale on POSIX is the C locale
      {{}, "ru-RU", "ru"},             // Windows: the display language
      {{{"LANGUAGE", "en"}}, "ru-RU", ""},
      {{{"LANG", "en_US"}}, "ru-RU", ""},
      {{}, "uk-UA", ""},
  };
  for (const auto& c : cases) {
    environment = c.Environment;
    EXPECT_EQ(ChooseLanguage(Variable, c.System), c.Language)
        << "system " << c.System << ", LANG " << (Variable("LANG") ? Variable("LANG") : "-");
  }
}

const Catalogue& Russian() {
  for (std::size_t i = 0; i < CatalogueCount; ++i)
    if (std::string(Catalogues[i].Language) == "ru") return Catalogues[i];
  throw std::logic_error("no Russian catalogue");
}

TEST(Catalogue, RussianHasItsThreePluralForms) {
  const struct {
    unsigned long Count, Form;
  } cases[] = {{0, 2},  {1, 0},  {2, 1},  {4, 1},  {5, 2},   {11, 2},  {12, 2},
               {14, 2}, {21, 0}, {22, 1}, {25, 2}, {101, 0}, {111, 2}, {1000001, 0}};
  for (const auto& c : cases) EXPECT_EQ(Russian().PluralForm(c.Count), c.Form) << c.Count;
}

// Every message of the catalogue is found by its English text, and each count picks
// the form that the plural rule names.
TEST(Catalogue, EveryMessageIsFoundInItsLanguageAndNoneInEnglish) {
  const Catalogue& russian = Russian();
  ASSERT_GT(russian.Count, 0u);
  for (int pass = 0; pass < 2; ++pass) {
    SelectLanguage(pass == 0 ? "ru" : "");
    for (std::size_t i = 0; i < russian.Count; ++i) {
      const CatalogueEntry& e = russian.Entries[i];
      if (e.IdPlural == nullptr) {
        EXPECT_STREQ(Localized(e.Id), pass == 0 ? e.Forms[0] : e.Id);
        continue;
      }
      for (unsigned long n : {1, 2, 5, 21, 111}) {
        const char* english = n == 1 ? e.Id : e.IdPlural;
        EXPECT_STREQ(LocalizedPlural(e.Id, e.IdPlural, n),
                     pass == 0 ? e.Forms[russian.PluralForm(n)] : english);
      }
    }
  }
  SelectLanguage("");
  EXPECT_STREQ(Localized("a text that no catalogue holds"), "a text that no catalogue holds");
  EXPECT_STREQ(LocalizedPlural("%d thing", "%d things", 1), "%d thing");
  EXPECT_STREQ(LocalizedPlural("%d thing", "%d things", 0), "%d things");
}

}  // namespace
