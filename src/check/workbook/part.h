// One XML part of a zip read through an XML reader: inflated in pieces and fed to the
// reader as they come, so that no part is ever held whole.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "check/workbook/xml.h"
#include "check/workbook/zip.h"

namespace check::workbook {

// The error of the zip or of the XML, with the part named; none when the sink stopped
// the read (its own error is the caller's to keep).
WorkbookError ReadXmlPart(const ZipArchive& archive, const ZipEntry& entry, const Limits& limits,
                          std::uint64_t& budget, XmlReader& reader, const XmlSink& sink);

// The same into a reader's state, for which Start(state, event), End and Text take
// each event and which keeps the error that stops it in state.Error: the first error
// of the zip, the XML or the state, with the part named.
template <typename State>
WorkbookError ReadXmlPartInto(const ZipArchive& archive, const ZipEntry& entry,
                              const Limits& limits, std::uint64_t& budget,
                              std::vector<std::string> uris, State& state) {
  XmlReader reader = MakeXmlReader(std::move(uris), limits);
  WorkbookError error = ReadXmlPart(archive, entry, limits, budget, reader, [&](const XmlEvent& e) {
    switch (e.Kind) {
      case XmlEventKind::Start: return Start(state, e);
      case XmlEventKind::End: return End(state, e);
      case XmlEventKind::Text: return Text(state, e);
    }
    return true;
  });
  if (error.Kind == ErrorKind::None && state.Error.Kind != ErrorKind::None) {
    error = state.Error;
    error.Part = entry.Name;
    error.Offset = reader.Offset;
  }
  return error;
}

}  // namespace check::workbook
