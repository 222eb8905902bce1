// The XML reader's records: the events it hands on, with their attributes, and the
// reader's whole state, which carries from one piece of the text to the next.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "check/workbook/model.h"

namespace check::workbook {

// A namespace: its index in the reader's list, or NoNamespace (none, or another).
inline constexpr int NoNamespace = -1;

struct XmlAttribute {
  int Namespace = NoNamespace;  // an attribute without a prefix is in none
  std::string_view Name;        // the local name, behind the prefix
  std::string_view Value;       // with its entities and references replaced
};

enum class XmlEventKind : std::uint8_t { Start, End, Text };

struct XmlEvent {
  XmlEventKind Kind = XmlEventKind::Start;
  int Namespace = NoNamespace;               // of the element (Start, End)
  std::string_view Name;                     // its local name (Start, End)
  std::span<const XmlAttribute> Attributes;  // Start
  std::string_view Text;  // Text: never empty, a whole run between two tags, CDATA included
  std::size_t Depth = 0;  // of the element (the root is 1); of a text, that of its parent
};

// Gets each event; false stops the read (FeedXml then answers false, with no error).
using XmlSink = std::function<bool(const XmlEvent&)>;

struct XmlReader {
  std::vector<std::string> Uris;  // the namespaces told apart, by index
  std::size_t MaxDepth = 128;
  std::size_t MaxText = std::size_t{1} << 20;
  WorkbookError Error;  // Kind and Offset of the first error; the reader stops there

  // Where the reader stands (xml_state.h).
  int At = 0;
  int Back = 0;              // the state that a reference returns to
  char Quote = 0;            // of the attribute value being read
  int Marks = 0;             // of "-->", "]]>", "?>" seen so far, or the bytes of "<!" matched
  std::uint64_t Offset = 0;  // of the next byte in the whole text
  bool RootSeen = false, RootClosed = false;
  std::string Text;       // the run of text being read
  std::string Reference;  // the entity or character reference being read
  std::string Tag;        // the tag being read: its name, then the attributes' names and values
  std::string Pi;         // the start of a processing instruction
  struct Span {
    std::size_t Start = 0, Size = 0;
  };
  Span TagName{};
  std::vector<std::pair<Span, Span>> TagAttributes;  // name and value in Tag
  std::vector<XmlAttribute> Attributes;
  std::string OpenNames;  // the open elements' names, end to end
  std::vector<std::size_t> OpenStarts;
  struct Declaration {
    std::string Prefix;
    int Namespace = NoNamespace;
    std::size_t Depth = 0;
  };
  std::vector<Declaration> Declarations;
  std::vector<std::pair<std::string, int>> PrefixCache;
};

}  // namespace check::workbook
