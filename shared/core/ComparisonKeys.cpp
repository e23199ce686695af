#include "ComparisonKeys.h"

#include <array>

namespace pelrida {
namespace {

constexpr unsigned char byteOf(char c)
{
    return static_cast<unsigned char>(c);
}

constexpr char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// What one byte of the text contributes to a key: kept as its image, dropped, or (a digit) dropped
// only while leading digits are skipped and the key holds nothing but blanks.
enum class KeyAction : unsigned char
{
    Keep,
    Drop,
    Digit
};

// Per-byte tables built once from the fold tables, so that a key is one pass with one look-up per byte
// instead of a search through the 57 characters of GreekFoldFrom.
struct KeyTable
{
    std::array<char, 256> image{};
    std::array<KeyAction, 256> action{};
};

constexpr void markDigits(KeyTable &table)
{
    for (char c = '0'; c <= '9'; ++c) {
        table.action[byteOf(c)] = KeyAction::Digit;
    }
}

// Greek key: every byte is first put into ASCII lower case; Latin letters are dropped, the letters of
// the fold table become their images and the fourteen marks (which fold to a space) are dropped.
constexpr KeyTable makeGreekKeyTable()
{
    KeyTable table;
    for (int b = 0; b < 256; ++b) {
        table.image[b] = static_cast<char>(b);
        table.action[b] = KeyAction::Keep;
    }
    // Walk backwards so that, as in a search from the front, the first match in the table counts.
    for (std::size_t i = GreekFoldFrom.size(); i-- > 0;) {
        const unsigned char from = byteOf(GreekFoldFrom[i]);
        table.image[from] = GreekFoldTo[i];
        table.action[from] = GreekFoldTo[i] == ' ' ? KeyAction::Drop : KeyAction::Keep;
    }
    for (char c = 'a'; c <= 'z'; ++c) {
        table.action[byteOf(c)] = KeyAction::Drop;
        table.action[byteOf(static_cast<char>(c - 'a' + 'A'))] = KeyAction::Drop;
    }
    markDigits(table);
    return table;
}

// English key: the fourteen marks are dropped, everything else is kept; the ASCII lower case applied
// after trimming is folded into the image, since it never turns a blank into a non-blank or back.
constexpr KeyTable makeEnglishKeyTable()
{
    KeyTable table;
    for (int b = 0; b < 256; ++b) {
        table.image[b] = asciiLower(static_cast<char>(b));
        table.action[b] = KeyAction::Keep;
    }
    for (std::size_t i = GreekFoldLetterCount; i < GreekFoldFrom.size(); ++i) {
        table.action[byteOf(GreekFoldFrom[i])] = KeyAction::Drop;
    }
    markDigits(table);
    return table;
}

// FoldGreekLetters: ASCII lower case, then the 43 letters of the fold table; nothing is dropped.
constexpr std::array<char, 256> makeLetterFoldTable()
{
    std::array<char, 256> image{};
    for (int b = 0; b < 256; ++b) {
        image[b] = asciiLower(static_cast<char>(b));
    }
    for (std::size_t i = GreekFoldLetterCount; i-- > 0;) {
        image[byteOf(GreekFoldFrom[i])] = GreekFoldTo[i];
    }
    return image;
}

constexpr std::array<char, 256> makeCp1253LowerTable()
{
    std::array<char, 256> image{};
    for (int b = 0; b < 256; ++b) {
        image[b] = asciiLower(static_cast<char>(b));
    }
    // Α..Ω (without the unassigned 0xD2) and Ϊ Ϋ lie 0x20 below their small letters.
    for (int b = 0xC1; b <= 0xDB; ++b) {
        if (b != 0xD2) {
            image[b] = static_cast<char>(b + 0x20);
        }
    }
    constexpr std::array<std::array<unsigned char, 2>, 7> accentedCapitals{
        {{0xA2, 0xDC}, {0xB8, 0xDD}, {0xB9, 0xDE}, {0xBA, 0xDF}, {0xBC, 0xFC}, {0xBE, 0xFD}, {0xBF, 0xFE}}};
    for (const auto &[capital, small] : accentedCapitals) {
        image[capital] = static_cast<char>(small);
    }
    return image;
}

constexpr std::array<bool, 256> makeWholeWordLetterTable()
{
    std::array<bool, 256> letter{};
    for (int b = 0; b < 256; ++b) {
        letter[b] = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= 0xC1 && b <= 0xD9) ||
                    (b >= 0xE1 && b <= 0xF9);
    }
    // The 19 accented letters and letters with diaeresis of the fold table.
    for (std::size_t i = 24; i < GreekFoldLetterCount; ++i) {
        letter[byteOf(GreekFoldFrom[i])] = true;
    }
    return letter;
}

constexpr KeyTable greekKeyTable = makeGreekKeyTable();
constexpr KeyTable englishKeyTable = makeEnglishKeyTable();
constexpr std::array<char, 256> letterFoldTable = makeLetterFoldTable();
constexpr std::array<char, 256> cp1253LowerTable = makeCp1253LowerTable();
constexpr std::array<bool, 256> wholeWordLetterTable = makeWholeWordLetterTable();

// One pass over s: applies the table and trims the result. Blanks before the first kept non-blank are
// never appended and those after the last are cut off, which is the trimming of the finished key;
// "the key trimmed is empty" is therefore "nothing but blanks seen yet".
std::string buildKey(std::string_view s, const KeyTable &table, bool skipLeadingDigits)
{
    std::string key;
    key.reserve(s.size());
    std::size_t keptLength = 0;
    bool started = false;
    for (const char c : s) {
        const unsigned char b = byteOf(c);
        const KeyAction action = table.action[b];
        if (action == KeyAction::Drop || (action == KeyAction::Digit && skipLeadingDigits && !started)) {
            continue;
        }
        const char out = table.image[b];
        if (isBlank(out)) {
            if (started) {
                key.push_back(out);
            }
        } else {
            key.push_back(out);
            started = true;
            keptLength = key.size();
        }
    }
    key.resize(keptLength);
    return key;
}

} // namespace

