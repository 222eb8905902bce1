// A cell's text from its file's encoding into Windows-1251, and into a finding.

#include "check/table/table_text.h"

#include <algorithm>

#include "check/text/cp1251.h"
#include "check/text/quote.h"
#include "check/text/text_decoder.h"

namespace check::table {

namespace {

// Hands each character of a UTF-8 text to character(char32_t), each run of bytes that
// forms none to fault(offset): the one decoder of the texts that people save.
template <class OnCharacter, class OnFault>
void EachCharacter(std::string_view text, OnCharacter character, OnFault fault) {
  struct Visit {
    OnCharacter& Character_;
    OnFault& Fault_;
    std::size_t Offset = 0;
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
      Offset += text::Utf8Of(item.Character).size();
    }
  } visit{character, fault};
  text::TextDecoder decoder;
  decoder.Decided = true;  // UTF-8, whatever its first bytes
  text::Decode(decoder, text.data(), text.size(), visit);
  text::EndDecoding(decoder, visit);
}

}  // namespace

std::size_t FirstNonUtf8(std::string_view text) {
  std::size_t first = std::string_view::npos;
  EachCharacter(
      text, [](char32_t) {}, [&](std::size_t offset) { first = std::min(first, offset); });
  return first;
}

Cp1251Text CellInCp1251(std::string_view text, TableEncoding encoding) {
  Cp1251Text out;
  if (encoding == TableEncoding::Cp1251) {
    out.Bytes = text;
    return out;
  }
  EachCharacter(
      text,
      [&](char32_t character) {
        int converted = text::Cp1251Byte(character);
        if (converted < 0 && out.Lacking == 0) out.Lacking = character;
        out.Bytes += converted < 0 ? '?' : static_cast<char>(converted);
      },
      [](std::size_t) {});
  return out;
}

std::string QuoteCell(std::string_view text, TableEncoding encoding) {
  return encoding == TableEncoding::Cp1251 ? text::Quote(text) : text::QuoteUtf8(text);
}

}  // namespace check::table
