// The conversion: the shared decoder gives the characters, the code page's table
// their bytes, and the shared texts say what cannot be converted.

#include "check/convert/converter_core.h"

#include "check/convert/unconvertible.h"
#include "check/text/cp1251.h"

namespace {

struct Converter {
  Conversion& Into;
  std::string& Out;
  const FindingSink& Report;

  void Ascii(const char* run, std::size_t count) {
    if (Into.Broken) return;
    Out.append(run, count);
    for (std::size_t i = 0; i < count; ++i)
      reference::Advance(Into.Next, static_cast<unsigned char>(run[i]));
  }

  void Character(const Decoded& item) {
    if (item.Mark) Into.Marked = true;
    if (Into.Broken || item.Mark) return;
    reference::Position where = Into.Next;
    reference::Advance(Into.Next,
                       item.Character == reference::LineFeed ? reference::LineFeed : 'x');
    int byte = item.Problem == Fault::None ? Cp1251Byte(item.Character) : -1;
    if (byte >= 0) {
      Out += static_cast<char>(byte);
      return;
    }
    ++Into.Errors;
    // Bytes that are not UTF-8 in a text that no mark calls UTF-8 may well be a text
    // in Windows-1251 already; either way nothing more is to be made of it.
    bool unmarked = item.Problem == Fault::NotUtf8 && !Into.Marked;
    if (item.Problem == Fault::NotUtf8) Into.Broken = true;
    Report(Error(where, unmarked ? NotUnicodeText(item) : UnconvertibleText(item)));
  }
};

}  // namespace

void ConvertBytes(Conversion& conversion, const char* bytes, std::size_t count, std::string& out,
                  const FindingSink& report) {
  if (conversion.Broken) return;
  Decode(conversion.Decoder, bytes, count, Converter{conversion, out, report});
}

void EndConversion(Conversion& conversion, const FindingSink& report) {
  std::string rest;
  EndDecoding(conversion.Decoder, Converter{conversion, rest, report});
}
