// A UTF-8 text that a program read as Windows-1251 and saved again, in UTF-8 or
// UTF-16: each of its bytes became the character that Windows-1251 gives it, so that
// "Абрамова" reads "РђР±СЂР°РјРѕРІР°". Told with certainty, and undone: each character
// back to its byte, and those bytes decoded as UTF-8 once more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "check/text/text_decoder.h"

namespace check::text {

// The byte that a reading as Windows-1251 gave the character from, as Windows reads
// the code page: byte 0x98, which has no character, as U+0098. -1 for a character
// that no byte gives.
int ByteReadAs(char32_t character);

// The characters of a text that is undone: their bytes, decoded as UTF-8.
struct Undoing {
  TextDecoder Inner{.Decided = true, .Kind = Encoding::Utf8};
};

// A character of the text that is undone, or a fault in it: the characters that its
// byte completes go to visit as the decoder gives them (text_decoder.h). A character
// that no byte gives, or a fault, is handed on as it is, a fault of the undone text.
template <class Visit>
void UndoCharacter(Undoing& undoing, const Decoded& item, Visit& visit) {
  if (item.Mark) return;  // of the text as it was saved: no byte of the text undone
  int byte = item.Problem == Fault::None ? ByteReadAs(item.Character) : -1;
  if (byte < 0) {
    EndDecoding(undoing.Inner, visit);
    visit.Character(item);
    return;
  }
  char one = static_cast<char>(byte);
  Decode(undoing.Inner, &one, 1, visit);
}

// A run of ASCII of the text that is undone, which is ASCII in both.
template <class Visit>
void UndoAscii(Undoing& undoing, const char* run, std::size_t count, Visit& visit) {
  Decode(undoing.Inner, run, count, visit);
}

template <class Visit>
void EndUndoing(Undoing& undoing, Visit& visit) {
  EndDecoding(undoing.Inner, visit);
}

// A visitor of the text as saved that hands the characters of the text undone on to
// another, inner one; End once the text as saved has ended.
template <class Visit>
struct Undone {
  Undoing& Undo;
  Visit& Inner;
  void Ascii(const char* run, std::size_t count) { UndoAscii(Undo, run, count, Inner); }
  void Character(const Decoded& item) { UndoCharacter(Undo, item, Inner); }
  void End() { EndUndoing(Undo, Inner); }
};

// At most this many characters of the first word that the undoing changes are kept,
// as typed and as the text now reads, for a finding to show.
inline constexpr std::size_t SampleMost = 16;

// What a reading of the whole text tells of it: whether every character is a byte's,
// and what those bytes decode to.
struct DoubleScan {
  Undoing Undo{};
  std::uint64_t Unread = 0;  // characters that no byte gives, and faults
  std::uint64_t InnerFaults = 0;
  std::uint64_t InnerBeyond = 0;   // characters beyond ASCII of the text undone
  std::uint64_t InnerLacking = 0;  // of those, the ones that Windows-1251 lacks
  // The first word of the text undone with a character beyond ASCII, from that
  // character on: as typed, and as it reads now, both in UTF-8.
  std::string Typed{}, Shown{};
  std::size_t Sampled = 0;  // characters in Typed
  bool SampleEnded = false;
};

void ScanDoubleAscii(DoubleScan& scan, const char* run, std::size_t count);
void ScanDoubleCharacter(DoubleScan& scan, const Decoded& item);
void EndDoubleScan(DoubleScan& scan);

// The text is one that was read as Windows-1251 and saved again: every character is a
// byte's, those bytes are UTF-8 through to the end, and some are a character beyond
// ASCII. A text in Windows-1251 saved as UTF-8 is never one: two of its letters in a
// row are no UTF-8.
bool IsDoubled(const DoubleScan& scan);

}  // namespace check::text
