#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Comparison keys of Windows-1253 text: the dictionary never compares typed text with a headword or a
// description as they stand, but first turns both into a key in which letter case, Greek accents and
// diaeresis, fourteen punctuation marks and (on request) leading digits do not count. Every routine
// works on single bytes, keeps no state and leaves its arguments unchanged.
namespace pelrida {

namespace detail {
inline constexpr char greekFoldFromBytes[] =
    // The 24 capitals Α..Ω (0xD2 is no character and is left out).
    "\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1\xD3\xD4\xD5\xD6\xD7\xD8\xD9"
    // The 19 accented letters and letters with diaeresis άΆέΈήΉίϊΐΊΪόΌύΎϋΰώΏ.
    "\xDC\xA2\xDD\xB8\xDE\xB9\xDF\xFA\xC0\xBA\xDA\xFC\xBC\xFD\xBE\xFB\xE0\xFE\xBF"
    // The fourteen marks + * , ( ) / - . " « » ` ΄ '.
    "\x2B\x2A\x2C\x28\x29\x2F\x2D\x2E\x22\xAB\xBB\x60\xB4\x27";
inline constexpr char greekFoldToBytes[] =
    "\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF1\xF3\xF4\xF5\xF6\xF7\xF8\xF9"
    "\xE1\xE1\xE5\xE5\xE7\xE7\xE9\xE9\xE9\xE9\xE9\xEF\xEF\xF5\xF5\xF5\xF5\xF9\xF9"
    "              "; // 14 spaces
} // namespace detail

// The fold tables: the character at position i of GreekFoldFrom folds to the one at position i of
// GreekFoldTo. Positions 0-23 are the capitals, 24-42 the accented letters, 43-56 the fourteen marks
// (which fold to a space).
inline constexpr std::string_view GreekFoldFrom{detail::greekFoldFromBytes, 57};
inline constexpr std::string_view GreekFoldTo{detail::greekFoldToBytes, 57};
static_assert(sizeof(detail::greekFoldFromBytes) == 58 && sizeof(detail::greekFoldToBytes) == 58);

// Number of letters at the front of the fold tables (capitals and accented letters, without the marks).
inline constexpr std::size_t GreekFoldLetterCount = 43;

// A blank is any character with a code from 0 to 32.
constexpr bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= 0x20;
}

// The text without its leading and trailing blanks.
std::string_view trimBlanks(std::string_view s);

// The text without its leading blanks.
std::string_view trimLeadingBlanks(std::string_view s);

// The text without its trailing blanks. Runs of spaces are skipped eight at a time, since an index
// line's headword column is mostly padding.
inline std::string_view trimRightBlanks(std::string_view s)
{
    constexpr std::uint64_t Spaces = 0x2020202020202020ULL;
    while (s.size() >= 8) {
        std::uint64_t tail;
        std::memcpy(&tail, s.data() + s.size() - 8, 8);
        if (tail != Spaces)
            break;
        s.remove_suffix(8);
    }
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// "A" to "Z" become "a" to "z"; every other byte, Greek capitals included, is unchanged.
std::string asciiLowerCase(std::string_view s);

// The lower-case mapping of the Greek code page for one byte: A-Z, the capitals Α to Ω (not the
// unassigned 0xD2), Ά Έ Ή Ί Ό Ύ Ώ and Ϊ Ϋ become their small letters; every other byte is unchanged.
char cp1253LowerChar(char c);

// cp1253LowerChar applied to every byte of the text.
std::string cp1253LowerCase(std::string_view s);

// Whether ContainsWholeWord counts the byte as a letter: A-Z, a-z, 0xC1-0xD9, 0xE1-0xF9 and the 19
// accented letters of the fold table. Everything else (Ϋ included) is a word boundary.
bool isWholeWordLetter(char c);

// The Greek key of s: trimmed, Latin letters and the fourteen marks dropped, Greek capitals and accented
// letters folded to plain small letters, inner spaces kept. With SkipLeadingDigits 1 (and only 1) the
// digits met while the key holds nothing but blanks are dropped. Returns an empty key on any failure.
std::string GreekSearchKey(std::string_view s, std::uint8_t SkipLeadingDigits);

// The English key of s: the fourteen marks dropped, leading digits dropped as for GreekSearchKey, then
// trimmed and in ASCII lower case. Greek letters are kept as they stand. Returns an empty key on any
// failure.
std::string EnglishSearchKey(std::string_view s, std::uint8_t SkipLeadingDigits);

// s trimmed, in ASCII lower case, with its Greek capitals and accented letters folded; nothing is
// dropped, so the marks, Latin letters, digits and inner blanks remain.
std::string FoldGreekLetters(std::string_view s);

// Whether the first occurrence of word in text (byte for byte) is neither preceded nor followed by a
// whole-word letter. Only the first occurrence counts; an empty text or word gives false.
bool ContainsWholeWord(std::string_view text, std::string_view word);

} // namespace pelrida
