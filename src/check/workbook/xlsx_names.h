// The namespaces of an Excel workbook's XML, in its transitional and its strict form
// (Excel writes the first; "Strict Open XML" the second), as the XML reader tells them
// apart.
#pragma once

#include <string>
#include <vector>

namespace check::workbook {

enum XlsxNamespace : int { Main, MainStrict, Relations, RelationsStrict, Package };

inline std::vector<std::string> XlsxUris() {
  return {"http://schemas.openxmlformats.org/spreadsheetml/2006/main",
          "http://purl.oclc.org/ooxml/spreadsheetml/main",
          "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
          "http://purl.oclc.org/ooxml/officeDocument/relationships",
          "http://schemas.openxmlformats.org/package/2006/relationships"};
}

inline bool IsMain(int ns) { return ns == Main || ns == MainStrict; }
inline bool IsRelations(int ns) { return ns == Relations || ns == RelationsStrict; }

}  // namespace check::workbook
