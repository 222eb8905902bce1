// The one decoder of the texts that people save instead of Windows-1251: UTF-8, and
// UTF-16 in either byte order, which a byte-order mark at the start announces. The
// check's reading, its test of what a file is and the converter all decode through
// it, so that they agree on every character and on every byte that forms none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace check::text {

enum class Encoding : std::uint8_t { Cp1251, Utf8, Utf16Le, Utf16Be };

inline constexpr char32_t ByteOrderMark = 0xFEFF;

// Bytes that form no character.
enum class Fault : std::uint8_t {
  None,
  NotUtf8,        // a byte that cannot stand where it stands in UTF-8
  LoneSurrogate,  // half of a UTF-16 pair, without its other half
  CutShort,       // the text ends inside a character
};

// What the decoder found next: a character, or the bytes of a fault.
struct Decoded {
  char32_t Character = 0;  // for a lone surrogate, the surrogate
  Fault Problem = Fault::None;
  bool Mark = false;  // the byte-order mark at the very start, no character of the text
  std::uint8_t Count = 0;
  unsigned char Bytes[4] = {};  // the bytes of a fault
};

// The state between blocks. UTF-16 when the text starts with FF FE (little-endian)
// or FE FF (big-endian); UTF-8 otherwise, with or without its byte-order mark.
struct TextDecoder {
  bool Decided = false;
  Encoding Kind = Encoding::Utf8;
  bool Started = false;        // something came already: a byte-order mark now is a character
  unsigned char Held[4] = {};  // bytes of a character begun, or the first byte of the text
  std::uint8_t HeldCount = 0;
  std::uint8_t Needed = 0;  // UTF-8 continuation bytes still to come
  char32_t Character = 0;
  bool HaveHigh = false;  // UTF-16: a high surrogate waits for its low one
  unsigned char HighBytes[2] = {};
};

// The decoder hands each result to a visitor: visit.Character(const Decoded&) for a
// character or a fault, visit.Ascii(const char* run, std::size_t count) for a run of
// ASCII bytes in UTF-8, which are characters of their own.
namespace decoding {

inline Decoded FaultOf(Fault problem, const unsigned char* bytes, int count) {
  Decoded fault;
  fault.Problem = problem;
  fault.Count = static_cast<std::uint8_t>(count);
  for (int i = 0; i < count; ++i) fault.Bytes[i] = bytes[i];
  return fault;
}

template <class Visit>
inline void Emit(TextDecoder& d, Decoded&& item, Visit& visit) {
  item.Mark = !d.Started && item.Problem == Fault::None && item.Character == ByteOrderMark;
  d.Started = true;
  visit.Character(item);
}

template <class Visit>
void EmitCharacter(TextDecoder& d, char32_t character, Visit& visit) {
  Decoded item;
  item.Character = character;
  Emit(d, std::move(item), visit);
}

// The range of a second byte that its lead allows: what keeps out overlong forms,
// surrogates and numbers past U+10FFFF.
inline bool SecondFits(unsigned char lead, unsigned char byte) {
  switch (lead) {
    case 0xE0: return byte >= 0xA0 && byte <= 0xBF;
    case 0xED: return byte >= 0x80 && byte <= 0x9F;
    case 0xF0: return byte >= 0x90 && byte <= 0xBF;
    case 0xF4: return byte >= 0x80 && byte <= 0x8F;
    default: return (byte & 0xC0) == 0x80;
  }
}

// The continuation bytes that a lead byte needs; 0 for a byte that leads nothing.
inline int NeededAfter(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return 0;
}

// A byte of UTF-8. A byte that cannot go on with the sequence begun ends it as a
// fault and is then taken afresh, so that no character is lost behind a fault.
template <class Visit>
void Utf8Byte(TextDecoder& d, unsigned char byte, Visit& visit) {
  if (d.HeldCount > 0) {
    bool fits = d.HeldCount == 1 ? SecondFits(d.Held[0], byte) : (byte & 0xC0) == 0x80;
    if (fits) {
      d.Held[d.HeldCount++] = byte;
      d.Character = d.Character << 6 | (byte & 0x3F);
      if (--d.Needed > 0) return;
      d.HeldCount = 0;
      EmitCharacter(d, d.Character, visit);
      return;
    }
    Emit(d, FaultOf(Fault::NotUtf8, d.Held, d.HeldCount), visit);
    d.HeldCount = d.Needed = 0;
  }
  if (byte < 0x80) return EmitCharacter(d, byte, visit);
  int needed = NeededAfter(byte);
  if (needed == 0) return Emit(d, FaultOf(Fault::NotUtf8, &byte, 1), visit);
  d.Held[0] = byte;
  d.HeldCount = 1;
  d.Needed = static_cast<std::uint8_t>(needed);
  d.Character = byte & (needed == 1 ? 0x1F : needed == 2 ? 0x0F : 0x07);
}

// A unit of UTF-16: a character of its own, or one half of a surrogate pair.
template <class Visit>
void Utf16Unit(TextDecoder& d, char16_t unit, const unsigned char* bytes, Visit& visit) {
  bool high = unit >= 0xD800 && unit <= 0xDBFF, low = unit >= 0xDC00 && unit <= 0xDFFF;
  if (d.HaveHigh) {
    d.HaveHigh = false;
    char16_t first =
        static_cast<char16_t>(d.Kind == Encoding::Utf16Le ? d.HighBytes[0] | d.HighBytes[1] << 8
                                                          : d.HighBytes[0] << 8 | d.HighBytes[1]);
    if (low) return EmitCharacter(d, 0x10000 + ((first - 0xD800) << 10) + (unit - 0xDC00), visit);
    Decoded alone = FaultOf(Fault::LoneSurrogate, d.HighBytes, 2);
    alone.Character = first;
    Emit(d, std::move(alone), visit);
  }
  if (high) {
    d.HaveHigh = true;
    d.HighBytes[0] = bytes[0];
    d.HighBytes[1] = bytes[1];
    return;
  }
  if (!low) return EmitCharacter(d, unit, visit);
  Decoded alone = FaultOf(Fault::LoneSurrogate, bytes, 2);
  alone.Character = unit;
  Emit(d, std::move(alone), visit);
}

// A byte beyond ASCII with no sequence begun, and the bytes of the block behind it:
// the whole character at once when the block holds it, a fault at once when the
// byte leads nothing that follows, and otherwise the byte alone. Returns the bytes
// taken. Each step gives what Utf8Byte gives on the same bytes.
template <class Visit>
std::size_t Utf8Lead(TextDecoder& d, const unsigned char* p, std::size_t left, Visit& visit) {
  unsigned char lead = p[0];
  auto needed = static_cast<std::size_t>(NeededAfter(lead));
  if (needed == 0 || left < 2) {
    Utf8Byte(d, lead, visit);
    return 1;
  }
  if (!SecondFits(lead, p[1])) {
    Emit(d, FaultOf(Fault::NotUtf8, p, 1), visit);
    return 1;
  }
  char32_t character = lead & (needed == 1 ? 0x1F : needed == 2 ? 0x0F : 0x07);
  for (std::size_t i = 1; i <= needed; ++i) {
    if (i >= left || (p[i] & 0xC0) != 0x80) {
      Utf8Byte(d, lead, visit);
      return 1;
    }
    character = character << 6 | (p[i] & 0x3F);
  }
  EmitCharacter(d, character, visit);
  return needed + 1;
}

// The first two bytes tell the encoding: a UTF-16 byte-order mark, or UTF-8.
template <class Visit>
void Decide(TextDecoder& d, unsigned char second, Visit& visit) {
  unsigned char first = d.Held[0];
  d.Decided = true;
  d.HeldCount = 0;
  if ((first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF)) {
    d.Kind = first == 0xFF ? Encoding::Utf16Le : Encoding::Utf16Be;
    d.Held[0] = first;
    d.HeldCount = 1;
    return;
  }
  d.Kind = Encoding::Utf8;
  Utf8Byte(d, first, visit);
}

}  // namespace decoding

