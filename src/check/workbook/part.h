// One XML part of a zip read through an XML reader: inflated in pieces and fed to the
// reader as they come, so that no part is ever held whole.
#pragma once

#include <cstdint>

#include "check/workbook/xml.h"
#include "check/workbook/zip.h"

namespace workbook {

// The error of the zip or of the XML, with the part named; none when the sink stopped
// the read (its own error is the caller's to keep).
WorkbookError ReadXmlPart(const ZipArchive& archive, const ZipEntry& entry, const Limits& limits,
                          std::uint64_t& budget, XmlReader& reader, const XmlSink& sink);

}  // namespace workbook
