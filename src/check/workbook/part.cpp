// The zip's pieces into the XML reader; the first error of either is the part's.

#include "check/workbook/part.h"

namespace check::workbook {

WorkbookError ReadXmlPart(const ZipArchive& archive, const ZipEntry& entry, const Limits& limits,
                          std::uint64_t& budget, XmlReader& reader, const XmlSink& sink) {
  WorkbookError error = ReadEntry(archive, entry, limits, budget, [&](std::string_view piece) {
    return FeedXml(reader, piece, sink);
  });
  // Fed nothing more, the reader says whether it stopped; if not, the text must end here.
  if (error.Kind == ErrorKind::None && FeedXml(reader, {}, sink)) EndXml(reader, sink);
  if (error.Kind == ErrorKind::None) error = reader.Error;
  if (error.Kind != ErrorKind::None) error.Part = entry.Name;
  return error;
}

}  // namespace check::workbook
