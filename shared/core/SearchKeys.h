#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Comparison keys of Windows-1253 text: typed text and headwords are compared only through keys in
// which letter case, the Greek accents and diaeresis, fourteen punctuation marks and, on request,
// leading digits do not count. The routines keep no state and leave their arguments unchanged.
namespace pelrida {

// The fold tables: the character at position i of GreekFoldFrom folds to the one at position i of
// GreekFoldTo. Positions 0-23 hold the capitals Α..Ω (D2 is no character), 24-42 the accented letters
// and letters with diaeresis άΆέΈήΉίϊΐΊΪόΌύΎϋΰώΏ, and 43-56 the fourteen marks
// + * , ( ) / - . " « » ` ΄ ' that fold to a space.
inline constexpr std::string_view GreekFoldFrom{
    "\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1\xD3\xD4\xD5\xD6\xD7\xD8\xD9"
    "\xDC\xA2\xDD\xB8\xDE\xB9\xDF\xFA\xC0\xBA\xDA\xFC\xBC\xFD\xBE\xFB\xE0\xFE\xBF"
    "\x2B\x2A\x2C\x28\x29\x2F\x2D\x2E\x22\xAB\xBB\x60\xB4\x27",
    57};
inline constexpr std::string_view GreekFoldTo{
    "\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF1\xF3\xF4\xF5\xF6\xF7\xF8\xF9"
    "\xE1\xE1\xE5\xE5\xE7\xE7\xE9\xE9\xE9\xE9\xE9\xEF\xEF\xF5\xF5\xF5\xF5\xF9\xF9"
    "              ",
    57};

// Number of letters at the start of the fold tables (the tables of FoldGreekLetters); the rest are
// the fourteen marks.
inline constexpr std::size_t GreekFoldLetterCount = 43;

// The Greek key of S: trimmed, Latin letters and the fourteen marks removed, Greek capitals and
// accented letters folded to plain small letters, inner spaces kept; with SkipLeadingDigits 1 the
// digits are dropped while the key holds nothing but blanks. Empty on any failure.
std::string GreekSearchKey(std::string_view S, std::uint8_t SkipLeadingDigits);

// The English key of S: the fourteen marks removed (and leading digits with SkipLeadingDigits 1),
// then trimmed and put into ASCII lower case. Empty on any failure.
std::string EnglishSearchKey(std::string_view S, std::uint8_t SkipLeadingDigits);

// S trimmed, in ASCII lower case, its Greek capitals and accented letters folded; nothing is removed.
std::string FoldGreekLetters(std::string_view S);

// True when the first occurrence of Word in Text (byte for byte) is bounded on both sides by the
// ends of Text or by characters that are not whole-word letters.
bool ContainsWholeWord(std::string_view Text, std::string_view Word);

// Letters for ContainsWholeWord: A-Z, a-z, C1..D9, E1..F9 and the 19 accented Greek letters.
bool isWholeWordLetter(char c);

} // namespace pelrida
