#include "Encoding.h"

#include <gtest/gtest.h>

#include <array>

using namespace pelrida;

namespace {

// Windows-1253 as published for the code page (bytes 0x80-0xFF; 0 marks an unassigned byte).
// Written out here as the reference the converter is checked against, independent of iconv.
constexpr std::array<char16_t, 128> kPublishedUpperHalf = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0,      0x2030, 0,      0x2039, 0,      0,      0,      0,      // 0x88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0,      0x2122, 0,      0x203A, 0,      0,      0,      0,      // 0x98
    0x00A0, 0x0385, 0x0386, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, // 0xA0
    0x00A8, 0x00A9, 0,      0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x2015, // 0xA8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x0384, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x0388, 0x0389, 0x038A, 0x00BB, 0x038C, 0x00BD, 0x038E, 0x038F, // 0xB8
    0x0390, 0x0391, 0x0392, 0x0393, 0x0394, 0x0395, 0x0396, 0x0397, // 0xC0
    0x0398, 0x0399, 0x039A, 0x039B, 0x039C, 0x039D, 0x039E, 0x039F, // 0xC8
    0x03A0, 0x03A1, 0,      0x03A3, 0x03A4, 0x03A5, 0x03A6, 0x03A7, // 0xD0
    0x03A8, 0x03A9, 0x03AA, 0x03AB, 0x03AC, 0x03AD, 0x03AE, 0x03AF, // 0xD8
    0x03B0, 0x03B1, 0x03B2, 0x03B3, 0x03B4, 0x03B5, 0x03B6, 0x03B7, // 0xE0
    0x03B8, 0x03B9, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BE, 0x03BF, // 0xE8
    0x03C0, 0x03C1, 0x03C2, 0x03C3, 0x03C4, 0x03C5, 0x03C6, 0x03C7, // 0xF0
    0x03C8, 0x03C9, 0x03CA, 0x03CB, 0x03CC, 0x03CD, 0x03CE, 0,      // 0xF8
};

// The reference character of a byte (U+FFFD for an unassigned byte).
char16_t PublishedChar(int byte)
{
    if (byte < 0x80)
        return static_cast<char16_t>(byte);
    const char16_t c = kPublishedUpperHalf[static_cast<size_t>(byte - 0x80)];
    return c == 0 ? u'\uFFFD' : c;
}

// The reference byte of a BMP character, or -1 when the code page cannot hold it.
int PublishedByte(char32_t c)
{
    if (c < 0x80)
        return static_cast<int>(c);
    for (int b = 0x80; b < 0x100; ++b)
        if (kPublishedUpperHalf[static_cast<size_t>(b - 0x80)] == c)
            return b;
    return -1;
}

} // namespace

TEST(Encoding, EveryByteDecodesAsPublished)
{
    const auto &table = Cp1253ToUtf16Table();
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const std::u16string utf16 = Cp1253ToUtf16(all);
    const std::u32string utf32 = DecodeCodePage(all, 1253);
    const std::string utf8 = Cp1253ToUtf8(all);
    std::string expectedUtf8;
    ASSERT_EQ(utf16.size(), 256u);
    ASSERT_EQ(utf32.size(), 256u);
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(table[static_cast<size_t>(b)], PublishedChar(b));
        EXPECT_EQ(utf16[static_cast<size_t>(b)], PublishedChar(b));
        EXPECT_EQ(utf32[static_cast<size_t>(b)], static_cast<char32_t>(PublishedChar(b)));
        AppendUtf8(expectedUtf8, PublishedChar(b));
    }
    EXPECT_EQ(utf8, expectedUtf8);
}

// Every BMP code point through every encoder: the code page's byte where it has one, else "?".
// The C1 controls, U+00AA and U+FEFF are among the characters it cannot hold.
TEST(Encoding, EveryBmpCharacterEncodesAsPublished)
{
    std::u16string utf16;
    std::u32string utf32;
    std::string utf8;
    std::string expected;
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue; // surrogates are not characters; lone ones are checked below
        const int b = PublishedByte(c);
        ASSERT_EQ(Cp1253ByteOf(c), b) << std::hex << static_cast<unsigned>(c);
        expected.push_back(b < 0 ? '?' : static_cast<char>(b));
        utf16.push_back(static_cast<char16_t>(c));
        utf32.push_back(c);
        AppendUtf8(utf8, c);
    }
    EXPECT_EQ(Utf16ToCp1253(utf16), expected);
    EXPECT_EQ(Utf32ToCp1253(utf32), expected);
    EXPECT_EQ(Utf8ToCp1253(utf8), expected);
    for (char32_t c : {U'\u0081', U'\u0088', U'\u009F', U'\u00AA', U'\uFEFF'})
        EXPECT_EQ(Cp1253ByteOf(c), -1) << std::hex << static_cast<unsigned>(c);
}

TEST(Encoding, GreekRoundTripsThroughWindows1253)
{
    const std::string utf8 = "Φόρος Ά ϊΐ «ευρώ» ΄ abc";
    const std::string cp = Utf8ToCp1253(utf8);
    EXPECT_EQ(cp, std::string("\xD6\xFC\xF1\xEF\xF2 \xA2 \xFA\xC0 \xAB\xE5\xF5\xF1\xFE\xBB \xB4 abc"));
    EXPECT_EQ(Cp1253ToUtf8(cp), utf8);
    EXPECT_EQ(Utf16ToCp1253(Cp1253ToUtf16(cp)), cp);
}

// Only the character that the code page cannot hold becomes "?": what follows it is converted
// as usual, whatever came before.
TEST(Encoding, OnlyTheUnmappableCharacterBecomesQuestionMark)
{
    struct Case
    {
        const char16_t *utf16;
        const char *cp1253;
    };
    const Case cases[] = {
        {u"café", "caf?"},
        {u"café au lait", "caf? au lait"},
        {u"naïve", "na?ve"},
        {u"ἀγορά", "?\xE3\xEF\xF1\xDC"}, // ἀ (with breathing) is not in the code page
        {u"a\U0001F600b", "a?b"},        // a surrogate pair is one character
        {u"a\xD800"
         u"b\xDC00"
         u"c",
         "a?b?c"}, // lone surrogates
        {u"é\u4E2Dα", "??\xE1"},
        {u"\uFEFFx", "?x"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Utf16ToCp1253(c.utf16), c.cp1253) << Cp1253ToUtf8(c.cp1253);
}

TEST(Encoding, MalformedUtf8BecomesQuestionMarks)
{
    EXPECT_EQ(Utf8ToCp1253("a\xE4\xB8\xAD"
                           "b"),
              "a?b");                         // a CJK character
    EXPECT_EQ(Utf8ToCp1253("\xC3\xA9"), "?"); // é is not in the Greek code page
    EXPECT_EQ(Utf8ToCp1253("x\xFF"
                           "y"),
              "x?y");                       // malformed byte
    EXPECT_EQ(Utf8ToCp1253("x\xCE"), "x?"); // truncated sequence
}

TEST(Encoding, DecodesOtherCodePages)
{
    EXPECT_EQ(DecodeCodePage("\xE9", 1252), U"\u00E9");
    EXPECT_EQ(DecodeCodePage("\xE1", 1253), U"\u03B1");
    EXPECT_EQ(DecodeCodePage("\xC0", 1251), U"\u0410");
    EXPECT_EQ(DecodeCodePage("\x82\xA0", 932), U"\u3042");
}
