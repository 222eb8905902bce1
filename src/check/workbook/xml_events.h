// What the XML reader makes of a piece of markup once it is whole (a run of text, a
// start or end tag, a reference), and the reader stopped, by its sink or at an error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "check/workbook/xml_reader.h"

namespace check::workbook {

// The reader stopped because the sink said so: no error. False, for the caller to
// hand on.
bool StopXml(XmlReader& reader);

// The reader stopped at an error at offset. False.
bool FailXml(XmlReader& reader, ErrorKind kind, std::uint64_t offset);

// A text of size bytes, the last of which came just before offset, is within bound;
// if not, the error XmlTooLong is at its first byte beyond the bound. Nothing of a
// text is longer than the bytes it came from, so that byte lies within what was read.
// Inline: it is asked of every name.
inline bool WithinXmlBound(XmlReader& reader, std::size_t size, std::size_t bound,
                           std::uint64_t offset) {
  return size <= bound || FailXml(reader, ErrorKind::XmlTooLong, offset - (size - bound));
}

// Appends the character of a reference ("lt", "#1046", "#x416"); false for none.
bool ResolveXmlReference(std::string_view name, std::string& out);

// The declaration <?xml ... encoding="..."?> names no other encoding than UTF-8.
bool DeclaresUtf8(std::string_view pi);

// Hands on the run of text read so far, if any; outside the root only white space
// may stand.
bool FlushXmlText(XmlReader& reader, const XmlSink& sink, std::uint64_t offset);

// Hands on the start tag read into reader.Tag (and its end, for "<a/>").
bool EmitXmlStart(XmlReader& reader, bool selfClosing, const XmlSink& sink, std::uint64_t offset);

// Hands on the end tag read into reader.Tag, which must close the open element.
bool EmitXmlEnd(XmlReader& reader, const XmlSink& sink, std::uint64_t offset);

// Two short names the same, compared without a call of memcmp.
bool SameXmlName(std::string_view a, std::string_view b);

}  // namespace check::workbook
