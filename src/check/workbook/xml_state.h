// Where the XML reader stands: its states, the cursor over the piece being read, the
// bounds of what it keeps, and the classes of characters that its steps tell apart.
#pragma once

#include <cstddef>
#include <cstdint>

namespace check::workbook {

enum XmlState : int {
  Start,          // in front of the first byte: a byte-order mark, or not
  Bom,            // inside a UTF-8 byte-order mark
  Content,        // text
  Reference,      // after "&": an entity or character reference
  Lt,             // after "<"
  Bang,           // after "<!": a comment, CDATA, or a document type
  Comment,        // inside "<!--"
  Cdata,          // inside "<![CDATA["
  Pi,             // inside "<?"
  StartName,      // the name of a start tag
  InTag,          // between the attributes of a start tag
  AttributeName,  //
  AfterName,      // between an attribute's name and its "="
  BeforeValue,    // between "=" and the value's quote
  Value,          // inside an attribute value
  SelfClose,      // after the "/" of "<a/>"
  EndName,        // the name of an end tag
  EndTail,        // between an end tag's name and its ">"
  Stopped,
};

// The piece being read and the place in it.
struct XmlCursor {
  const char* P;
  const char* End;
  const char* Begin;
  std::uint64_t Base;  // the offset of Begin in the whole text
  std::uint64_t Here() const { return Base + static_cast<std::uint64_t>(P - Begin); }
};

inline constexpr std::size_t MaxXmlName = 1024;        // of an element or attribute
inline constexpr std::size_t MaxXmlReference = 12;     // "&#x10FFFF;" and the entities' names
inline constexpr std::size_t MaxXmlAttributes = 1024;  // of one element
inline constexpr std::size_t MaxXmlDeclaration = 256;  // the text of <?xml ...?> kept
inline constexpr std::size_t MaxXmlTagTexts = 4;  // a tag's names and values, in bounds of one text

inline bool IsXmlSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
inline bool IsNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
         static_cast<unsigned char>(c) >= 0x80;
}
inline bool IsNameChar(char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

}  // namespace check::workbook
