// A cell's text from its file's encoding into Windows-1251, and into a finding.

#include "check/table/table_text.h"

#include <algorithm>

#include "check/text/cp1251.h"
#include "check/text/quote.h"
#include "check/text/text_decoder.h"

namespace check::table {

namespace {

// The bytes of a character in UTF-8.
std::size_t Utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// Hands each character of a run of UTF-8 to character(char32_t) and each run of bytes
// that forms none to fault(offset), through the one decoder of the texts that people
// save.
template <class OnCharacter, class OnFault>
void Decoded(std::string_view text, std::size_t offset, OnCharacter& character, OnFault& fault) {
  struct Visit {
    OnCharacter& Character_;
    OnFault& Fault_;
    std::size_t Offset;
    void Ascii(const char* run, std::size_t count) {
      for (std::size_t i = 0; i < count; ++i) Character_(static_cast<unsigned char>(run[i]));
      Offset += count;
    }
    void Character(const text::Decoded& item) {
      if (item.Problem != text::Fault::None) {
        Fault_(Offset);
        Offset += item.Count;
        return;
      }
      Character_(item.Character);
      Offset += Utf8Length(item.Character);
    }
  } visit{character, fault, offset};
  text::TextDecoder decoder;
  decoder.Decided = true;  // UTF-8, whatever its first bytes
  text::Decode(decoder, text.data(), text.size(), visit);
  text::EndDecoding(decoder, visit);
}

// Hands each run of ASCII of a UTF-8 text to ascii(run, count), each other character
// to character(char32_t), each run of bytes that forms none to fault(offset). A
// character of two bytes, which each Cyrillic letter is, is well-formed whatever it
// is and is taken at once; every other run of bytes beyond ASCII (no character holds
// an ASCII byte, so one ends it) goes through the decoder.
template <class OnAscii, class OnCharacter, class OnFault>
void EachCharacter(std::string_view text, OnAscii ascii, OnCharacter character, OnFault fault) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = at;
    while (end < text.size() && byte(end) < 0x80) ++end;
    if (end > at) {
      ascii(text.data() + at, end - at);
      at = end;
      continue;
    }
    if (byte(at) >= 0xC2 && byte(at) <= 0xDF && at + 1 < text.size() &&
        (byte(at + 1) & 0xC0) == 0x80) {
      character(static_cast<char32_t>((byte(at) & 0x1F) << 6 | (byte(at + 1) & 0x3F)));
      at += 2;
      continue;
    }
    while (end < text.size() && byte(end) >= 0x80) ++end;
    Decoded(text.substr(at, end - at), at, character, fault);
    at = end;
  }
}

}  // namespace

std::size_t FirstNonUtf8(std::string_view text) {
  std::size_t first = std::string_view::npos;
  EachCharacter(
      text, [](const char*, std::size_t) {}, [](char32_t) {},
      [&](std::size_t offset) { first = std::min(first, offset); });
  return first;
}

Cp1251Text CellInCp1251(std::string_view text, TableEncoding encoding) {
  Cp1251Text out;
  if (encoding == TableEncoding::Cp1251) {
    out.Bytes = text;
    return out;
  }
  out.Bytes.reserve(text.size());
  EachCharacter(
      text, [&](const char* run, std::size_t count) { out.Bytes.append(run, count); },
      [&](char32_t character) {
        int converted = text::Cp1251Byte(character);
        if (converted < 0 && out.Lacking == 0) out.Lacking = character;
        out.Bytes += converted < 0 ? '?' : static_cast<char>(converted);
      },
      [](std::size_t) {});
  return out;
}

diagnostics::Quoted QuoteCell(std::string_view text, TableEncoding encoding) {
  return {encoding == TableEncoding::Cp1251 ? text::Shown(text) : text::ShownUtf8(text)};
}

}  // namespace check::table
