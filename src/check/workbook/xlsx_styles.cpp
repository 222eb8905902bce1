// <numFmts> gives the format codes that the workbook defines (from id 164 on); each
// <xf> of <cellXfs> names its format by numFmtId, built in or defined. Only the
// date styles are kept, one byte a style.

#include "check/workbook/xlsx_styles.h"

#include <map>
#include <string>

#include "check/workbook/part.h"
#include "check/workbook/xlsx_names.h"

namespace check::workbook {
namespace {

std::uint32_t IdOf(const XmlEvent& e) {
  const XmlAttribute* id = FindAttribute(e, NoNamespace, "numFmtId");
  std::uint32_t value = 0;
  if (id != nullptr)
    for (char c : id->Value) {
      if (c < '0' || c > '9' || value > 1'000'000) return 0;
      value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
  return value;
}

}  // namespace

WorkbookError ReadDateStyles(const ZipArchive& archive, const ZipEntry& entry, const Limits& limits,
                             std::uint64_t& budget, std::vector<DateStyle>& styles) {
  std::map<std::uint32_t, DateStyle> defined;
  std::size_t cellStyles = 0;  // the depth of <cellXfs>, or 0
  XmlReader reader = MakeXmlReader(XlsxUris(), limits);
  WorkbookError error = ReadXmlPart(archive, entry, limits, budget, reader, [&](const XmlEvent& e) {
    if (!IsMain(e.Namespace)) return true;
    if (e.Kind == XmlEventKind::End) {
      if (e.Depth == cellStyles) cellStyles = 0;
      return true;
    }
    if (e.Kind != XmlEventKind::Start) return true;
    if (e.Name == "numFmt" && defined.size() < limits.MaxEntries) {
      const XmlAttribute* code = FindAttribute(e, NoNamespace, "formatCode");
      defined[IdOf(e)] = code == nullptr ? DateStyle::None : FormatDateStyle(code->Value);
    } else if (e.Name == "cellXfs") {
      cellStyles = e.Depth;
    } else if (e.Name == "xf" && cellStyles > 0 && e.Depth == cellStyles + 1 &&
               styles.size() < limits.MaxEntries) {
      std::uint32_t id = IdOf(e);
      auto found = defined.find(id);
      styles.push_back(found != defined.end() ? found->second : BuiltinDateStyle(id));
    }
    return true;
  });
  return error;
}

}  // namespace check::workbook
