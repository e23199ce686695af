/*
 * Turns Windows-1253 text into keys for comparison and tests for whole words. The fold tables of
 * the header are expanded at compile time into tables indexed by byte, and the routines then do
 * one look-up per character. Greek and English keys drop different characters but share the rule
 * for leading digits, which depends on what the key holds so far.
 */
#include "SearchKeys.h"

#include "TextUtil.h"

#include <array>

namespace pelrida {

namespace {

// What the Greek key makes of a byte of the trimmed, lower-cased text.
constexpr int Drop = -1;
// Both markers are negative, so they cannot clash with an output byte 0..255. Digits need their
// own marker because their fate depends on the key built so far, not on the byte alone.
constexpr int Digit = -2;

// Returns the position in the fold table or -1. The count limits the search: 43 covers the letters
// alone, the full size also the marks.
constexpr int foldIndex(unsigned char c, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (static_cast<unsigned char>(GreekFoldFrom[i]) == c)
            return static_cast<int>(i);
    }
    return -1;
}

constexpr bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// Byte tables derived once from the fold tables, so that each character costs one look-up.
struct KeyTables
{
    std::array<int, 256> greek{};          // output byte, Drop or Digit
    std::array<bool, 256> englishDrop{};   // one of the fourteen marks
    std::array<unsigned char, 256> fold{}; // the 43-letter fold
    std::array<bool, 256> wholeWordLetter{};
};

constexpr KeyTables makeKeyTables()
{
    KeyTables t;
    for (int b = 0; b < 256; ++b) {
        const auto c = static_cast<unsigned char>(b);
        const int all = foldIndex(c, GreekFoldFrom.size());
        const int letter = foldIndex(c, GreekFoldLetterCount);

        if (c == ' ')
            t.greek[b] = ' ';
        else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) // A-Z are lowered first
            t.greek[b] = Drop;
        else if (isDigit(c))
            t.greek[b] = Digit;
        else if (all >= 0)
            t.greek[b] = GreekFoldTo[static_cast<std::size_t>(all)] == ' '
                             ? Drop
                             : static_cast<unsigned char>(GreekFoldTo[static_cast<std::size_t>(all)]);
        else
            t.greek[b] = b;

        // The cast to int matters: compared as unsigned, the -1 of a byte without a fold would
        // become huge and mark the byte for dropping.
        t.englishDrop[b] = all >= static_cast<int>(GreekFoldLetterCount);
        t.fold[b] = letter >= 0 ? static_cast<unsigned char>(GreekFoldTo[static_cast<std::size_t>(letter)])
                                : static_cast<unsigned char>(asciiLowerChar(static_cast<char>(c)));
        // Positions 24 and up of the fold table add the accented letters that lie outside the
        // ranges; the capitals before them are already covered by C1..D9.
        t.wholeWordLetter[b] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC1 && c <= 0xD9) ||
                               (c >= 0xE1 && c <= 0xF9) ||
                               (letter >= 24 && letter < static_cast<int>(GreekFoldLetterCount));
    }
    return t;
}

constexpr KeyTables keyTables = makeKeyTables();

unsigned char byteOf(char c)
{
    return static_cast<unsigned char>(c);
}

} // namespace

// Removed Latin letters do not end the run of leading digits, since only the key counts: "a1β"
// with skipping gives "β". Only the value 1 turns skipping on.
std::string GreekSearchKey(std::string_view S, std::uint8_t SkipLeadingDigits)
{
    try {
        if (S.empty())
            return {};
        const std::string_view t = trimView(S);
        const bool skipDigits = SkipLeadingDigits == 1;
        std::string k;
        k.reserve(t.size());
        bool keyHasNonBlank = false;
        for (const char c : t) {
            const int r = keyTables.greek[byteOf(c)];
            if (r == Drop)
                continue;
            if (r == Digit) {
                if (skipDigits && !keyHasNonBlank)
                    continue;
                k += c;
                keyHasNonBlank = true;
                continue;
            }
            k += static_cast<char>(r);
            keyHasNonBlank = keyHasNonBlank || !isBlank(static_cast<char>(r));
        }
        // The second trim is needed because removals can bare a space: "abc λόγος" leaves "
        // λογος".
        return std::string(trimView(k));
    } catch (...) {
        return {};
    }
}

// Marks vanish without leaving a space: "12 (Well-known)" with digits skipped becomes "wellknown".
// Blanks do not end the skipping, so the input needs no trim beforehand.
std::string EnglishSearchKey(std::string_view S, std::uint8_t SkipLeadingDigits)
{
    try {
        if (S.empty())
            return {};
        const bool skipDigits = SkipLeadingDigits == 1;
        std::string k;
        k.reserve(S.size());
        bool keyHasNonBlank = false;
        for (const char c : S) {
            if (keyTables.englishDrop[byteOf(c)])
                continue;
            if (skipDigits && !keyHasNonBlank && isDigit(byteOf(c)))
                continue;
            k += c;
            keyHasNonBlank = keyHasNonBlank || !isBlank(c);
        }
        return asciiLower(trimView(k));
    } catch (...) {
        return {};
    }
}

std::string FoldGreekLetters(std::string_view S)
{
    std::string t(trimView(S));
    for (auto &c : t)
        c = static_cast<char>(keyTables.fold[byteOf(c)]);
    return t;
}

bool isWholeWordLetter(char c)
{
    return keyTables.wholeWordLetter[byteOf(c)];
}

// Digits count as boundaries, so "cat" is found in "cat2" but not in "cats". Later occurrences are
// not tried: "cats cat" gives false.
bool ContainsWholeWord(std::string_view Text, std::string_view Word)
{
    if (Text.empty() || Word.empty())
        return false;
    const std::size_t p = Text.find(Word);
    if (p == std::string_view::npos)
        return false;
    if (p > 0 && isWholeWordLetter(Text[p - 1]))
        return false;
    const std::size_t end = p + Word.size();
    return end >= Text.size() || !isWholeWordLetter(Text[end]);
}

} // namespace pelrida
