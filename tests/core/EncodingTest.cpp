#include "Encoding.h"
#include "PublishedCp1253.h"

#include <gtest/gtest.h>

using namespace pelrida;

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
        EXPECT_EQ(table[static_cast<size_t>(b)], PublishedCp1253Char(b));
        EXPECT_EQ(utf16[static_cast<size_t>(b)], PublishedCp1253Char(b));
        EXPECT_EQ(utf32[static_cast<size_t>(b)], static_cast<char32_t>(PublishedCp1253Char(b)));
        AppendUtf8(expectedUtf8, PublishedCp1253Char(b));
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
        const int b = PublishedCp1253Byte(c);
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
