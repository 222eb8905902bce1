// The bytes behind the characters of a text read as Windows-1251, and the scan that
// tells whether a text is one.

#include "check/text/double_encoding.h"

#include "check/text/cp1251.h"
#include "check/text/quote.h"

namespace check::text {

namespace {

// What the text undone holds, counted as the scan goes.
struct Counter {
  DoubleScan& Scan;

  void Ascii(const char*, std::size_t count) {
    if (count > 0 && !Scan.Typed.empty()) Scan.SampleEnded = true;
  }

  void Character(const Decoded& item) {
    if (item.Mark) return;
    if (item.Problem != Fault::None) {
      ++Scan.InnerFaults;
      return;
    }
    if (item.Character < 0x80) {
      if (!Scan.Typed.empty()) Scan.SampleEnded = true;
      return;
    }
    ++Scan.InnerBeyond;
    if (Cp1251Byte(item.Character) < 0) ++Scan.InnerLacking;
    Sample(item.Character);
  }

  // The character as typed, and the characters that its bytes read as.
  void Sample(char32_t character) {
    if (Scan.SampleEnded || Scan.Sampled == SampleMost) return;
    ++Scan.Sampled;
    std::string bytes = Utf8Of(character);
    Scan.Typed += bytes;
    for (char byte : bytes) {
      auto read = static_cast<unsigned char>(byte);
      Scan.Shown += Utf8Of(read == NoCharacterByte ? char32_t{read} : Cp1251Character(read));
    }
  }
};

}  // namespace

int ByteReadAs(char32_t character) {
  if (character == NoCharacterByte) return NoCharacterByte;
  return Cp1251Byte(character);
}

// The scan gives up at the first character that no byte gives: the text is no such
// text, whatever follows.
void ScanDoubleAscii(DoubleScan& scan, const char* run, std::size_t count) {
  if (scan.Unread > 0) return;
  Counter counter{scan};
  UndoAscii(scan.Undo, run, count, counter);
}

void ScanDoubleCharacter(DoubleScan& scan, const Decoded& item) {
  if (scan.Unread > 0 || item.Mark) return;
  if (item.Problem != Fault::None || ByteReadAs(item.Character) < 0) {
    ++scan.Unread;
    return;
  }
  Counter counter{scan};
  UndoCharacter(scan.Undo, item, counter);
}

void EndDoubleScan(DoubleScan& scan) {
  if (scan.Unread > 0) return;
  Counter counter{scan};
  EndUndoing(scan.Undo, counter);
}

bool IsDoubled(const DoubleScan& scan) {
  return scan.Unread == 0 && scan.InnerFaults == 0 && scan.InnerBeyond > 0;
}

}  // namespace check::text
