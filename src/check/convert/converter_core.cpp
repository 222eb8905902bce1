// The conversion: the shared decoder gives the characters (undone, in a doubled
// text), the code page's table their bytes, and the shared texts say what cannot be
// converted.

#include "check/convert/converter_core.h"

#include "check/convert/unconvertible.h"
#include "check/text/cp1251.h"

namespace check::convert {

namespace {

struct Converter {
  Conversion& Into;
  std::string& Out;
  const diagnostics::FindingSink& Report;

  void Ascii(const char* run, std::size_t count) {
    if (Into.Broken) return;
    Out.append(run, count);
    for (std::size_t i = 0; i < count; ++i)
      reference::Advance(Into.Next, static_cast<unsigned char>(run[i]));
  }

  void Character(const text::Decoded& item) {
    if (item.Mark) Into.Marked = true;
    if (Into.Broken || item.Mark) return;
    reference::Position where = Into.Next;
    reference::Advance(Into.Next,
                       item.Character == reference::LineFeed ? reference::LineFeed : 'x');
    int byte = item.Problem == text::Fault::None ? text::Cp1251Byte(item.Character) : -1;
    if (byte >= 0) {
      Out += static_cast<char>(byte);
      return;
    }
    ++Into.Errors;
    // Bytes that are not UTF-8 in a text that no mark calls UTF-8 may well be a text
    // in Windows-1251 already; either way nothing more is to be made of it.
    bool unmarked = item.Problem == text::Fault::NotUtf8 && !Into.Marked;
    if (item.Problem == text::Fault::NotUtf8) Into.Broken = true;
    Report(diagnostics::Error(where, unmarked ? NotUnicodeText(item) : UnconvertibleText(item)));
  }
};

struct Scanner {
  text::DoubleScan& Double;
  void Ascii(const char* run, std::size_t count) { text::ScanDoubleAscii(Double, run, count); }
  void Character(const text::Decoded& item) { text::ScanDoubleCharacter(Double, item); }
};

}  // namespace

void ScanBytes(UndoScan& scan, const char* bytes, std::size_t count) {
  text::Decode(scan.Decoder, bytes, count, Scanner{scan.Double});
}

bool EndUndoScan(UndoScan& scan) {
  text::EndDecoding(scan.Decoder, Scanner{scan.Double});
  text::EndDoubleScan(scan.Double);
  return text::IsDoubled(scan.Double);
}

void ConvertBytes(Conversion& conversion, const char* bytes, std::size_t count, std::string& out,
                  const diagnostics::FindingSink& report) {
  if (conversion.Broken) return;
  Converter converter{conversion, out, report};
  if (conversion.Undo)
    text::Decode(conversion.Decoder, bytes, count,
                 text::Undone<Converter>{conversion.Undoing, converter});
  else
    text::Decode(conversion.Decoder, bytes, count, converter);
}

void EndConversion(Conversion& conversion, const diagnostics::FindingSink& report) {
  std::string rest;
  Converter converter{conversion, rest, report};
  if (!conversion.Undo) return text::EndDecoding(conversion.Decoder, converter);
  text::Undone<Converter> undone{conversion.Undoing, converter};
  text::EndDecoding(conversion.Decoder, undone);
  undone.End();
}

}  // namespace check::convert
