// The namespaces of an OpenDocument spreadsheet's XML as the XML reader tells them
// apart: office, table, text, LibreOffice's calcext, and the manifest's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check/workbook/xml.h"

namespace check::workbook {

enum OdsNamespace : int { Office, Table, TextNs, Calc, Manifest };

inline std::vector<std::string> OdsUris() {
  return {"urn:oasis:names:tc:opendocument:xmlns:office:1.0",
          "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
          "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
          "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0",
          "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"};
}

// An attribute's value, or "" when the element has none.
inline std::string_view OdsAttribute(const XmlEvent& e, int ns, std::string_view name) {
  const XmlAttribute* a = FindAttribute(e, ns, name);
  return a == nullptr ? std::string_view() : a->Value;
}

}  // namespace check::workbook
