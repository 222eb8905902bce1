// What must hold of the import of any bytes as a table, whatever kind of file they
// make (a CSV text, an .xlsx, an .ods), for both fuzz targets: every finding is one
// line of UTF-8; a roster is made only with no problem found, and then roster-check
// finds nothing in it, and the export and the import make it again byte for byte.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "check/cli/render.h"
#include "check/diagnostics/finding.h"
#include "check/findings/roster_check.h"
#include "check/table/csv_export.h"
#include "check/table/table_import.h"
#include "check/text/text_decoder.h"

namespace table_properties {

inline void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "table property violated: %s\n", what);
  std::abort();
}

// Whether a text is UTF-8 throughout, as every line that roster-check prints must be.
inline bool IsUtf8(const std::string& text) {
  struct Valid {
    bool Holds = true;
    void Ascii(const char*, std::size_t) {}
    void Character(const check::text::Decoded& item) {
      Holds = Holds && item.Problem == check::text::Fault::None;
    }
  } valid;
  check::text::TextDecoder decoder;
  check::text::Decode(decoder, text.data(), text.size(), valid);
  check::text::EndDecoding(decoder, valid);
  return valid.Holds;
}

inline void CheckLine(const check::diagnostics::Finding& finding) {
  std::string line = check::cli::RenderedLine("t.csv", finding, {});
  Check(line.find('\n') == std::string::npos && IsUtf8(line),
        "a table's finding is a line of UTF-8");
  for (const check::diagnostics::Finding& note : finding.Notes) CheckLine(note);
}

inline void CheckImport(const std::string& bytes) {
  using check::findings::CheckOptions;
  std::string roster;
  if (check::table::ImportTable(bytes, CheckOptions{}, roster, CheckLine).Errors != 0) return;
  reference::StringSource made{&roster};
  check::findings::CheckResult checked = check::findings::CheckRoster(
      check::findings::SourceOfString(made), CheckOptions{},
      [](const check::diagnostics::Finding&) { Check(false, "a made roster is clean"); });
  Check(!checked.Stops, "roster reads a made roster");
  std::string table, again;
  Check(!check::table::ExportRoster(roster, CheckOptions{}, table, CheckLine).Refused,
        "a made roster exports");
  Check(check::table::ImportTable(table, CheckOptions{}, again, CheckLine).Errors == 0 &&
            again == roster,
        "export and import give a made roster back");
}

}  // namespace table_properties