std::string_view trimBlanks(std::string_view s)
{
    return trimRightBlanks(trimLeadingBlanks(s));
}

std::string_view trimLeadingBlanks(std::string_view s)
{
    while (!s.empty() && isBlank(s.front())) {
        s.remove_prefix(1);
    }
    return s;
}

std::string asciiLowerCase(std::string_view s)
{
    std::string out(s);
    for (char &c : out) {
        c = asciiLower(c);
    }
    return out;
}

char cp1253LowerChar(char c)
{
    return cp1253LowerTable[byteOf(c)];
}

std::string cp1253LowerCase(std::string_view s)
{
    std::string out(s);
    for (char &c : out) {
        c = cp1253LowerTable[byteOf(c)];
    }
    return out;
}

bool isWholeWordLetter(char c)
{
    return wholeWordLetterTable[byteOf(c)];
}

std::string GreekSearchKey(std::string_view s, std::uint8_t SkipLeadingDigits)
{
    try {
        return buildKey(trimBlanks(s), greekKeyTable, SkipLeadingDigits == 1);
    } catch (...) {
        return {};
    }
}

std::string EnglishSearchKey(std::string_view s, std::uint8_t SkipLeadingDigits)
{
    try {
        return buildKey(s, englishKeyTable, SkipLeadingDigits == 1);
    } catch (...) {
        return {};
    }
}

std::string FoldGreekLetters(std::string_view s)
{
    std::string out(trimBlanks(s));
    for (char &c : out) {
        c = letterFoldTable[byteOf(c)];
    }
    return out;
}

bool ContainsWholeWord(std::string_view text, std::string_view word)
{
    if (text.empty() || word.empty()) {
        return false;
    }
    const std::size_t p = text.find(word);
    if (p == std::string_view::npos) {
        return false;
    }
    const std::size_t end = p + word.size();
    if (p > 0 && isWholeWordLetter(text[p - 1])) {
        return false;
    }
    return end == text.size() || !isWholeWordLetter(text[end]);
}

} // namespace pelrida
