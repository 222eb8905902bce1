// A cell's text from its file's encoding into Windows-1251, and into a finding.

#include "check/csv_text.h"

#include <cstdio>

#include "check/cp1251.h"
#include "check/quote.h"
#include "check/utf8.h"

// Turns a cell's bytes into Windows-1251 for the roster, or into quoted text for a finding; cells
// already in Windows-1251 skip the UTF-8 handling in both.
Cp1251Text CellInCp1251(std::string_view text, TableEncoding encoding) {
  Cp1251Text out;
  if (encoding == TableEncoding::Cp1251) {
    out.Bytes = text;
    return out;
  }
  Utf8Decoder decoder;
  for (char byte : text) {
    if (FeedUtf8(decoder, static_cast<unsigned char>(byte)) != Utf8Step::Character) continue;
    int converted = Cp1251Byte(decoder.Character);
    // Lacking keeps the first character without a Windows-1251 byte; later ones also become '?'
    // but don't replace it.
    if (converted < 0 && out.Lacking == 0) out.Lacking = decoder.Character;
    out.Bytes += converted < 0 ? '?' : static_cast<char>(converted);
  }
  return out;
}

std::string QuoteCell(std::string_view text, TableEncoding encoding) {
  if (encoding == TableEncoding::Cp1251) return Quote(text);
  std::string out = "\"";
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    // Continuation bytes (10xxxxxx) don't count, so the cut never splits a character: D0 AF counts
    // once. Exactly QuoteMost characters get no dots.
    bool begins = (byte & 0xC0) != 0x80;
    if (begins && characters++ == QuoteMost) return out + "...\"";
    if (byte < 0x20 || byte == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      out += escape;
    } else {
      out += static_cast<char>(byte);
    }
  }
  return out + "\"";
}
