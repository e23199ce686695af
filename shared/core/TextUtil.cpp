/*
 * Trims and lower-cases single-byte text. The trimming views do the work and the string versions
 * copy their result, while Windows-1253 lower case goes through a table built at compile time.
 * Lower-casing works byte by byte and keeps the length.
 */
#include "TextUtil.h"

#include <array>

namespace pelrida {

namespace {

// Starts from the identity, so a byte that no later step touches maps to itself.
constexpr std::array<unsigned char, 256> makeCp1253LowerTable()
{
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = static_cast<unsigned char>(c);
    for (int c = 'A'; c <= 'Z'; ++c)
        t[c] = static_cast<unsigned char>(c - 'A' + 'a');
    for (int c = 0xC1; c <= 0xD9; ++c) {
        // D2 + 20 hex would be F2, the final sigma, and so turn an unassigned byte into a letter.
        if (c != 0xD2) // unassigned in the code page
            t[c] = static_cast<unsigned char>(c + 0x20);
    }
    constexpr unsigned char accentedCapitals[] = {0xA2, 0xB8, 0xB9, 0xBA, 0xBC, 0xBE, 0xBF, 0xDA, 0xDB};
    constexpr unsigned char accentedSmall[] = {0xDC, 0xDD, 0xDE, 0xDF, 0xFC, 0xFD, 0xFE, 0xFA, 0xFB};
    // The two arrays are paired by index, so an entry added to one needs its partner at the same
    // place in the other.
    for (std::size_t i = 0; i < std::size(accentedCapitals); ++i)
        t[accentedCapitals[i]] = accentedSmall[i];
    return t;
}

constexpr auto cp1253LowerTable = makeCp1253LowerTable();

} // namespace

std::string_view trimLeftView(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && isBlank(s[i]))
        ++i;
    return s.substr(i);
}

std::string_view trimRightView(std::string_view s)
{
    std::size_t n = s.size();
    while (n > 0 && isBlank(s[n - 1]))
        --n;
    return s.substr(0, n);
}

// The result points into the argument's characters and must not outlive them; text of blanks alone
// gives an empty view.
std::string_view trimView(std::string_view s)
{
    return trimRightView(trimLeftView(s));
}

std::string trim(std::string_view s)
{
    return std::string(trimView(s));
}

std::string trimLeft(std::string_view s)
{
    return std::string(trimLeftView(s));
}

std::string trimRight(std::string_view s)
{
    return std::string(trimRightView(s));
}

std::string asciiLower(std::string_view s)
{
    std::string out(s);
    for (auto &c : out)
        c = asciiLowerChar(c);
    return out;
}

char cp1253LowerChar(char c)
{
    // Without the unsigned cast, Greek bytes would index below the table wherever char is signed.
    return static_cast<char>(cp1253LowerTable[static_cast<unsigned char>(c)]);
}

std::string cp1253Lower(std::string_view s)
{
    std::string out(s);
    for (auto &c : out)
        c = cp1253LowerChar(c);
    return out;
}

} // namespace pelrida
