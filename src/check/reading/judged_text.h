// The text that roster-check judges. A file in Windows-1251 is judged as it is. A
// file in UTF-8 or UTF-16 is judged as the text that converting it gives, which is
// what roster will read once it is converted: each character its Windows-1251 byte,
// and NoCharacterByte for a character that Windows-1251 lacks or for bytes that
// form none. Each character is one byte there, so that its lines and columns are
// those an editor shows. What a file is, is decided on all of its bytes, in a first
// reading before the one that judges it.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "check/text/double_encoding.h"
#include "check/text/quote.h"
#include "check/text/text_decoder.h"
#include "reference/text_input.h"

namespace check::reading {

// What the first reading tells of a file.
struct TextKind {
  text::Encoding Kind = text::Encoding::Cp1251;  // Cp1251: the file is judged as it is
  // In a file judged as converted: the characters that Windows-1251 lacks, and the
  // places where bytes form no character. The converter refuses the file while any
  // remain.
  std::uint64_t Unconvertible = 0;
  // The first character beyond ASCII of a UTF-8 file, a leading byte-order mark aside.
  reference::Position FirstLetter;
  bool Utf8Mark = false;   // the file starts with the bytes of a UTF-8 byte-order mark
  bool ValidUtf8 = false;  // every byte of the file is UTF-8: the converter takes it
  // The first line reads as a row of a spreadsheet's CSV: it holds the separators
  // of a row of cells, which a name line does not.
  bool Table = false;
  // The text is UTF-8 that was read as Windows-1251 and saved again (double_encoding.h):
  // it is judged as converting it back gives it, and Unconvertible counts the
  // characters of that text. The first word that it changed, as typed and as it
  // reads now, in UTF-8.
  bool Doubled = false;
  std::string Typed{}, Shown{};
};

// The first reading: the file's bytes in order.
struct EncodingScan {
  text::TextDecoder Decoder;
  // Where the next character stands, until the first letter is found: the line, the
  // characters in front of it, and those in front of its line.
  std::uint64_t Line = 1, Characters = 0, LineStart = 0;
  bool FoundLetter = false;
  reference::Position FirstLetter;
  std::uint64_t Convertible = 0;  // characters that Windows-1251 has, but runs of ASCII
  std::uint64_t Beyond = 0;       // characters beyond ASCII
  std::uint64_t Lacking = 0;      // of those, the ones that Windows-1251 lacks
  std::uint64_t Faults = 0;
  bool Mark = false;
  bool PastFirstLine = false;
  std::array<std::uint64_t, 3> Separators{};  // on the first line: ";", "," and tab
  text::DoubleScan Double{};
};

void ScanText(EncodingScan& scan, const char* bytes, std::size_t count);
TextKind EndScan(EncodingScan& scan);

// A character of the file that the judged text holds as NoCharacterByte.
struct StandIn {
  reference::Position Where;  // in the judged text
  text::Decoded What;
};

// At most this many stand-ins are kept for quoting at a time; past them, a quote
// shows U+FFFD.
inline constexpr std::size_t StandInsKept = std::size_t{1} << 16;

// The second reading: the judged text, made from the file's bytes as the reader
// takes them.
struct JudgedText {
  reference::ByteSource Raw;
  TextKind Kind{};
  text::TextDecoder Decoder{};
  text::Undoing Undoing{};     // of a doubled text
  reference::Position Next{};  // of the next byte of the judged text
  bool RawEnded = false;
  std::string Block{};  // bytes read from the file
  std::string Out{};    // judged bytes made and not yet given, from OutAt on
  std::size_t OutAt = 0;
  std::deque<StandIn> StandIns{};             // those not forgotten yet, in order
  std::function<void(const StandIn&)> Met{};  // each stand-in as the conversion meets it
};

reference::ByteSource JudgedSource(JudgedText& text);

// What stands behind the placeholder bytes from offset from up to offset to, for Quote.
text::StandIns StandInsBetween(const JudgedText& text, std::uint64_t from, std::uint64_t to);

// Forgets the stand-ins in front of offset, which no finding quotes any more.
void ForgetBefore(JudgedText& text, std::uint64_t offset);

// The text that roster-check judges of a file held in memory, whole: what roster
// will read, and what the tests hold roster's own reader against.
std::string JudgedBytes(const std::string& file);

}  // namespace check::reading
