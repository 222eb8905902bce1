// The workbook library's XML reader: a table of what it reads and what it refuses,
// each case fed whole and in pieces of every small size, which must all agree; and
// its bounds, which hold however long the text that comes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/workbook/xml.h"

namespace {

using check::workbook::ErrorKind;

// The events as "<ns:name attr=value>", "</ns:name>" and "[text]", a namespace by its
// index or "-", then "!kind@offset" for an error, "." for a clean end.
std::string Events(const std::string& xml, std::size_t piece,
                   const check::workbook::Limits& limits) {
  check::workbook::XmlReader reader = check::workbook::MakeXmlReader({"urn:a", "urn:b"}, limits);
  std::string out;
  auto ns = [](int n) {
    return n == check::workbook::NoNamespace ? std::string("-") : std::to_string(n);
  };
  check::workbook::XmlSink sink = [&](const check::workbook::XmlEvent& e) {
    if (e.Kind == check::workbook::XmlEventKind::Text) {
      out += "[" + std::string(e.Text) + "]";
    } else if (e.Kind == check::workbook::XmlEventKind::End) {
      out += "</" + ns(e.Namespace) + ":" + std::string(e.Name) + ">";
    } else {
      out += "<" + ns(e.Namespace) + ":" + std::string(e.Name);
      for (const check::workbook::XmlAttribute& a : e.Attributes)
        out += " " + ns(a.Namespace) + ":" + std::string(a.Name) + "=" + std::string(a.Value);
      out += ">";
    }
    return true;
  };
  bool fine = true;
  for (std::size_t at = 0; at < xml.size() && fine; at += piece)
    fine = check::workbook::FeedXml(reader, std::string_view(xml).substr(at, piece), sink);
  if (fine) fine = check::workbook::EndXml(reader, sink);
  if (fine) return out + ".";
  return out + "!" + std::to_string(static_cast<int>(reader.Error.Kind)) + "@" +
         std::to_string(reader.Error.Offset);
}

std::string Error(ErrorKind kind) { return "!" + std::to_string(static_cast<int>(kind)); }

struct Case {
  std::string Xml;
  std::string Expected;  // the events, or Error(kind) for an error wherever it is found
};

TEST(WorkbookXml, ReadsWhatSpreadsheetsWriteWholeAndInPieces) {
  const std::vector<Case> cases = {
      {"<a/>", "<-:a></-:a>."},
      {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
       "<r xmlns=\"urn:a\"><c x=\"1\">t</c></r>\n",
       "<0:r><0:c -:x=1>[t]</0:c></0:r>."},
      {"<r a=\"&lt;&amp;&quot;&apos;&gt;\">&#1046;&#x416;&#x1F600;&lt;</r>",
       "<-:r -:a=<&\"'>>[ЖЖ\xF0\x9F\x98\x80<]</-:r>."},
      {"<r>a<![CDATA[<b>&amp;]]]>c</r>", "<-:r>[a<b>&amp;]c]</-:r>."},
      {"<r>a<!-- x - y -->b<?pi x?>c</r><!-- after -->", "<-:r>[abc]</-:r>."},
      {"<x:r xmlns:x=\"urn:b\" xmlns:y=\"urn:a\"><y:c y:v=\"1\" v=\"2\"/><z:d/></x:r>",
       "<1:r><0:c 0:v=1 -:v=2></0:c><-:d></-:d></1:r>."},
      {"<r xmlns=\"urn:a\"><c xmlns=\"urn:b\"><e/></c><d/></r>",
       "<0:r><1:c><1:e></1:e></1:c><0:d></0:d></0:r>."},
      {"<r xmlns:p=\"urn:a\"><p:c xmlns:p=\"urn:b\"/><p:d/></r>",
       "<-:r><1:c></1:c><0:d></0:d></-:r>."},
      {"<r  a = 'x&#10;y'\tb=\"p\tq\r\ns\" />", "<-:r -:a=x\ny -:b=p q  s></-:r>."},
      {"<r>x<s/>y<t></t ></r>", "<-:r>[x]<-:s></-:s>[y]<-:t></-:t></-:r>."},
      {"<table:table-cell office:value-type=\"float\" office:value=\"5\"/>",
       "<-:table-cell -:value-type=float -:value=5></-:table-cell>."},
      {"<r>Фамилия Имя</r>", "<-:r>[Фамилия Имя]</-:r>."},
      // What is refused.
      {"", Error(ErrorKind::XmlSyntax)},
      {"<r>", Error(ErrorKind::XmlSyntax)},
      {"<r></s>", Error(ErrorKind::XmlSyntax)},
      {"<r/><r/>", Error(ErrorKind::XmlSyntax)},
      {"x<r/>", Error(ErrorKind::XmlSyntax)},
      {"<r a=\"<\"/>", Error(ErrorKind::XmlSyntax)},
      {"<r a=1/>", Error(ErrorKind::XmlSyntax)},
      {"<r><1/></r>", Error(ErrorKind::XmlSyntax)},
      {"<r></>", Error(ErrorKind::XmlSyntax)},
      {"<!DOCTYPE r [<!ENTITY a \"b\">]><r>&a;</r>", Error(ErrorKind::XmlDoctype)},
      {"<!ELEMENT r ANY><r/>", Error(ErrorKind::XmlSyntax)},
      {"<r>&a;</r>", Error(ErrorKind::XmlEntity)},
      {"<r>&#0;</r>", Error(ErrorKind::XmlEntity)},
      {"<r>&#xD800;</r>", Error(ErrorKind::XmlEntity)},
      {"<r>&#x110000;</r>", Error(ErrorKind::XmlEntity)},
      {"<r>&#99999999999;</r>", Error(ErrorKind::XmlEntity)},
      {"<r>&#x;</r>", Error(ErrorKind::XmlEntity)},
      {"<r>&amp and more</r>", Error(ErrorKind::XmlEntity)},
      {"\xFF\xFE<\0r\0/\0>\0", Error(ErrorKind::XmlEncoding)},
      {"\xEF\xBB<r/>", Error(ErrorKind::XmlEncoding)},
      {"<?xml version=\"1.0\" encoding=\"windows-1251\"?><r/>", Error(ErrorKind::XmlEncoding)},
      {"<r>\xC0\xAF</r>", Error(ErrorKind::XmlEncoding)},
      {"<r a=\"\xED\xA0\x80\"/>", Error(ErrorKind::XmlEncoding)},
      {"<r \xFF=\"1\"/>", Error(ErrorKind::XmlEncoding)},
      {"<r a\xD0=\"\x9B\"/>", Error(ErrorKind::XmlEncoding)},  // one character in two halves
      {"<r\xD0 a=\"\x9B\"/>", Error(ErrorKind::XmlEncoding)},
  };
  check::workbook::Limits limits;
  for (const Case& c : cases) {
    std::string whole = Events(c.Xml, c.Xml.size() + 1, limits);
    if (c.Expected[0] == '!')
      EXPECT_EQ(whole.substr(whole.rfind('!'), c.Expected.size() + 1), c.Expected + "@") << c.Xml;
    else
      EXPECT_EQ(whole, c.Expected) << c.Xml;
    for (std::size_t piece : {1, 2, 3, 5, 7, 64})
      EXPECT_EQ(Events(c.Xml, piece, limits), whole) << c.Xml << " in pieces of " << piece;
  }
}

TEST(WorkbookXml, NestingBeyondTheBoundIsAnError) {
  check::workbook::Limits limits;
  limits.MaxDepth = 128;
  auto nested = [](int depth) {
    std::string xml;
    for (int i = 0; i < depth; ++i) xml += "<a>";
    for (int i = 0; i < depth; ++i) xml += "</a>";
    return xml;
  };
  EXPECT_EQ(Events(nested(128), 1000, limits).back(), '.');
  std::string deep = Events(nested(129), 1000, limits);
  EXPECT_EQ(deep.substr(deep.find('!')), Error(ErrorKind::XmlTooDeep) + "@387");
  std::string endless;
  for (int i = 0; i < 100000; ++i) endless += "<a>";
  EXPECT_NE(Events(endless, 4096, limits).find(Error(ErrorKind::XmlTooDeep)), std::string::npos);
}

TEST(WorkbookXml, EachTextValueAndNameIsBounded) {
  check::workbook::Limits limits;
  limits.MaxText = 16;
  const std::string fits(16, 'x'), over(17, 'x');
  EXPECT_EQ(Events("<r>" + fits + "</r>", 5, limits), "<-:r>[" + fits + "]</-:r>.");
  EXPECT_EQ(Events("<r a=\"" + fits + "\"/>", 5, limits), "<-:r -:a=" + fits + "></-:r>.");
  EXPECT_EQ(Events("<r><![CDATA[" + fits + "]]></r>", 5, limits), "<-:r>[" + fits + "]</-:r>.");
  for (const std::string& xml :
       {"<r>" + over + "</r>", "<r a=\"" + over + "\"/>", "<r><![CDATA[" + over + "]]></r>",
        "<r>" + fits + "&amp;</r>", "<" + std::string(1025, 'n') + "/>"})
    for (std::size_t piece : {1, 5, 1000})
      EXPECT_NE(Events(xml, piece, limits).find(Error(ErrorKind::XmlTooLong)), std::string::npos)
          << xml << " in pieces of " << piece;
}

// A cell of 100 MB, fed as it would be inflated: the reader stops at the bound, having
// kept no more than that.
TEST(WorkbookXml, AHundredMegabyteTextStopsAtTheBoundWithoutBeingKept) {
  check::workbook::XmlReader reader = check::workbook::MakeXmlReader({}, check::workbook::Limits{});
  auto ignore = [](const check::workbook::XmlEvent&) { return true; };
  ASSERT_TRUE(check::workbook::FeedXml(reader, "<sheet><c><v>", ignore));
  const std::string piece(64 * 1024, '7');
  std::size_t fed = 0;
  while (fed < 100u << 20 && check::workbook::FeedXml(reader, piece, ignore)) fed += piece.size();
  EXPECT_EQ(reader.Error.Kind, ErrorKind::XmlTooLong);
  EXPECT_LE(fed, std::size_t{1} << 20);
  EXPECT_LE(reader.Text.capacity(), std::size_t{3} << 20);
}

TEST(WorkbookXml, ASinkThatStopsEndsTheReadWithoutAnError) {
  check::workbook::XmlReader reader = check::workbook::MakeXmlReader({}, check::workbook::Limits{});
  int starts = 0;
  auto two = [&](const check::workbook::XmlEvent& e) {
    return e.Kind != check::workbook::XmlEventKind::Start || ++starts < 2;
  };
  EXPECT_FALSE(check::workbook::FeedXml(reader, "<r><a/><b/><c/></r>", two));
  EXPECT_FALSE(check::workbook::FeedXml(reader, "more", two));
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(reader.Error.Kind, ErrorKind::None);
}

}  // namespace
