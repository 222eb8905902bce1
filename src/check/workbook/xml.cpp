// The XML reader: a state machine over the bytes that carries its state from one
// piece to the next, handing on what it has read as it ends (xml_events.cpp). A run of
// text, of a name or of an attribute value is taken whole, up to the byte that ends it
// or the piece's end; every other state takes one byte. What it keeps, it bounds.

#include "check/workbook/xml.h"

#include <algorithm>
#include <string_view>

#include "check/workbook/xml_events.h"
#include "check/workbook/xml_state.h"

namespace check::workbook {
namespace {

// Appends the run [from, at) to out, whose text starts at start, within the bound of
// one text; a tag's names and values together may be some texts long. The error is
// at the first byte beyond the bound, wherever the pieces were cut.
bool Take(XmlReader& r, const XmlCursor& at, std::string& out, std::size_t start,
          const char* from) {
  out.append(from, static_cast<std::size_t>(at.P - from));
  std::size_t text = out.size() - start, all = out.size(), tag = MaxXmlTagTexts * r.MaxText;
  if (text <= r.MaxText && all <= tag) return true;
  std::uint64_t beyond =
      std::max(text > r.MaxText ? text - r.MaxText : 0, all > tag ? all - tag : 0);
  return FailXml(r, ErrorKind::XmlTooLong, at.Here() - beyond);
}

void StartReference(XmlReader& r, int back) {
  r.Back = back;
  r.At = Reference;
  r.Reference.clear();
}

// A name's run: of an element in a start or end tag, or of an attribute.
bool StepName(XmlReader& r, XmlCursor& at) {
  const char* from = at.P;
  while (at.P < at.End && IsNameChar(*at.P)) ++at.P;
  r.Tag.append(from, static_cast<std::size_t>(at.P - from));
  std::size_t start = r.At == AttributeName ? r.TagAttributes.back().first.Start : 0;
  if (!WithinXmlBound(r, r.Tag.size() - start, MaxXmlName, at.Here())) return false;
  if (at.P == at.End) return true;
  if (r.At == StartName) {
    r.TagName = {0, r.Tag.size()};
    r.At = InTag;
  } else if (r.At == AttributeName) {
    r.TagAttributes.back().first.Size = r.Tag.size() - start;
    r.At = AfterName;
  } else {
    if (r.Tag.empty()) return FailXml(r, ErrorKind::XmlSyntax, at.Here());
    r.At = EndTail;
  }
  return true;
}

// An attribute value's run, up to its quote, a reference, or a line end or tab,
// which reads as a space.
bool StepValue(XmlReader& r, XmlCursor& at) {
  const char* from = at.P;
  while (at.P < at.End && *at.P != r.Quote && *at.P != '&' && *at.P != '<' && *at.P != '\t' &&
         *at.P != '\n' && *at.P != '\r')
    ++at.P;
  if (!Take(r, at, r.Tag, r.TagAttributes.back().second.Start, from)) return false;
  if (at.P == at.End) return true;
  char c = *at.P++;
  if (c == r.Quote) {
    auto& value = r.TagAttributes.back().second;
    value.Size = r.Tag.size() - value.Start;
    r.At = InTag;
  } else if (c == '&') {
    StartReference(r, Value);
  } else if (c == '<') {
    return FailXml(r, ErrorKind::XmlSyntax, at.Here());
  } else {
    r.Tag += ' ';
  }
  return true;
}

// Between a start tag's attributes: one more, or the tag's end.
bool StepInTag(XmlReader& r, XmlCursor& at, const XmlSink& sink) {
  char c = *at.P++;
  if (IsXmlSpace(c)) return true;
  if (c == '>') return EmitXmlStart(r, false, sink, at.Here());
  if (c == '/') {
    r.At = SelfClose;
  } else if (IsNameStart(c) && r.TagAttributes.size() < MaxXmlAttributes) {
    r.TagAttributes.push_back({{r.Tag.size(), 0}, {}});
    r.Tag += c;
    r.At = AttributeName;
  } else {
    return FailXml(r, ErrorKind::XmlSyntax, at.Here());
  }
  return true;
}

// "<!" begins a comment or CDATA; a document type is refused.
bool StepBang(XmlReader& r, XmlCursor& at) {
  char c = *at.P++;
  r.Pi += c;
  constexpr std::string_view CommentOpen = "--", CdataOpen = "[CDATA[";
  if (r.Pi == CommentOpen || r.Pi == CdataOpen) {
    r.At = r.Pi == CommentOpen ? Comment : Cdata;
    r.Marks = 0;
  } else if (CommentOpen.substr(0, r.Pi.size()) != r.Pi &&
             CdataOpen.substr(0, r.Pi.size()) != r.Pi) {
    return FailXml(r, c == 'D' ? ErrorKind::XmlDoctype : ErrorKind::XmlSyntax, at.Here());
  }
  return true;
}

bool TextStep(XmlReader& r, XmlCursor& at) {
  auto c = static_cast<unsigned char>(*at.P);
  switch (r.At) {
    case Start:
      if (c == 0 || c >= 0xFE) return FailXml(r, ErrorKind::XmlEncoding, at.Here());
      r.At = Content;
      if (c == 0xEF) r.At = Bom, r.Marks = 1, ++at.P;
      return true;
    case Bom:
      if (c != (r.Marks == 1 ? 0xBB : 0xBF)) return FailXml(r, ErrorKind::XmlEncoding, at.Here());
      ++at.P;
      if (++r.Marks == 3) r.At = Content;
      return true;
    case Content: {
      const char* from = at.P;
      while (at.P < at.End && *at.P != '<' && *at.P != '&') ++at.P;
      if (!Take(r, at, r.Text, 0, from)) return false;
      if (at.P == at.End) return true;
      if (*at.P++ == '<')
        r.At = Lt;
      else
        StartReference(r, Content);
      return true;
    }
    default:  // Reference
      ++at.P;
      if (c != ';') {
        r.Reference += static_cast<char>(c);
        return r.Reference.size() <= MaxXmlReference || FailXml(r, ErrorKind::XmlEntity, at.Here());
      }
      if (!ResolveXmlReference(r.Reference, r.Back == Content ? r.Text : r.Tag))
        return FailXml(r, ErrorKind::XmlEntity, at.Here());
      r.At = r.Back;
      return true;
  }
}

bool MarkupStep(XmlReader& r, XmlCursor& at, const XmlSink& sink) {
  char c = *at.P;
  switch (r.At) {
    case Lt:
      if (c == '/' || IsNameStart(c)) {
        if (!FlushXmlText(r, sink, at.Here())) return false;
        r.Tag.clear();
        r.TagAttributes.clear();
        if (c == '/') ++at.P;
        r.At = c == '/' ? EndName : StartName;
      } else if (c == '!' || c == '?') {
        ++at.P;
        r.Pi.clear();
        r.Marks = 0;
        r.At = c == '!' ? Bang : Pi;
      } else {
        return FailXml(r, ErrorKind::XmlSyntax, at.Here());
      }
      return true;
    case Bang: return StepBang(r, at);
    case Comment:
      ++at.P;
      if (c == '>' && r.Marks >= 2) r.At = Content;
      r.Marks = c == '-' ? r.Marks + 1 : 0;
      return true;
    case Cdata:
      ++at.P;
      if (c == '>' && r.Marks >= 2) {
        r.Text.resize(r.Text.size() - 2);  // the "]]" of "]]>"
        r.At = Content;
        return true;
      }
      r.Marks = c == ']' ? r.Marks + 1 : 0;
      r.Text += c;
      return r.Text.size() <= r.MaxText + 2 || FailXml(r, ErrorKind::XmlTooLong, at.Here());
    default:  // Pi
      ++at.P;
      if (c == '>' && r.Marks == 1) {
        r.At = Content;
        return DeclaresUtf8(r.Pi) || FailXml(r, ErrorKind::XmlEncoding, at.Here());
      }
      r.Marks = c == '?';
      if (r.Pi.size() < MaxXmlDeclaration) r.Pi += c;
      return true;
  }
}

bool TagStep(XmlReader& r, XmlCursor& at, const XmlSink& sink) {
  char c = *at.P;
  switch (r.At) {
    case StartName:
    case AttributeName:
    case EndName: return StepName(r, at);
    case InTag: return StepInTag(r, at, sink);
    case AfterName:
    case BeforeValue:
      ++at.P;
      if (IsXmlSpace(c)) return true;
      if (r.At == AfterName && c == '=') {
        r.At = BeforeValue;
      } else if (r.At == BeforeValue && (c == '"' || c == '\'')) {
        r.Quote = c;
        r.TagAttributes.back().second.Start = r.Tag.size();
        r.At = Value;
      } else {
        return FailXml(r, ErrorKind::XmlSyntax, at.Here());
      }
      return true;
    case Value: return StepValue(r, at);
    case SelfClose:
      ++at.P;
      if (c != '>') return FailXml(r, ErrorKind::XmlSyntax, at.Here());
      return EmitXmlStart(r, true, sink, at.Here());
    default:  // EndTail
      ++at.P;
      if (IsXmlSpace(c)) return true;
      if (c != '>') return FailXml(r, ErrorKind::XmlSyntax, at.Here());
      return EmitXmlEnd(r, sink, at.Here());
  }
}

}  // namespace

XmlReader MakeXmlReader(std::vector<std::string> uris, const Limits& limits) {
  XmlReader r;
  r.Uris = std::move(uris);
  r.MaxDepth = limits.MaxDepth;
  r.MaxText = limits.MaxText;
  r.At = Start;
  return r;
}

const XmlAttribute* FindAttribute(const XmlEvent& event, int ns, std::string_view name) {
  for (const XmlAttribute& a : event.Attributes)
    if (a.Namespace == ns && SameXmlName(a.Name, name)) return &a;
  return nullptr;
}

// Flattened: the steps and their runs are built into the loop, where the cursor stays in
// registers; apart, they cost a tenth of the read of a large sheet.
[[gnu::flatten]] bool FeedXml(XmlReader& r, std::string_view bytes, const XmlSink& sink) {
  XmlCursor at{bytes.data(), bytes.data() + bytes.size(), bytes.data(), r.Offset};
  r.Offset += bytes.size();
  while (at.P < at.End) {
    // The states come in the order of the steps that read them.
    bool more = r.At <= Reference ? TextStep(r, at)
                : r.At <= Pi      ? MarkupStep(r, at, sink)
                : r.At < Stopped  ? TagStep(r, at, sink)
                                  : false;
    if (!more) return false;
  }
  return r.At != Stopped;
}

bool EndXml(XmlReader& r, const XmlSink& sink) {
  if (r.At == Stopped) return false;
  if (r.At != Content || !r.RootClosed) return FailXml(r, ErrorKind::XmlSyntax, r.Offset);
  return FlushXmlText(r, sink, r.Offset);
}

}  // namespace check::workbook
