// The XML reader: a state machine over the bytes that carries its state from one
// piece to the next, with the runs of text and of attribute values taken whole.

#include "check/workbook/xml.h"

#include <algorithm>
#include <tuple>

#include "check/workbook/utf8.h"

namespace workbook {
namespace {

enum State {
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

constexpr std::size_t MaxName = 1024;        // of an element or attribute
constexpr std::size_t MaxReference = 12;     // "&#x10FFFF;" and the entities' names
constexpr std::size_t MaxAttributes = 1024;  // of one element
constexpr std::size_t MaxDeclarationText = 256;
constexpr std::size_t MaxTagTexts = 4;  // a tag's names and values, in bounds of one text

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
bool IsNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
         static_cast<unsigned char>(c) >= 0x80;
}
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// The sink asked to stop: no error.
bool Stop(XmlReader& r) {
  r.At = Stopped;
  return false;
}

bool Fail(XmlReader& r, ErrorKind kind, std::uint64_t offset) {
  r.Error.Kind = kind;
  r.Error.Offset = offset;
  r.At = Stopped;
  return false;
}

// A text of size bytes, the last of which came just before offset, is within bound;
// if not, the error is at its first byte beyond the bound. Nothing of a text is
// longer than the bytes it came from, so that byte lies within what was read.
bool Within(XmlReader& r, std::size_t size, std::size_t bound, std::uint64_t offset) {
  return size <= bound || Fail(r, ErrorKind::XmlTooLong, offset - (size - bound));
}

// The character that a reference stands for, appended to out.
bool Resolve(std::string_view name, std::string& out) {
  static constexpr std::pair<std::string_view, char> Entities[] = {
      {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
  for (const auto& [entity, c] : Entities) {
    if (name == entity) {
      out += c;
      return true;
    }
  }
  if (name.size() < 2 || name[0] != '#') return false;
  bool hex = name[1] == 'x';
  std::string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty()) return false;
  std::uint32_t value = 0;
  for (char c : digits) {
    int digit = c >= '0' && c <= '9'          ? c - '0'
                : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                              : -1;
    if (digit < 0 || value > 0x10FFFF) return false;
    value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
  }
  return AppendUtf8(out, value);
}

// The namespace of a prefix as the open elements declare it.
// Two short names the same: a loop of a few bytes, where a call of memcmp would
// cost more than the comparison.
bool Same(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

int NamespaceOf(XmlReader& r, std::string_view prefix) {
  for (const auto& [cached, ns] : r.PrefixCache)
    if (Same(cached, prefix)) return ns;
  int ns = NoNamespace;
  for (auto d = r.Declarations.rbegin(); d != r.Declarations.rend(); ++d) {
    if (d->Prefix == prefix) {
      ns = d->Namespace;
      break;
    }
  }
  if (r.PrefixCache.size() < 32) r.PrefixCache.emplace_back(prefix, ns);
  return ns;
}

// Splits "p:name" into the namespace of p and the name; a name without a prefix is in
// the default namespace when it is an element's, in none when it is an attribute's.
std::pair<int, std::string_view> Qualified(XmlReader& r, std::string_view name, bool element) {
  std::size_t colon = name.find(':');
  if (colon == std::string_view::npos) return {element ? NamespaceOf(r, {}) : NoNamespace, name};
  return {NamespaceOf(r, name.substr(0, colon)), name.substr(colon + 1)};
}

void Declare(XmlReader& r, std::size_t depth) {
  bool declared = false;
  for (const auto& [name, value] : r.TagAttributes) {
    std::string_view n(r.Tag.data() + name.Start, name.Size);
    if (n != "xmlns" && n.substr(0, 6) != "xmlns:") continue;
    std::string_view uri(r.Tag.data() + value.Start, value.Size);
    auto known = std::find(r.Uris.begin(), r.Uris.end(), uri);
    int ns = known == r.Uris.end() ? NoNamespace : static_cast<int>(known - r.Uris.begin());
    r.Declarations.push_back({std::string(n.substr(n.size() > 5 ? 6 : 5)), ns, depth});
    declared = true;
  }
  if (declared) r.PrefixCache.clear();
}

void Undeclare(XmlReader& r, std::size_t depth) {
  bool undeclared = false;
  while (!r.Declarations.empty() && r.Declarations.back().Depth >= depth) {
    r.Declarations.pop_back();
    undeclared = true;
  }
  if (undeclared) r.PrefixCache.clear();
}

bool FlushText(XmlReader& r, const XmlSink& sink, std::uint64_t offset) {
  if (r.Text.empty()) return true;
  if (r.OpenStarts.empty()) {  // only white space may stand outside the root
    if (!std::all_of(r.Text.begin(), r.Text.end(), IsSpace))
      return Fail(r, ErrorKind::XmlSyntax, offset);
    r.Text.clear();
    return true;
  }
  if (!IsUtf8(r.Text)) return Fail(r, ErrorKind::XmlEncoding, offset);
  XmlEvent event;
  event.Kind = XmlEventKind::Text;
  event.Text = r.Text;
  event.Depth = r.OpenStarts.size();
  bool more = sink(event);
  r.Text.clear();
  return more || Stop(r);
}

bool EmitStart(XmlReader& r, bool selfClosing, const XmlSink& sink, std::uint64_t offset) {
  std::size_t depth = r.OpenStarts.size() + 1;
  if (r.RootClosed) return Fail(r, ErrorKind::XmlSyntax, offset);
  if (depth > r.MaxDepth) return Fail(r, ErrorKind::XmlTooDeep, offset);
  // Each name and value on its own, when any is not ASCII: the tag keeps them end to
  // end, where the end of one and the start of the next could pass for a character.
  bool utf8 = true;
  if (std::any_of(r.Tag.begin(), r.Tag.end(), [](char c) { return c & 0x80; })) {
    utf8 = IsUtf8(std::string_view(r.Tag.data(), r.TagName.Size));
    for (const auto& [n, v] : r.TagAttributes)
      utf8 = utf8 && IsUtf8(std::string_view(r.Tag.data() + n.Start, n.Size)) &&
             IsUtf8(std::string_view(r.Tag.data() + v.Start, v.Size));
  }
  if (!utf8) return Fail(r, ErrorKind::XmlEncoding, offset);
  r.RootSeen = true;
  Declare(r, depth);
  std::string_view name(r.Tag.data(), r.TagName.Size);
  r.Attributes.clear();
  for (const auto& [n, v] : r.TagAttributes) {
    std::string_view attribute(r.Tag.data() + n.Start, n.Size);
    if (attribute == "xmlns" || attribute.substr(0, 6) == "xmlns:") continue;
    auto [ns, local] = Qualified(r, attribute, false);
    r.Attributes.push_back({ns, local, std::string_view(r.Tag.data() + v.Start, v.Size)});
  }
  XmlEvent event;
  std::tie(event.Namespace, event.Name) = Qualified(r, name, true);
  event.Attributes = r.Attributes;
  event.Depth = depth;
  r.At = Content;
  if (!sink(event)) return Stop(r);
  if (!selfClosing) {
    r.OpenStarts.push_back(r.OpenNames.size());
    r.OpenNames += name;
    return true;
  }
  event.Kind = XmlEventKind::End;
  event.Attributes = {};
  Undeclare(r, depth);
  r.RootClosed = depth == 1;
  if (!sink(event)) return Stop(r);
  return true;
}

bool EmitEnd(XmlReader& r, const XmlSink& sink, std::uint64_t offset) {
  if (r.OpenStarts.empty() || std::string_view(r.OpenNames).substr(r.OpenStarts.back()) != r.Tag)
    return Fail(r, ErrorKind::XmlSyntax, offset);
  XmlEvent event;
  event.Kind = XmlEventKind::End;
  std::tie(event.Namespace, event.Name) = Qualified(r, r.Tag, true);
  event.Depth = r.OpenStarts.size();
  Undeclare(r, event.Depth);
  r.OpenNames.resize(r.OpenStarts.back());
  r.OpenStarts.pop_back();
  r.RootClosed = r.OpenStarts.empty();
  r.At = Content;
  if (!sink(event)) return Stop(r);
  return true;
}

// The declaration <?xml ... encoding="..."?> may name only UTF-8.
bool DeclaresUtf8(std::string_view pi) {
  if (pi.substr(0, 4) != "xml " && pi.substr(0, 4) != "xml\t") return true;
  std::size_t at = pi.find("encoding");
  if (at == std::string_view::npos) return true;
  std::size_t open = pi.find_first_of("\"'", at);
  if (open == std::string_view::npos) return true;
  std::size_t close = pi.find(pi[open], open + 1);
  std::string value(pi.substr(open + 1, close - open - 1));
  for (char& c : value) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return value == "utf-8" || value == "utf8";
}

}  // namespace

XmlReader MakeXmlReader(std::vector<std::string> uris, const Limits& limits) {
  XmlReader r;
  r.Uris = std::move(uris);
  r.MaxDepth = limits.MaxDepth;
  r.MaxText = limits.MaxText;
  return r;
}

const XmlAttribute* FindAttribute(const XmlEvent& event, int ns, std::string_view name) {
  for (const XmlAttribute& a : event.Attributes)
    if (a.Namespace == ns && Same(a.Name, name)) return &a;
  return nullptr;
}

bool FeedXml(XmlReader& r, std::string_view bytes, const XmlSink& sink) {
  const char* const begin = bytes.data();
  const char* const end = begin + bytes.size();
  const std::uint64_t base = r.Offset;
  r.Offset += bytes.size();
  const char* p = begin;
  auto here = [&] { return base + static_cast<std::uint64_t>(p - begin); };
  // Appends the run [from, p) to out, whose text starts at start, within the bound of
  // one text; a tag's attributes together may be some texts long.
  // An error is at the first byte beyond the bound, wherever the pieces were cut.
  auto take = [&](std::string& out, std::size_t start, const char* from) {
    out.append(from, static_cast<std::size_t>(p - from));
    std::size_t text = out.size() - start, all = out.size(), tag = MaxTagTexts * r.MaxText;
    if (text <= r.MaxText && all <= tag) return true;
    std::uint64_t beyond =
        std::max(text > r.MaxText ? text - r.MaxText : 0, all > tag ? all - tag : 0);
    return Fail(r, ErrorKind::XmlTooLong, here() - beyond);
  };
  while (p < end) {
    char c = *p;
    switch (r.At) {
      case Stopped: return false;
      case Start:
        if (static_cast<unsigned char>(c) == 0xEF) {
          r.At = Bom, r.Marks = 1, ++p;
        } else if (c == 0 || static_cast<unsigned char>(c) >= 0xFE) {
          return Fail(r, ErrorKind::XmlEncoding, here());
        } else {
          r.At = Content;
        }
        break;
      case Bom:
        if (static_cast<unsigned char>(c) != (r.Marks == 1 ? 0xBB : 0xBF))
          return Fail(r, ErrorKind::XmlEncoding, here());
        ++p;
        if (++r.Marks == 3) r.At = Content;
        break;
      case Content: {
        const char* from = p;
        while (p < end && *p != '<' && *p != '&') ++p;
        if (!take(r.Text, 0, from)) return false;
        if (p == end) break;
        if (*p++ == '<') {
          r.At = Lt;
        } else {
          r.Back = Content, r.At = Reference;
          r.Reference.clear();
        }
        break;
      }
      case Reference:
        ++p;
        if (c != ';') {
          r.Reference += c;
          if (r.Reference.size() > MaxReference) return Fail(r, ErrorKind::XmlEntity, here());
          break;
        }
        if (!Resolve(r.Reference, r.Back == Content ? r.Text : r.Tag))
          return Fail(r, ErrorKind::XmlEntity, here());
        r.At = r.Back;
        break;
      case Lt:
        if (c == '/' || IsNameStart(c)) {
          if (!FlushText(r, sink, here())) return false;
          r.Tag.clear();
          r.TagAttributes.clear();
          if (c == '/') ++p;
          r.At = c == '/' ? EndName : StartName;
        } else if (c == '!' || c == '?') {
          ++p;
          r.Pi.clear();
          r.Marks = 0;
          r.At = c == '!' ? Bang : Pi;
        } else {
          return Fail(r, ErrorKind::XmlSyntax, here());
        }
        break;
      case Bang: {
        ++p;
        r.Pi += c;
        constexpr std::string_view CommentOpen = "--", CdataOpen = "[CDATA[";
        if (r.Pi == CommentOpen || r.Pi == CdataOpen) {
          r.At = r.Pi == CommentOpen ? Comment : Cdata;
          r.Marks = 0;
        } else if (CommentOpen.substr(0, r.Pi.size()) != r.Pi &&
                   CdataOpen.substr(0, r.Pi.size()) != r.Pi) {
          return Fail(r, c == 'D' ? ErrorKind::XmlDoctype : ErrorKind::XmlSyntax, here());
        }
        break;
      }
      case Comment:
        ++p;
        if (c == '>' && r.Marks >= 2) r.At = Content;
        r.Marks = c == '-' ? r.Marks + 1 : 0;
        break;
      case Cdata:
        ++p;
        if (c == '>' && r.Marks >= 2) {
          r.Text.resize(r.Text.size() - 2);  // the "]]" of "]]>"
          r.At = Content;
          break;
        }
        r.Marks = c == ']' ? r.Marks + 1 : 0;
        r.Text += c;
        if (r.Text.size() > r.MaxText + 2) return Fail(r, ErrorKind::XmlTooLong, here());
        break;
      case Pi:
        ++p;
        if (c == '>' && r.Marks == 1) {
          if (!DeclaresUtf8(r.Pi)) return Fail(r, ErrorKind::XmlEncoding, here());
          r.At = Content;
          break;
        }
        r.Marks = c == '?';
        if (r.Pi.size() < MaxDeclarationText) r.Pi += c;
        break;
      case StartName:
      case AttributeName:
      case EndName: {
        const char* from = p;
        while (p < end && IsNameChar(*p)) ++p;
        r.Tag.append(from, static_cast<std::size_t>(p - from));
        std::size_t start = r.At == AttributeName ? r.TagAttributes.back().first.Start : 0;
        if (!Within(r, r.Tag.size() - start, MaxName, here())) return false;
        if (p == end) break;
        if (r.At == StartName) {
          r.TagName = {0, r.Tag.size()};
          r.At = InTag;
        } else if (r.At == AttributeName) {
          r.TagAttributes.back().first.Size = r.Tag.size() - start;
          r.At = AfterName;
        } else {
          if (r.Tag.empty()) return Fail(r, ErrorKind::XmlSyntax, here());
          r.At = EndTail;
        }
        break;
      }
      case InTag:
        ++p;
        if (IsSpace(c)) break;
        if (c == '>') {
          if (!EmitStart(r, false, sink, here())) return false;
        } else if (c == '/') {
          r.At = SelfClose;
        } else if (IsNameStart(c) && r.TagAttributes.size() < MaxAttributes) {
          r.TagAttributes.push_back({{r.Tag.size(), 0}, {}});
          r.Tag += c;
          r.At = AttributeName;
        } else {
          return Fail(r, ErrorKind::XmlSyntax, here());
        }
        break;
      case AfterName:
      case BeforeValue:
        ++p;
        if (IsSpace(c)) break;
        if (r.At == AfterName && c == '=') {
          r.At = BeforeValue;
        } else if (r.At == BeforeValue && (c == '"' || c == '\'')) {
          r.Quote = c;
          r.TagAttributes.back().second.Start = r.Tag.size();
          r.At = Value;
        } else {
          return Fail(r, ErrorKind::XmlSyntax, here());
        }
        break;
      case Value: {
        const char* from = p;
        while (p < end && *p != r.Quote && *p != '&' && *p != '<' && *p != '\t' && *p != '\n' &&
               *p != '\r')
          ++p;
        if (!take(r.Tag, r.TagAttributes.back().second.Start, from)) return false;
        if (p == end) break;
        c = *p++;
        if (c == r.Quote) {
          auto& value = r.TagAttributes.back().second;
          value.Size = r.Tag.size() - value.Start;
          r.At = InTag;
        } else if (c == '&') {
          r.Back = Value, r.At = Reference;
          r.Reference.clear();
        } else if (c == '<') {
          return Fail(r, ErrorKind::XmlSyntax, here());
        } else {
          r.Tag += ' ';  // a line end or tab in a value reads as a space
        }
        break;
      }
      case SelfClose:
        ++p;
        if (c != '>') return Fail(r, ErrorKind::XmlSyntax, here());
        if (!EmitStart(r, true, sink, here())) return false;
        break;
      case EndTail:
        ++p;
        if (IsSpace(c)) break;
        if (c != '>') return Fail(r, ErrorKind::XmlSyntax, here());
        if (!EmitEnd(r, sink, here())) return false;
        break;
    }
  }
  return r.At != Stopped;
}

bool EndXml(XmlReader& r, const XmlSink& sink) {
  if (r.At == Stopped) return false;
  if (r.At != Content || !r.RootClosed) return Fail(r, ErrorKind::XmlSyntax, r.Offset);
  return FlushText(r, sink, r.Offset);
}

}  // namespace workbook
