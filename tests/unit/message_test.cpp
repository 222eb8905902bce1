// Messages as data put into words: the arguments in their order or where their numbers
// say, each kind as it shows, the quotation marks of the language with their escapes;
// and every message of the catalogue in every language, each plural form with the
// placeholders of its English, read out for the counts that choose the forms.

#include "check/diagnostics/message.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "check/diagnostics/catalogue.h"
#include "check/diagnostics/localize.h"
#include "check/diagnostics/words.h"

namespace {

using namespace check::diagnostics::kinds;
using check::diagnostics::Argument;
using check::diagnostics::ArgumentKind;
using check::diagnostics::Catalogue;
using check::diagnostics::CatalogueCount;
using check::diagnostics::CatalogueEntry;
using check::diagnostics::Catalogues;
using check::diagnostics::CodePoint;
using check::diagnostics::DirectiveAt;
using check::diagnostics::English;
using check::diagnostics::EnglishPlural;
using check::diagnostics::Finding;
using check::diagnostics::FindingLine;
using check::diagnostics::Message;
using check::diagnostics::Pattern;
using check::diagnostics::Plural;
using check::diagnostics::Quoted;
using check::diagnostics::Say;
using check::diagnostics::SelectLanguage;
using check::diagnostics::Suggestion;
using check::diagnostics::Words;

// Patterns of the test's own, which no catalogue translates.
constexpr Pattern<Text, Number> Count = English("%s: %d students");
constexpr Pattern<Number, Text> Reordered = English("%2$s has %1$d, %2$s");
constexpr Pattern<Number, Number> Percent = English("%d%% of %d");
constexpr Pattern<Said, Command> Nested = English("(%s) with: %s");
constexpr Pattern<Line> Quoting = English("it says: %s");
constexpr Plural<2, Text, Number> Counted = EnglishPlural("%1$s: %2$d file", "%1$s: %2$d files");

std::string Command(const Suggestion& s) { return "run " + s.Source + " " + s.Target; }

TEST(Words, PutTheArgumentsInOrderOrWhereTheirNumbersSay) {
  SelectLanguage("");
  EXPECT_EQ(Words(Say(Count, "input.txt", 25), Command), "input.txt: 25 students");
  EXPECT_EQ(Words(Say(Reordered, 3, "a"), Command), "a has 3, a");
  EXPECT_EQ(Words(Say(Percent, 50, -4), Command), "50% of -4");
  EXPECT_EQ(
      Words(Say(Nested, Say(Count, "a", 1), Suggestion{.Source = "x", .Target = "y"}), Command),
      "(a: 1 students) with: run x y");
  Finding said = check::diagnostics::Warning({.Line = 2, .Column = 5}, Say(Count, "b", 2));
  EXPECT_EQ(
      Words(Say(Quoting, FindingLine{"in.txt", std::make_shared<const Finding>(said)}), Command),
      "it says: in.txt:2:5: warning: b: 2 students");
  EXPECT_EQ(Words(Say(Counted, "a", 1), Command), "a: 1 file");
  EXPECT_EQ(Words(Say(Counted, "a", 2), Command), "a: 2 files");
  EXPECT_EQ(Say(Counted, "a", 7).Count, 7u);
}

// Quotes between the marks of the language, each of them escaped inside; the backslash
// of the text is already doubled, and what shows as nothing spelled out.
TEST(Words, QuoteBetweenTheMarksOfTheLanguageAndEscapeThemInside) {
  constexpr Pattern<Quote> Quoting = English("holds %s");
  Message message = Say(Quoting, Quoted{R"(a "b" \\x01 «c»)"});
  SelectLanguage("");
  EXPECT_EQ(Words(message, nullptr), R"(holds "a \"b\" \\x01 «c»")");
  SelectLanguage("ru");
  EXPECT_EQ(Words(message, nullptr), R"(holds «a "b" \\x01 \u00ABc\u00BB»)");
  SelectLanguage("");
}

// Unicode's names are English: another language gives the code point alone.
TEST(Words, NameACharacterByItsUnicodeNameInEnglishOnly) {
  constexpr Pattern<Code> Naming = English("(%s)");
  for (const auto& [language, nbsp, letter] :
       {std::tuple{"", "(U+00A0 NO-BREAK SPACE)", "(U+043E CYRILLIC SMALL LETTER O)"},
        std::tuple{"ru", "(U+00A0)", "(U+043E)"}}) {
    SelectLanguage(language);
    EXPECT_EQ(Words(Say(Naming, CodePoint{U'\u00A0'}), nullptr), nbsp);
    EXPECT_EQ(Words(Say(Naming, CodePoint{U'\u043E'}), nullptr), letter);
  }
  SelectLanguage("");
}

// What a text's placeholders take: each argument's conversion, by its number from 0;
// a fault (a '%' that starts no directive, numbered and unnumbered ones mixed, an
// argument used with two conversions) as a text.
std::map<std::size_t, char> Placeholders(std::string_view text, std::string& fault) {
  std::map<std::size_t, char> taken;
  std::size_t next = 0;
  int numbered = -1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    if (i + 1 < text.size() && text[i + 1] == '%') {
      ++i;
      continue;
    }
    auto d = DirectiveAt(text, i, next);
    if (d.Conversion == 0) fault = "a '%' that starts no directive";
    if (numbered >= 0 && numbered != d.Numbered) fault = "numbered and unnumbered directives";
    numbered = d.Numbered;
    if (!d.Numbered) ++next;
    auto [at, added] = taken.emplace(d.Argument, d.Conversion);
    if (!added && at->second != d.Conversion) fault = "an argument taken as %d and as %s";
    i += d.Length > 0 ? d.Length - 1 : 0;
  }
  return taken;
}

