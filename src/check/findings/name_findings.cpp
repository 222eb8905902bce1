// The name line's findings, each with what roster stores of the names.

#include "check/findings/name_findings.h"

#include <array>
#include <string>

#include "check/findings/messages.h"
#include "check/reading/judged_text.h"
#include "check/text/characters.h"
#include "check/text/cp1251.h"
#include "check/text/quote.h"
#include "check/text/text_decoder.h"

namespace check::findings {

using diagnostics::CodePoint;
using diagnostics::Message;
using diagnostics::Pattern;
using diagnostics::Quoted;
using diagnostics::Say;
using diagnostics::Topic;
using diagnostics::Warning;
using text::Cp1251Character;

namespace {

using reference::LineRead;
using reference::Position;

constexpr std::size_t None = std::string::npos;

// The field whose part of the line holds the byte at index; the patronymic for a
// byte that no part holds (there is none but a separating space).
const Field& FieldAt(const Reporting& r, std::size_t index) {
  for (const Field& field : r.Names)
    if (index >= field.Part.At && index < field.Part.At + field.Part.Length) return field;
  return r.Names.back();
}

bool PastTheCut(const Field& field, std::size_t index) {
  return index >= field.Part.At + field.Most;
}

// The stored names, quoted as typed.
Quoted StoredName(const Reporting& r, const Field& field) {
  return QuoteName(r, field.Part.At, *field.Stored);
}

using ShapeMessage =
    Pattern<diagnostics::kinds::Quote, diagnostics::kinds::Quote, diagnostics::kinds::Quote>;

void ReportShapeProblem(const Reporting& r, const ShapeMessage& message, std::size_t at) {
  const Fields& f = r.Names;
  r.Take(Warning(PlaceInName(r.Read.Name, at),
                 Say(message, StoredName(r, f[0]), StoredName(r, f[1]), StoredName(r, f[2])),
                 Topic::NameShape));
}

// Spaces at the start, the end or twice in a row, and other than three words: each
// its own finding, with what roster stores.
void ReportShape(const Reporting& r) {
  const std::string& text = r.Read.Name.Text;
  if (text.empty()) {
    r.Take(Warning(r.Read.Name.Start, Say(msg::NameLineEmpty, r.Context.Index), Topic::NameShape));
    return;
  }
  std::size_t words = 0, firstWord = None, fourthWord = None, lastWord = None;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ' || (i > 0 && text[i - 1] != ' ')) continue;
    if (++words == 1) firstWord = i;
    if (words == 4) fourthWord = i;
    lastWord = i;
  }
  if (words == 0) {
    r.Take(Warning(r.Read.Name.Start, Say(msg::NameLineOfSpaces), Topic::NameShape));
    return;
  }
  if (text.front() == ' ') ReportShapeProblem(r, msg::StartsWithSpace, 0);
  std::size_t doubled = text.find("  ", firstWord);
  if (doubled != None && doubled < lastWord) ReportShapeProblem(r, msg::TwoSpaces, doubled + 1);
  if (text.back() == ' ') ReportShapeProblem(r, msg::EndsWithSpace, text.size() - 1);
  if (words > 3) {
    const Fields& f = r.Names;
    r.Take(Warning(
        PlaceInName(r.Read.Name, fourthWord),
        Say(msg::Words, words, StoredName(r, f[0]), StoredName(r, f[1]), StoredName(r, f[2])),
        Topic::NameShape));
  }
  if (words == 2) ReportShapeProblem(r, msg::TwoWords, firstWord);
  if (words == 1) ReportShapeProblem(r, msg::OneWord, firstWord);
}

void ReportCuts(const Reporting& r) {
  for (const Field& field : r.Names) {
    if (field.Part.Length <= field.Most) continue;
    r.Take(Warning(PlaceInName(r.Read.Name, field.Part.At),
                   Say(field.Says->Cut, field.Part.Length, field.Most, StoredName(r, field)),
                   Topic::NameCut));
  }
}

void ReportTab(const Reporting& r, std::size_t at) {
  const Field& field = FieldAt(r, at);
  r.Take(Warning(
      PlaceInName(r.Read.Name, at),
      PastTheCut(field, at) ? Say(field.Says->TabDropped, field.Most) : Say(field.Says->TabStays),
      Topic::Tab));
}

// A character of the name that roster keeps and a person does not see: a control,
// byte 0x98 of a file read as it is, or one that shows as nothing.
using OddMessage = Pattern<diagnostics::kinds::Quote>;
const OddMessage* OddCharacterMessage(const Reporting& r, const Field& field, unsigned char byte) {
  bool converted = r.Context.Text->Kind.Kind != text::Encoding::Cp1251;
  if (byte == text::NoCharacterByte) return converted ? nullptr : &field.Says->NoCharacterByte;
  char32_t character = Cp1251Character(byte);
  if (byte < 0x20 || byte == 0x7F) return &field.Says->Control;
  if (text::ShowsAsNothing(character)) return &field.Says->Invisible;
  return nullptr;
}

// The bytes of Windows-1251 whose characters a person does not see as they are (the
// controls, byte 0x98, the no-break space and the soft hyphen), looked up in a table
// made once from the rules for characters.
bool MayBeOdd(unsigned char byte) {
  static const std::array<bool, 256> odd = [] {
    std::array<bool, 256> table{};
    for (int b = 0; b < 256; ++b) {
      char32_t character = Cp1251Character(static_cast<unsigned char>(b));
      table[b] = text::ShowsAsNothing(character) || text::IsOtherSpace(character);
    }
    return table;
  }();
  return odd[byte];
}

// Tabs, characters that show as nothing and spaces that separate nothing, each in
// the field that holds it. What lies past a field's cut roster does not keep, and
// only a tab is worth saying there: it was meant to separate.
void ReportOddCharacters(const Reporting& r) {
  const std::string& text = r.Read.Name.Text;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (!MayBeOdd(byte)) continue;
    if (byte == '\t') {
      ReportTab(r, i);
      continue;
    }
    const Field& field = FieldAt(r, i);
    if (PastTheCut(field, i)) continue;
    if (text::IsOtherSpace(Cp1251Character(byte))) {
      r.Take(Warning(PlaceInName(r.Read.Name, i),
                     Say(field.Says->NoBreakSpace, CodePoint{Cp1251Character(byte)}),
                     Topic::OtherSpace));
      continue;
    }
    if (const OddMessage* message = OddCharacterMessage(r, field, byte))
      r.Take(Warning(PlaceInName(r.Read.Name, i), Say(*message, QuoteName(r, i, text.substr(i, 1))),
                     Topic::OddCharacter));
  }
}

