// The translations of roster-check's texts, one catalogue per language, compiled
// into the program from po/LANGUAGE.po when it is built (cmake/po-to-cpp.cmake), so
// that a program unpacked anywhere finds them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace check::diagnostics {

// One message of a .po file: its English text, the English plural where it has one,
// and its translation (one form per plural form of the language).
struct CatalogueEntry {
  const char* Id;
  const char* IdPlural;  // nullptr for a message without plural forms
  const char* Forms[4];
};

struct Catalogue {
  const char* Language;  // "ru"
  const CatalogueEntry* Entries;
  std::size_t Count;
  // The form for a count: the .po file's Plural-Forms expression, compiled.
  unsigned long (*PluralForm)(unsigned long n);
};

// Every language that po/ holds.
extern const Catalogue Catalogues[];
extern const std::size_t CatalogueCount;

}  // namespace check::diagnostics