// Arguments for the English placeholders: each number distinct, each text named.
std::vector<Argument> ArgumentsFor(const std::map<std::size_t, char>& taken, std::int64_t number) {
  std::vector<Argument> arguments(taken.empty() ? 0 : taken.rbegin()->first + 1);
  for (const auto& [index, conversion] : taken) {
    arguments[index].Kind = conversion == 'd' ? ArgumentKind::Number : ArgumentKind::Text;
    arguments[index].Number = number;
    arguments[index].Text = "<" + std::to_string(index + 1) + ">";
  }
  return arguments;
}

// The build checks each English pattern against its arguments; this checks every
// translation against its English: no placeholder dropped, added or retyped, in any
// plural form, and each argument in its words.
TEST(Catalogue, EveryTranslationTakesTheArgumentsOfItsEnglish) {
  for (std::size_t c = 0; c < CatalogueCount; ++c) {
    const Catalogue& catalogue = Catalogues[c];
    SelectLanguage(catalogue.Language);
    for (std::size_t i = 0; i < catalogue.Count; ++i) {
      const CatalogueEntry& entry = catalogue.Entries[i];
      std::string fault;
      auto english = Placeholders(entry.Id, fault);
      ASSERT_EQ(fault, "") << entry.Id;
      if (entry.IdPlural != nullptr) {
        EXPECT_EQ(Placeholders(entry.IdPlural, fault), english);
      }
      int forms = entry.IdPlural == nullptr ? 1 : 4;
      for (int f = 0; f < forms && entry.Forms[f] != nullptr; ++f) {
        EXPECT_EQ(Placeholders(entry.Forms[f], fault), english)
            << catalogue.Language << ", form " << f << ": " << entry.Forms[f];
        EXPECT_EQ(fault, "") << entry.Forms[f];
      }
      // Put into words with arguments of its own, as the program gives them.
      for (unsigned long n : {1, 2, 5}) {
        Message message{entry.Id, entry.IdPlural, n, ArgumentsFor(english, 1000 + n)};
        std::string words = Words(message, nullptr);
        for (const auto& [index, conversion] : english)
          EXPECT_NE(words.find(conversion == 'd' ? std::to_string(1000 + n)
                                                 : "<" + std::to_string(index + 1) + ">"),
                    std::string::npos)
              << catalogue.Language << ": " << words;
      }
    }
  }
  SelectLanguage("");
}

// The words of a Russian text: runs of Latin and Cyrillic letters (U+0400 to U+04FF,
// lead bytes D0 to D3); everything else separates them.
std::vector<std::string> WordsOf(std::string_view text) {
  std::vector<std::string> words(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    bool latin = (byte | 0x20) >= 'a' && (byte | 0x20) <= 'z';
    bool cyrillic = byte >= 0xD0 && byte <= 0xD3 && i + 1 < text.size();
    if (latin) {
      words.back() += text[i];
    } else if (cyrillic) {
      words.back() += text.substr(i++, 2);
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  return words;
}

// msgstr[0] serves 1, 21, 31, 101 ...: a word that fits one alone ("её", "один") is wrong
// there.
bool FitsOneAlone(std::string_view form) {
  static const std::string_view Words[] = {"его",  "её",   "ее",     "него",  "неё",   "нее",
                                           "ему",  "нему", "ей",     "ней",   "один",  "одна",
                                           "одно", "одну", "одного", "одной", "одному"};
  for (const std::string& word : WordsOf(form))
    for (std::string_view one : Words)
      if (word == one) return true;
  return false;
}

TEST(Catalogue, EveryPluralReadsRightForTheCountsThatChooseItsForms) {
  const unsigned long counts[] = {1, 2, 5, 11, 21, 22, 25, 101, 111};
  bool print = std::getenv("ROSTER_PRINT_PLURALS") != nullptr;
  for (std::size_t c = 0; c < CatalogueCount; ++c) {
    const Catalogue& catalogue = Catalogues[c];
    for (std::size_t i = 0; i < catalogue.Count; ++i) {
      const CatalogueEntry& entry = catalogue.Entries[i];
      if (entry.IdPlural == nullptr) continue;
      std::string fault;
      auto english = Placeholders(entry.Id, fault);
      SelectLanguage("");
      for (unsigned long n : {1ul, 2ul}) {
        Message message{entry.Id, entry.IdPlural, n, ArgumentsFor(english, n)};
        Message asEnglish{n == 1 ? entry.Id : entry.IdPlural, nullptr, 0, message.Arguments};
        EXPECT_EQ(Words(message, nullptr), Words(asEnglish, nullptr));
      }
      SelectLanguage(catalogue.Language);
      EXPECT_FALSE(FitsOneAlone(entry.Forms[0]))
          << "the form for 1, 21, 101 fits one alone: " << entry.Forms[0];
      if (print) std::cout << entry.Id << "\n";
      for (unsigned long n : counts) {
        std::string words = Words({entry.Id, entry.IdPlural, n, ArgumentsFor(english, n)}, nullptr);
        EXPECT_NE(words.find(std::to_string(n)), std::string::npos) << words;
        if (print) std::cout << "  " << n << ": " << words << "\n";
      }
    }
  }
  SelectLanguage("");
}

}  // namespace
