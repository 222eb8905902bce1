// The text of each <si>: that of its <t>, or of the <t> of each run <r>; a <t> inside
// a phonetic run <rPh> is a reading aid, not the cell's text.

#include "check/workbook/xlsx_strings.h"

#include "check/text/utf8.h"
#include "check/workbook/part.h"
#include "check/workbook/xlsx_names.h"

namespace check::workbook {

// Reads a workbook's shared strings into one buffer with a table of offsets, and hands them out as
// views. The strings "ab", "" and "c" give the text "abc" and the starts 0, 2, 2, 3, so index 1 is
// the empty range from 2 to 2. SharedString checks no bounds: index + 1 must be within Starts, and
// the view lasts only while the text is left unchanged. Unescaped is applied to each string once
// its runs are joined.
std::string_view SharedString(const SharedStrings& strings, std::size_t index) {
  return std::string_view(strings.Text)
      .substr(strings.Starts[index], strings.Starts[index + 1] - strings.Starts[index]);
}

std::string Unescaped(std::string_view text) {
  if (text.find("_x") == std::string_view::npos) return std::string(text);
  std::string out;
  auto hex = [](char c) {
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : -1;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An escape is seven characters, "_x", four hex digits and "_", so the last must lie within
    // the text.
    if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && text[i + 6] == '_') {
      std::uint32_t value = 0;
      bool digits = true;
      for (std::size_t k = i + 2; k < i + 6; ++k) {
        int d = hex(text[k]);
        digits = digits && d >= 0;
        value = value * 16 + static_cast<std::uint32_t>(d < 0 ? 0 : d);
      }
      // Zero and surrogates are no character to write, so such an escape stays as it stands.
      if (digits && value != 0 && text::IsScalarValue(value)) {
        text::AppendUtf8(out, value);
        // The loop's own step passes the seventh character. In "_x005F_x000D_" the first escape
        // gives "_" and the rest, "x000D_", is copied, so the result is the literal "_x000D_".
        i += 6;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

WorkbookError ReadSharedStrings(const ZipArchive& archive, const ZipEntry& entry,
                                const Limits& limits, std::uint64_t& budget,
                                SharedStrings& strings) {
  strings = {};
  // The first string starts at 0; each <si> then adds the end of its text, which is the next one's
  // start.
  strings.Starts.push_back(0);
  XmlReader reader = MakeXmlReader(XlsxUris(), limits);
  std::size_t item = 0, phonetic = 0, text = 0;  // the depth of <si>, <rPh> and <t>, or 0
  std::string current;
  WorkbookError error;
  auto sink = [&](const XmlEvent& e) {
    bool main = IsMain(e.Namespace);
    if (e.Kind == XmlEventKind::Start && main) {
      if (e.Name == "si" && item == 0) {
        item = e.Depth;
        current.clear();
      } else if (item > 0 && e.Name == "rPh" && phonetic == 0) {
        phonetic = e.Depth;
      } else if (item > 0 && e.Name == "t" && text == 0) {
        text = e.Depth;
      }
    } else if (e.Kind == XmlEventKind::Text && text > 0 && phonetic == 0) {
      current += e.Text;
      if (current.size() > limits.MaxText) {
        error.Kind = ErrorKind::XmlTooLong;
        return false;
      }
    } else if (e.Kind == XmlEventKind::End) {
      if (e.Depth == text) text = 0;
      if (e.Depth == phonetic) phonetic = 0;
      if (e.Depth == item) {
        item = 0;
        strings.Text += Unescaped(current);
        // An <si> without text adds an entry too, or the indexes of later strings would shift.
        strings.Starts.push_back(strings.Text.size());
      }
    }
    return true;
  };
  WorkbookError read = ReadXmlPart(archive, entry, limits, budget, reader, sink);
  // An error of the read itself goes first; the sink's own is reported only when the read names
  // none.
  if (read.Kind == ErrorKind::None && error.Kind != ErrorKind::None) {
    error.Part = entry.Name;
    error.Offset = reader.Offset;
    return error;
  }
  return read;
}

}  // namespace check::workbook
