// The first reading, which decides what a file is, and the second, which makes the
// judged text from it as the reader takes it.

#include "check/reading/judged_text.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "check/text/cp1251.h"

namespace check::reading {

using text::Fault;

namespace {

void AdvanceOver(reference::Position& where, const char* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    reference::Advance(where, static_cast<unsigned char>(bytes[i]));
}

// The separators of a spreadsheet's CSV, in the order of EncodingScan::Separators.
constexpr std::string_view TableSeparators = ";,\t";

// A row of the narrower of a roster's two layouts in a table, the full name in one
// cell, holds eight cells.
constexpr std::uint64_t SeparatorsOfATableRow = 7;

// A table's row ends as a spreadsheet ends it, at a carriage return too: a roster of
// carriage returns alone is no table, however many separators its lines hold.
void CountSeparator(EncodingScan& scan, char32_t character) {
  if (scan.PastFirstLine || character >= 0x80) return;
  if (character == reference::LineFeed || character == reference::CarriageReturn)
    scan.PastFirstLine = true;
  std::size_t which = TableSeparators.find(static_cast<char>(character));
  if (which != std::string_view::npos) ++scan.Separators[which];
}

// Counts what the file holds; where it stands is counted by lines, which only runs
// of ASCII hold, as line feeds are ASCII.
struct Scanner {
  EncodingScan& Scan;

  void Ascii(const char* run, std::size_t count) {
    text::ScanDoubleAscii(Scan.Double, run, count);
    for (std::size_t i = 0; i < count && !Scan.PastFirstLine; ++i)
      CountSeparator(Scan, static_cast<unsigned char>(run[i]));
    if (Scan.FoundLetter) return;
    std::size_t last = std::string_view(run, count).rfind('\n');
    if (last != std::string_view::npos) {
      Scan.Line += static_cast<std::uint64_t>(std::count(run, run + count, '\n'));
      Scan.LineStart = Scan.Characters + last + 1;
    }
    Scan.Characters += count;
  }

  void Character(const text::Decoded& item) {
    text::ScanDoubleCharacter(Scan.Double, item);
    if (item.Mark) {
      Scan.Mark = true;
      return;
    }
    bool has = item.Problem == Fault::None && text::Cp1251Byte(item.Character) >= 0;
    if (item.Problem == Fault::None) CountSeparator(Scan, item.Character);
    if (has) ++Scan.Convertible;
    if (item.Problem != Fault::None) {
      ++Scan.Faults;
    } else if (item.Character >= 0x80) {
      ++Scan.Beyond;
      if (!has) ++Scan.Lacking;
      if (!Scan.FoundLetter) {
        Scan.FoundLetter = true;
        Scan.FirstLetter = {Scan.Line, Scan.Characters - Scan.LineStart + 1, Scan.Characters};
      }
    } else if (item.Character == reference::LineFeed && !Scan.FoundLetter) {
      ++Scan.Line;  // in UTF-16, or behind a fault
      Scan.LineStart = Scan.Characters + 1;
    }
    ++Scan.Characters;
  }
};

// The judged text's bytes, with the stand-ins where they fall.
struct Writer {
  JudgedText& Text;

  void Append(char byte) {
    Text.Out += byte;
    reference::Advance(Text.Next, static_cast<unsigned char>(byte));
  }

  void Ascii(const char* run, std::size_t count) {
    Text.Out.append(run, count);
    AdvanceOver(Text.Next, run, count);
  }

  void Character(const text::Decoded& item) {
    if (item.Mark) return;  // converting drops it
    int byte = item.Problem == Fault::None ? text::Cp1251Byte(item.Character) : -1;
    if (byte >= 0) return Append(static_cast<char>(byte));
    StandIn standIn{Text.Next, item};
    if (Text.StandIns.size() < StandInsKept) Text.StandIns.push_back(standIn);
    if (Text.Met) Text.Met(standIn);
    Append(static_cast<char>(text::NoCharacterByte));
  }

