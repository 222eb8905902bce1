// What the XML reader makes of a piece of markup once it is whole: a run of text or a
// tag handed on as an event, with the namespaces of its names; a reference's character.

#include "check/workbook/xml_events.h"

#include <algorithm>
#include <tuple>

#include "check/text/utf8.h"
#include "check/workbook/xml_state.h"

namespace check::workbook {

// Two short names the same: a loop of a few bytes, where a call of memcmp would
// cost more than the comparison.
bool SameXmlName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

namespace {

// The namespace of a prefix as the open elements declare it.
int NamespaceOf(XmlReader& r, std::string_view prefix) {
  for (const auto& [cached, ns] : r.PrefixCache)
    if (SameXmlName(cached, prefix)) return ns;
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

}  // namespace

// The sink asked to stop: no error.
bool StopXml(XmlReader& r) {
  r.At = Stopped;
  return false;
}

bool FailXml(XmlReader& r, ErrorKind kind, std::uint64_t offset) {
  r.Error.Kind = kind;
  r.Error.Offset = offset;
  r.At = Stopped;
  return false;
}

// The character that a reference stands for, appended to out.
bool ResolveXmlReference(std::string_view name, std::string& out) {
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
  if (value == 0 || !text::IsScalarValue(value)) return false;
  text::AppendUtf8(out, value);
  return true;
}

bool FlushXmlText(XmlReader& r, const XmlSink& sink, std::uint64_t offset) {
  if (r.Text.empty()) return true;
  if (r.OpenStarts.empty()) {  // only white space may stand outside the root
    if (!std::all_of(r.Text.begin(), r.Text.end(), IsXmlSpace))
      return FailXml(r, ErrorKind::XmlSyntax, offset);
    r.Text.clear();
    return true;
  }
  if (!text::IsUtf8(r.Text)) return FailXml(r, ErrorKind::XmlEncoding, offset);
  XmlEvent event;
  event.Kind = XmlEventKind::Text;
  event.Text = r.Text;
  event.Depth = r.OpenStarts.size();
  bool more = sink(event);
  r.Text.clear();
  return more || StopXml(r);
}

bool EmitXmlStart(XmlReader& r, bool selfClosing, const XmlSink& sink, std::uint64_t offset) {
  std::size_t depth = r.OpenStarts.size() + 1;
  if (r.RootClosed) return FailXml(r, ErrorKind::XmlSyntax, offset);
  if (depth > r.MaxDepth) return FailXml(r, ErrorKind::XmlTooDeep, offset);
  // Each name and value on its own, when any is not ASCII: the tag keeps them end to
  // end, where the end of one and the start of the next could pass for a character.
  bool utf8 = true;
  if (std::any_of(r.Tag.begin(), r.Tag.end(), [](char c) { return c & 0x80; })) {
    utf8 = text::IsUtf8(std::string_view(r.Tag.data(), r.TagName.Size));
    for (const auto& [n, v] : r.TagAttributes)
      utf8 = utf8 && text::IsUtf8(std::string_view(r.Tag.data() + n.Start, n.Size)) &&
             text::IsUtf8(std::string_view(r.Tag.data() + v.Start, v.Size));
  }
  if (!utf8) return FailXml(r, ErrorKind::XmlEncoding, offset);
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
  if (!sink(event)) return StopXml(r);
  if (!selfClosing) {
    r.OpenStarts.push_back(r.OpenNames.size());
    r.OpenNames += name;
    return true;
  }
  event.Kind = XmlEventKind::End;
  event.Attributes = {};
  Undeclare(r, depth);
  r.RootClosed = depth == 1;
  if (!sink(event)) return StopXml(r);
  return true;
}

bool EmitXmlEnd(XmlReader& r, const XmlSink& sink, std::uint64_t offset) {
  if (r.OpenStarts.empty() || std::string_view(r.OpenNames).substr(r.OpenStarts.back()) != r.Tag)
    return FailXml(r, ErrorKind::XmlSyntax, offset);
  XmlEvent event;
  event.Kind = XmlEventKind::End;
  std::tie(event.Namespace, event.Name) = Qualified(r, r.Tag, true);
  event.Depth = r.OpenStarts.size();
  Undeclare(r, event.Depth);
  r.OpenNames.resize(r.OpenStarts.back());
  r.OpenStarts.pop_back();
  r.RootClosed = r.OpenStarts.empty();
  r.At = Content;
  if (!sink(event)) return StopXml(r);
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

}  // namespace check::workbook
