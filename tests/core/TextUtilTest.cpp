/*
 * Tests the blank check, the trims and the two lower-case conversions. The character functions are
 * run over all 256 byte values against a rule or map built in the test, and the string functions
 * over short samples.
 */
#include "TextUtil.h"
#include "Encoding.h"

#include <gtest/gtest.h>

#include <map>

using namespace pelrida;

TEST(TextUtil, BlanksAreCodesZeroToThirtyTwo)
{
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(isBlank(static_cast<char>(c)), c <= 32) << c;
}

TEST(TextUtil, TrimRemovesBlanksAtTheEndsOnly)
{
    struct Case
    {
        std::string in, both, left, right;
    };
    // Strings with an inner NUL are given a length, as the literal would otherwise end at it.
    const Case cases[] = {
        {"", "", "", ""},
        {" \t\r\n", "", "", ""},
        {std::string("\0 a b\x1F", 6), "a b", "a b\x1F", std::string("\0 a b", 5)},
        {"x", "x", "x", "x"},
        {"\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0"}, // non-breaking space (A0) is no blank
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(trim(c.in), c.both);
        EXPECT_EQ(trimLeft(c.in), c.left);
        EXPECT_EQ(trimRight(c.in), c.right);
    }
}

TEST(TextUtil, AsciiLowerChangesOnlyLatinCapitals)
{
    for (int c = 0; c < 256; ++c) {
        const auto ch = static_cast<char>(c);
        const char expected = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : ch;
        EXPECT_EQ(asciiLowerChar(ch), expected) << c;
    }
    EXPECT_EQ(asciiLower("AbZ \xC1\xA2"), "abz \xC1\xA2");
}

TEST(TextUtil, Cp1253LowerMapsTheCodePageCapitals)
{
    std::map<int, int> expected;
    for (int c = 'A'; c <= 'Z'; ++c)
        expected[c] = c + 32;
    for (int c = 0xC1; c <= 0xD9; ++c) {
        // 0xD2 is unassigned in code page 1253; adding 32 would turn it into 0xF2, the final
        // sigma.
        if (c != 0xD2)
            expected[c] = c + 32;
    }
    // The first seven capitals do not lie 32 below their small letters, for example 0xA2 to 0xDC,
    // so they need a list.
    const std::pair<int, int> accented[] = {{0xA2, 0xDC}, {0xB8, 0xDD}, {0xB9, 0xDE},
                                            {0xBA, 0xDF}, {0xBC, 0xFC}, {0xBE, 0xFD},
                                            {0xBF, 0xFE}, {0xDA, 0xFA}, {0xDB, 0xFB}};
    for (const auto &[from, to] : accented)
        expected[from] = to;
    // C1 to D9 are 25 codes, less D2 makes 24; a pair listed twice would lower the total.
    ASSERT_EQ(expected.size(), 26u + 24u + 9u);
    for (int c = 0; c < 256; ++c) {
        const auto it = expected.find(c);
        const int want = it == expected.end() ? c : it->second;
        EXPECT_EQ(static_cast<unsigned char>(cp1253LowerChar(static_cast<char>(c))), want) << c;
    }
}

TEST(TextUtil, Cp1253LowerOfGreekText)
{
    EXPECT_EQ(Cp1253ToUtf8(cp1253Lower(Utf8ToCp1253("ΆΛΦΑ Ϋ ΣΟΦΟΣ ς ΐ Κόστος"))), "άλφα ϋ σοφοσ ς ΐ κόστος");
}
