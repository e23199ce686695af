#include "Encoding.h"

#include <gtest/gtest.h>

using namespace pelrida;

TEST(Encoding, GreekRoundTripsThroughWindows1253)
{
    const std::string utf8 = "Φόρος Ά ϊΐ «ευρώ» ΄ abc";
    const std::string cp = Utf8ToCp1253(utf8);
    EXPECT_EQ(cp, std::string("\xD6\xFC\xF1\xEF\xF2 \xA2 \xFA\xC0 \xAB\xE5\xF5\xF1\xFE\xBB \xB4 abc"));
    EXPECT_EQ(Cp1253ToUtf8(cp), utf8);
}

TEST(Encoding, UnmappableCharactersBecomeQuestionMarks)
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

TEST(Encoding, UnassignedByteDecodesToReplacementCharacter)
{
    // 0xD2 is unassigned in Windows-1253.
    EXPECT_EQ(Cp1253ToUtf8("\xD2"), "\xEF\xBF\xBD");
}

TEST(Encoding, DecodesOtherCodePages)
{
    EXPECT_EQ(DecodeCodePage("\xE9", 1252), U"\u00E9");
    EXPECT_EQ(DecodeCodePage("\xE1", 1253), U"\u03B1");
    EXPECT_EQ(DecodeCodePage("\xC0", 1251), U"\u0410");
    EXPECT_EQ(DecodeCodePage("\x82\xA0", 932), U"\u3042");
}