// Decodes the next bytes of the text.
template <class Visit>
void Decode(TextDecoder& d, const char* text, std::size_t count, Visit&& visit) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  const auto* end = p + count;
  while (p < end) {
    if (!d.Decided) {
      if (d.HeldCount == 1) {
        decoding::Decide(d, *p, visit);  // the second byte is taken below, as it comes
        continue;
      }
      if (*p == 0xFF || *p == 0xFE) {  // perhaps the first half of a UTF-16 mark
        d.Held[d.HeldCount++] = *p++;
        continue;
      }
      d.Decided = true;
    }
    if (d.Kind == Encoding::Utf8) {
      if (d.HeldCount == 0 && *p < 0x80) {
        const auto* run = p;
        while (p < end && *p < 0x80) ++p;
        d.Started = true;
        visit.Ascii(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
        continue;
      }
      if (d.HeldCount == 0) {
        p += decoding::Utf8Lead(d, p, static_cast<std::size_t>(end - p), visit);
        continue;
      }
      decoding::Utf8Byte(d, *p++, visit);
      continue;
    }
    if (d.HeldCount == 0) {
      d.Held[d.HeldCount++] = *p++;
      continue;
    }
    unsigned char pair[2] = {d.Held[0], *p++};
    d.HeldCount = 0;
    char16_t unit = static_cast<char16_t>(d.Kind == Encoding::Utf16Le ? pair[0] | pair[1] << 8
                                                                      : pair[0] << 8 | pair[1]);
    decoding::Utf16Unit(d, unit, pair, visit);
  }
}

// The end of the text: a character begun and not ended is cut short. (A first byte
// held back is FF or FE, which is no character in UTF-8 either.)
template <class Visit>
void EndDecoding(TextDecoder& d, Visit&& visit) {
  if (!d.Decided && d.HeldCount == 1) {
    d.Decided = true;
    d.HeldCount = 0;
    decoding::Utf8Byte(d, d.Held[0], visit);
  }
  if (d.HaveHigh) {
    d.HaveHigh = false;
    decoding::Emit(d, decoding::FaultOf(Fault::CutShort, d.HighBytes, 2), visit);
  }
  if (d.HeldCount > 0) {
    decoding::Emit(d, decoding::FaultOf(Fault::CutShort, d.Held, d.HeldCount), visit);
    d.HeldCount = d.Needed = 0;
  }
}

}  // namespace check::text
