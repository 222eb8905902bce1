// A streaming reader of the XML that spreadsheet files are written in: elements,
// attributes, text, CDATA, comments and processing instructions passed over, the five
// entities and character references, namespaces told apart by URI through the prefixes
// that the file declares. No document type: a file that declares one is refused.
//
// It takes the bytes a piece at a time, in pieces of any size, and hands on each
// start tag, end tag and run of text as it ends; it keeps only the tag or text being
// read and the names of the open elements, each within its bound.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check/workbook/model.h"
#include "check/workbook/xml_reader.h"

namespace check::workbook {

// A reader that tells these namespaces apart, within the limits' depth and text.
XmlReader MakeXmlReader(std::vector<std::string> uris, const Limits& limits);

// Reads the next bytes; false when the reader has stopped, at an error or because the
// sink said so.
bool FeedXml(XmlReader& reader, std::string_view bytes, const XmlSink& sink);

// The end of the text: false, with an error, unless the root element was closed.
bool EndXml(XmlReader& reader, const XmlSink& sink);

// The value of an attribute by namespace and local name, or null.
const XmlAttribute* FindAttribute(const XmlEvent& event, int ns, std::string_view name);

}  // namespace check::workbook
