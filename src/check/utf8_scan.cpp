// The scan for UTF-8: every byte through the decoder, positions counted as the
// reader counts them.

#include "check/utf8_scan.h"

#include "check/cp1251.h"

namespace {

// Runs each byte through FeedUtf8 and notes in Utf8Scan where the first notable characters began.
// All state lives there, so a file may come in blocks split anywhere. Byte 26 or a malformed
// sequence ends the scan for later calls too.
constexpr char32_t ByteOrderMark = 0xFEFF;

void Scanned(Utf8Scan& scan, char32_t character) {
  if (character < 0x80) return;
  if (character == ByteOrderMark && scan.Sequence.Offset == 0) return;
  if (!scan.BeyondAscii) {
    scan.BeyondAscii = true;
    scan.FirstBeyondAscii = scan.Sequence;
  }
  // Every lacking character is counted, but only the first, met while the count is still 0, is
  // recorded.
  if (Cp1251Byte(character) < 0 && scan.Lacking++ == 0) {
    scan.FirstLacking = scan.Sequence;
    scan.FirstLackingCharacter = character;
  }
}

}  // namespace

void ScanUtf8(Utf8Scan& scan, const char* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count && !scan.Ended && scan.WellFormed; ++i) {
    auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == reference::EndOfFileMark) {
      scan.Ended = true;
      break;
    }
    // Taken only between characters, so a three-byte character is placed at its lead byte.
    if (!Utf8Pending(scan.Decoder)) scan.Sequence = scan.Next;
    Utf8Step step = FeedUtf8(scan.Decoder, byte);
    if (step == Utf8Step::Invalid) scan.WellFormed = false;
    if (step == Utf8Step::Character) Scanned(scan, scan.Decoder.Character);
    reference::Advance(scan.Next, byte);
  }
}

bool LooksLikeUtf8(const Utf8Scan& scan) { return SeemsUtf8(scan) && !Utf8Pending(scan.Decoder); }

bool SeemsUtf8(const Utf8Scan& scan) { return scan.WellFormed && scan.BeyondAscii; }