// Carriage returns with no line feed behind them, which end no line.
void ReportLoneReturns(const Reporting& r) {
  const LineRead& name = r.Read.Name;
  std::size_t count = name.DroppedReturns.size();
  if (count == 0) return;
  Position first = name.Start;
  first.Column += name.DroppedReturns.front();
  first.Offset += name.DroppedReturns.front();
  r.Take(Warning(first, count == 1 ? Say(msg::LoneReturn) : Say(msg::LoneReturns, count),
                 Topic::LoneReturn));
}

// The three bytes of a UTF-8 byte-order mark at the start of a file read as it is.
void ReportByteOrderMark(const Reporting& r) {
  const LineRead& name = r.Read.Name;
  if (name.Start.Offset != 0 || !name.Text.starts_with(text::Utf8Of(text::ByteOrderMark))) return;
  const msg::FieldTexts& field = *FieldAt(r, 0).Says;
  r.Take(Warning(name.Start,
                 r.Context.Convertible ? Say(field.MarkToConvert, r.Context.Conversion)
                                       : Say(field.MarkToDelete),
                 Topic::ByteOrderMark));
}

}  // namespace

void ReportNameLine(const Reporting& r) {
  ReportByteOrderMark(r);
  ReportShape(r);
  ReportCuts(r);
  ReportOddCharacters(r);
  ReportLoneReturns(r);
}

}  // namespace check::findings
