// Scoring a code page's reading of a text as a list of names. Each word of Cyrillic
// letters scores by its case (a name is "Иванов" or "ИВАНОВ"; "иВАНОВ" is no word of
// any list) and by how common its letters are in Russian text; a sign that a list
// does not hold (a frame of box drawing, "‹", "Ђ") costs more than a letter gains,
// and so does a sign glued in front of a small letter, which is a capital of another
// code page read wrongly. Only the first bytes that decide are looked at.

#include "check/table/code_page_guess.h"

#include <array>
#include <cmath>

namespace check::table {

namespace {

using text::CodePage;

constexpr std::size_t LookedAt = std::size_t{64} << 10;
constexpr double Stop = 200;  // a lead that no more text would reverse

// The shares of the small letters а to я in Russian text, per mille, "ё" last.
constexpr double LetterShares[33] = {80.1, 15.9, 45.4, 17.0, 29.8, 84.5,  9.4,  16.5, 73.5,
                                     12.1, 34.9, 44.0, 32.1, 67.0, 109.7, 28.1, 47.3, 54.7,
                                     62.6, 26.2, 2.6,  9.7,  4.8,  14.4,  7.3,  3.6,  0.4,
                                     19.0, 17.4, 3.2,  6.4,  20.1, 0.4};

// A letter's score: the log of its share against the share of each of 33 letters alike.
const std::array<double, 33>& LetterScores() {
  static const std::array<double, 33> scores = [] {
    std::array<double, 33> made{};
    for (std::size_t i = 0; i < made.size(); ++i)
      made[i] = std::log(LetterShares[i] / (1000.0 / 33));
    return made;
  }();
  return scores;
}

// The small letter's index (а is 0, я 31, ё 32) of a Russian letter, or -1.
int LetterIndex(char32_t c) {
  if (c >= U'А' && c <= U'Я') return static_cast<int>(c - U'А');
  if (c >= U'а' && c <= U'я') return static_cast<int>(c - U'а');
  if (c == U'Ё' || c == U'ё') return 32;
  return -1;
}

bool IsCapital(char32_t c) { return (c >= U'А' && c <= U'Я') || c == U'Ё'; }

bool IsAsciiLetter(char32_t c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }

// The signs that a list of names in Windows-1251 may well hold: the no-break space,
// quotes, dashes, the ellipsis and the number sign.
bool IsCommonSign(char32_t c) {
  constexpr char32_t Common[] = {0x00A0, 0x00AB, 0x00BB, 0x2013, 0x2014, 0x2018,
                                 0x2019, 0x201C, 0x201D, 0x201E, 0x2026, 0x2116};
  for (char32_t sign : Common)
    if (c == sign) return true;
  return false;
}

struct Word {
  std::size_t Letters = 0, Capitals = 0, Cyrillic = 0;
  bool FirstCapital = false;
  double Score = 0;
};

double WordScore(const Word& w) {
  if (w.Cyrillic == 0) return 0;
  bool named = (w.FirstCapital && w.Capitals == 1) || (w.Letters > 1 && w.Capitals == w.Letters);
  return w.Score + (named ? 1 : w.Capitals == 0 ? 0 : -1);
}

double Score(std::string_view text, CodePage page) {
  double score = 0;
  Word word;
  char32_t sign = 0;  // a sign of the upper half right in front
  for (char c : text) {
    char32_t character = text::CodePageCharacter(page, static_cast<unsigned char>(c));
    int letter = LetterIndex(character);
    if (letter >= 0 || IsAsciiLetter(character)) {
      bool capital = letter >= 0 ? IsCapital(character) : character < 'a';
      if (word.Letters == 0) word.FirstCapital = capital;
      ++word.Letters;
      word.Capitals += capital;
      if (letter >= 0) {
        ++word.Cyrillic;
        word.Score += LetterScores()[static_cast<std::size_t>(letter)];
        if (sign != 0 && !capital) score -= 1;
      }
      sign = 0;
      continue;
    }
    score += WordScore(word);
    word = Word{};
    sign = static_cast<unsigned char>(c) >= 0x80 ? character : 0;
    if (sign != 0 && !IsCommonSign(sign)) score -= 2;
  }
  return score + WordScore(word);
}

// The best code page by its scores, and its lead. Another code page than Windows-1251
// wins only when its reading scores above nothing, as names do: a table of letters
// at random (a code, an abbreviation, a name from afar) reads as badly in every code
// page, and stays Windows-1251's.
CodePageGuess Best(const std::array<double, std::size(text::CodePages)>& scores) {
  CodePageGuess guess;
  std::size_t best = 0;  // Windows-1251 first, which wins a tie
  for (std::size_t i = 1; i < scores.size(); ++i)
    if (scores[i] > scores[best] && scores[i] > 0) best = i;
  double runnerUp = -INFINITY;
  for (std::size_t i = 0; i < scores.size(); ++i)
    if (i != best) runnerUp = std::max(runnerUp, scores[i]);
  guess.Page = text::CodePages[best];
  guess.Lead = scores[best] - runnerUp;
  guess.Certain = guess.Lead >= CertainLead;
  return guess;
}

}  // namespace

CodePageGuess GuessCodePage(std::string_view text) {
  std::array<double, std::size(text::CodePages)> scores{};
  for (std::size_t at = 0; at < text.size() && at < LookedAt && Best(scores).Lead < Stop;) {
    std::size_t end = text.find('\n', at);
    end = end == std::string_view::npos ? text.size() : end + 1;
    for (std::size_t i = 0; i < scores.size(); ++i)
      scores[i] += Score(text.substr(at, end - at), text::CodePages[i]);
    at = end;
  }
  return Best(scores);
}

}  // namespace check::table