  void End() {}
};

// Decodes blocks of the file until the writer has made some judged bytes, or the file
// has ended.
template <class Write>
void Fill(JudgedText& text, std::size_t size, Write& writer) {
  while (text.Out.size() == text.OutAt && !text.RawEnded) {
    text.Block.resize(size);
    std::size_t got = text.Raw.Read(text.Raw.Context, text.Block.data(), size);
    if (got == 0) {
      text.RawEnded = true;
      text::EndDecoding(text.Decoder, writer);
      writer.End();
    } else {
      text::Decode(text.Decoder, text.Block.data(), got, writer);
    }
  }
}

std::size_t ReadJudged(void* context, char* buffer, std::size_t size) {
  auto& text = *static_cast<JudgedText*>(context);
  if (text.Kind.Kind == text::Encoding::Cp1251)
    return text.Raw.Read(text.Raw.Context, buffer, size);
  if (text.OutAt == text.Out.size()) {
    text.Out.clear();
    text.OutAt = 0;
  }
  Writer writer{text};
  if (text.Kind.Doubled) {
    text::Undone<Writer> undone{text.Undoing, writer};
    Fill(text, size, undone);
  } else {
    Fill(text, size, writer);
  }
  std::size_t count = std::min(size, text.Out.size() - text.OutAt);
  std::memcpy(buffer, text.Out.data() + text.OutAt, count);
  text.OutAt += count;
  return count;
}

}  // namespace

void ScanText(EncodingScan& scan, const char* bytes, std::size_t count) {
  text::Decode(scan.Decoder, bytes, count, Scanner{scan});
}

// UTF-16 by its mark, when the characters that Windows-1251 has are no fewer than
// those it lacks and the faults: a Windows-1251 text that happens to start with the
// bytes of the mark ("яю") gives nearly none but characters it lacks. UTF-8 when
// every byte is UTF-8 with a character beyond ASCII among them, or when its
// characters beyond ASCII outnumber the places where bytes form none: a
// Windows-1251 text has such a place at nearly every letter, and few of its
// letters happen to pair into UTF-8. A UTF-8 byte-order mark before ASCII alone
// makes no UTF-8 file: roster reads its three bytes as they are. A doubled text is
// judged as undone, whatever its characters as they are.
TextKind EndScan(EncodingScan& scan) {
  text::EndDecoding(scan.Decoder, Scanner{scan});
  text::EndDoubleScan(scan.Double);
  TextKind kind;
  bool utf16 = scan.Decoder.Kind != text::Encoding::Utf8;
  kind.Utf8Mark = scan.Mark && !utf16;
  kind.ValidUtf8 = !utf16 && scan.Faults == 0;
  bool unicode = utf16              ? scan.Convertible >= scan.Lacking + scan.Faults
                 : scan.Faults == 0 ? scan.Beyond > 0
                                    : scan.Beyond > scan.Faults;
  kind.Doubled = text::IsDoubled(scan.Double);
  if (unicode || kind.Doubled) {
    kind.Kind = scan.Decoder.Kind;
    kind.Unconvertible = scan.Lacking + scan.Faults;
    kind.FirstLetter = scan.FirstLetter;
  }
  if (kind.Doubled) {
    kind.Unconvertible = scan.Double.InnerLacking;
    kind.Typed = scan.Double.Typed;
    kind.Shown = scan.Double.Shown;
  }
  kind.Table =
      *std::max_element(scan.Separators.begin(), scan.Separators.end()) >= SeparatorsOfATableRow;
  return kind;
}

reference::ByteSource JudgedSource(JudgedText& text) { return {ReadJudged, &text}; }

text::StandIns StandInsBetween(const JudgedText& text, std::uint64_t from, std::uint64_t to) {
  text::StandIns standIns;
  standIns.Converted = text.Kind.Kind != text::Encoding::Cp1251;
  auto first = std::lower_bound(
      text.StandIns.begin(), text.StandIns.end(), from,
      [](const StandIn& standIn, std::uint64_t offset) { return standIn.Where.Offset < offset; });
  for (auto it = first; it != text.StandIns.end() && it->Where.Offset < to; ++it)
    standIns.Shown.push_back(text::ShownStandIn(it->What));
  return standIns;
}

void ForgetBefore(JudgedText& text, std::uint64_t offset) {
  while (!text.StandIns.empty() && text.StandIns.front().Where.Offset < offset)
    text.StandIns.pop_front();
}

std::string JudgedBytes(const std::string& file) {
  EncodingScan scan;
  ScanText(scan, file.data(), file.size());
  reference::StringSource bytes{&file};
  JudgedText text{.Raw = reference::SourceOf(bytes), .Kind = EndScan(scan)};
  reference::ByteSource judged = JudgedSource(text);
  std::string out, block(reference::PieceSize, '\0');
  while (std::size_t got = judged.Read(judged.Context, block.data(), block.size()))
    out.append(block, 0, got);
  return out;
}

}  // namespace check::reading
