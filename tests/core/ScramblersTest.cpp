/*
 * Checks three reversible text scramblers that replace bytes by adding or subtracting small keys.
 * Index lines take their keys from the line number and also swap characters around the middle,
 * while the Zizedar stream and the user text take theirs from the position of a byte, counted from
 * 1. The tests rebuild the expected bytes from the published constants, then run scrambling and
 * restoring in turn to get the input back. They also check the byte values a scrambled text may
 * hold and that a slice of a stream can be restored on its own.
 */
#include "Scramblers.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace pelrida;
using namespace pelrida::scramblekeys;

namespace {

// Upper end of the line numbers tried exhaustively; its keys are also worked out by hand in the
// first test.
constexpr int MaxLineNo = 30001;

std::string printableLine(std::size_t length, std::uint32_t seed)
{
    // A fixed seed repeats the same line on each run with a given standard library, so a failure
    // can be reproduced.
    std::mt19937 rng(seed);
    // Starting at 32 leaves out the control codes, above all NUL, which would end the input of the
    // index line scrambler early.
    std::uniform_int_distribution<int> byte(32, 255);
    std::string s(length, ' ');
    for (auto &c : s)
        c = static_cast<char>(byte(rng));
    return s;
}

// Every printable byte three times in a row, so that each meets every one of the three key values,
// followed by two pads so that every byte of the content lies in a transformed pair.
std::string everyPrintableByteUnderEveryKey()
{
    std::string s;
    // x must be wider than a byte: an 8-bit counter would wrap from 255 to 0 and the loop would
    // not end.
    for (int x = 32; x <= 255; ++x)
        s.append(3, static_cast<char>(x));
    return s + "xx";
}

bool isForbiddenInTextFile(unsigned char c)
{
    return c == 0 || c == '\n' || c == '\r' || c == 0x1A;
}

unsigned char byteAt(const std::string &s, std::size_t i)
{
    // Where char is signed, bytes from 0x80 up are negative; the cast gives 128 to 255, as the
    // range checks need.
    return static_cast<unsigned char>(s[i]);
}

} // namespace

TEST(IndexLineKeys, FollowLineModuliAndBase)
{
    struct Case
    {
        std::int32_t lineNo;
        std::array<std::uint8_t, 3> keys; // k0, k1, k2
    };
    // s = n mod 97 + n mod 89, written in base 6 as k2 k1 k0.
    const Case cases[] = {
        {1, {2, 0, 0}},     // s = 2
        {88, {2, 5, 4}},    // s = 176 = 4*36 + 5*6 + 2
        {96, {1, 5, 2}},    // s = 103 = 2*36 + 5*6 + 1
        {8633, {0, 0, 0}},  // 97 * 89: s = 0
        {30001, {0, 0, 1}}, // s = 28 + 8 = 36
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lineNo);
        const std::int64_t s = c.lineNo % 97 + c.lineNo % 89;
        EXPECT_EQ(indexLineKeys(c.lineNo)[0], s % 6 % 6);
        EXPECT_EQ(indexLineKeys(c.lineNo)[1], s % 36 / 6 % 6);
        EXPECT_EQ(indexLineKeys(c.lineNo)[2], s / 36 % 6);
        // The hand-worked digits catch a mistake that the formula above might share with the
        // function.
        EXPECT_EQ(indexLineKeys(c.lineNo), c.keys);
    }
}

TEST(IndexLineScrambler, PairsPositionsAroundTheMiddleLikeTheLengthSixExample)
{
    // Line 88 has the keys k0 = 2, k1 = 5, k2 = 4.
    const std::string l = "ABCDEF";
    // Positions p and 6 - p change places and share one key: 1 and 5 take k1, 2 and 4 take k2, and
    // 3 stays in place with k0. Restoring adds the key, so ABCDEF becomes JHEFFF, and scrambling
    // subtracts it again. Position 6 has no partner and is kept. With seven characters half the
    // length is still 3, so the pairs are the same and the last two characters stay.
    const std::string expected{static_cast<char>('E' + 5), static_cast<char>('D' + 4),
                               static_cast<char>('C' + 2), static_cast<char>('B' + 4),
                               static_cast<char>('A' + 5), 'F'};
    EXPECT_EQ(UnscrambleIndexLine(88, l), expected);
    EXPECT_EQ(UnscrambleIndexLine(88, l + "G"), expected + "G");
    EXPECT_EQ(ScrambleIndexLine(88, expected), l);
}

TEST(IndexLineScrambler, ShortLinesTransformOnlyTheFirstCharacterWithK1)
{
    const char k1 = static_cast<char>(indexLineKeys(88)[1]);
    struct Case
    {
        std::string in, restored;
    };
    const Case cases[] = {
        {"", ""},
        {"a", "a"},
        {"ab", std::string{static_cast<char>('a' + k1), 'b'}},
        {"abc", std::string{static_cast<char>('a' + k1), 'b', 'c'}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(UnscrambleIndexLine(88, c.in), c.restored);
        EXPECT_EQ(ScrambleIndexLine(88, c.restored), c.in);
    }
}

TEST(IndexLineScrambler, EnglishIndexLineKeepsLengthAndLastCharacter)
{
    const std::string line = printableLine(152, 7);
    for (const std::int32_t n : {1, 88, 19049}) {
        SCOPED_TRACE(n);
        const std::string scrambled = ScrambleIndexLine(n, line);
        ASSERT_EQ(scrambled.size(), 152u);
        // In 152 characters the pairs are p and 152 - p, which reach position 151 at most, so
        // position 152 (index 151) is copied.
        EXPECT_EQ(scrambled[151], line[151]);
        EXPECT_EQ(UnscrambleIndexLine(n, scrambled), line);
    }
}

TEST(IndexLineScrambler, NoPrintableByteScramblesToALineBreakNulOrCtrlZ)
{
    const std::string line = everyPrintableByteUnderEveryKey();
    // Scrambling subtracts a key of at most 5, so the lowest printable byte, 32, can fall to 27,
    // just one above Ctrl-Z (26). A larger key or a lower first byte would break this test. ASSERT
    // stops at the first bad byte, which matters with about 20 million of them.
    for (std::int32_t n = 1; n <= MaxLineNo; ++n) {
        const std::string scrambled = ScrambleIndexLine(n, line);
        ASSERT_EQ(scrambled.size(), line.size());
        for (std::size_t i = 0; i < scrambled.size(); ++i)
            ASSERT_FALSE(isForbiddenInTextFile(byteAt(scrambled, i)))
                << "line " << n << " position " << i + 1;
        ASSERT_EQ(UnscrambleIndexLine(n, scrambled), line) << "line " << n;
    }
}

TEST(IndexLineScrambler, RestoringWithAnotherLineNumberGivesOtherText)
{
    const std::string line = printableLine(40, 3);
    const std::string scrambled = ScrambleIndexLine(88, line);
    EXPECT_NE(UnscrambleIndexLine(1, scrambled), line);
    EXPECT_NE(UnscrambleIndexLine(89, scrambled), line);
    // Line 8633 has all keys 0, as has line 8633 * 2: equal keys restore alike.
    EXPECT_EQ(UnscrambleIndexLine(2 * 8633, ScrambleIndexLine(8633, line)), line);
}

TEST(IndexLineScrambler, InputEndsAtTheFirstNul)
{
    // The explicit length 9 keeps the NUL and the text behind it; without it the literal would end
    // at d.
    const std::string withNul("abcd\0efgh", 9);
    EXPECT_EQ(UnscrambleIndexLine(88, withNul), UnscrambleIndexLine(88, "abcd"));
    EXPECT_EQ(ScrambleIndexLine(88, withNul).size(), 4u);
}

TEST(ZizedarScrambler, ConstantsMeetTheBandConditions)
{
    const int width = ZizedarBandHigh - ZizedarBandLow + 1;
    // The key is the position modulo ZizedarPosModulus plus the offset, so this is the greatest
    // value it can take.
    const int largestKey = ZizedarPosModulus - 1 + ZizedarKeyOffset;
    EXPECT_GT(ZizedarBandLow, 0);
    EXPECT_TRUE(inZizedarBand('\r'));
    EXPECT_TRUE(inZizedarBand('\n'));
    // A key below the band width means that one subtraction of the width brings any sum back into
    // the band. The next check keeps the sum within one byte, so no carry is lost before that
    // wrap.
    EXPECT_LT(largestKey, width);
    EXPECT_LT(ZizedarBandHigh + largestKey, 256);
    for (int c = 1; c < 128; ++c)
        EXPECT_TRUE(inZizedarBand(static_cast<unsigned char>(c))) << c;
}

TEST(ZizedarScrambler, EveryBandByteRotatesWithinTheBandAndRestoresUnderEveryKey)
{
    const int width = ZizedarBandHigh - ZizedarBandLow + 1;
    // Two full rounds of the modulus also show that the keys repeat.
    for (std::int64_t p = 1; p <= 2 * ZizedarPosModulus; ++p) {
        const int d = static_cast<int>(p % ZizedarPosModulus) + ZizedarKeyOffset;
        for (int x = 0; x < 256; ++x) {
            const auto ux = static_cast<unsigned char>(x);
            const unsigned char y = scrambleZizedarByte(p, ux);
            ASSERT_EQ(unscrambleZizedarByte(p, y), ux) << "position " << p << " byte " << x;
            if (!inZizedarBand(ux)) {
                ASSERT_EQ(y, ux) << "bytes outside the band pass unchanged";
                continue;
            }
            // Rotation example: a sum of ZizedarBandHigh + 1 less the width gives ZizedarBandLow.
            int expected = (x + d) % 256;
            if (expected > ZizedarBandHigh)
                expected -= width;
            ASSERT_EQ(y, expected) << "position " << p << " byte " << x;
            ASSERT_TRUE(inZizedarBand(y));
            ASSERT_NE(y, 0);
        }
    }
}

TEST(ZizedarScrambler, SliceRestoresTheSameWhereverTheReadBegan)
{
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> byte(1, 255);
    std::string plain(600, ' ');
    for (auto &c : plain)
        c = static_cast<char>(byte(rng));
    // Both codes lie in the band, so a line break is scrambled like a letter; here it falls inside
    // many of the slices below.
    plain[100] = '\r';
    plain[101] = '\n';
    const std::string stream = ScrambleZizedarText(1, plain);
    ASSERT_EQ(stream.size(), plain.size());
    ASSERT_EQ(UnscrambleZizedarText(1, stream), plain);

    for (std::size_t q = 0; q < 120; ++q) {
        // q counts from 0 and stream positions from 1, hence the + 1. A wrong start shifts the key
        // of each byte that follows.
        const std::string longer = UnscrambleZizedarText(static_cast<std::int64_t>(q) + 1, stream.substr(q));
        ASSERT_EQ(longer, plain.substr(q));
        // The furthest slice ends 39 + 37 = 76 bytes after q, while longer holds at least 481, so
        // substr does not cut a slice short.
        for (std::size_t p = q; p < q + 40; ++p) {
            for (const std::size_t len : {1u, 8u, 37u}) {
                const std::string slice =
                    UnscrambleZizedarText(static_cast<std::int64_t>(p) + 1, stream.substr(p, len));
                ASSERT_EQ(slice, longer.substr(p - q, len)) << "read at " << q << ", slice at " << p;
            }
        }
    }
}

TEST(ZizedarScrambler, ScramblingASliceMatchesScramblingTheWholeStream)
{
    const std::string plain = "{\\rtf1\\ansi header\r\n\\b cost\\b0  \\'e1\\'e2}\r\n";
    const std::string whole = ScrambleZizedarText(1, plain);
    EXPECT_EQ(ScrambleZizedarText(6, plain.substr(5)), whole.substr(5));
    EXPECT_NE(whole, plain);
}

TEST(UserTextScrambler, EveryBandCharacterRestoresUnderEveryKeyAndStaysInTheBand)
{
    // One string holding every band character at every key phase.
    std::string s;
    for (int phase = 0; phase < UserPosModulus; ++phase) {
        for (int x = UserBandLow; x <= UserBandHigh; ++x)
            s += static_cast<char>(x);
        s += ' '; // shifts the phase of the next round by one
    }
    // The second argument selects the direction: false scrambles and true restores.
    const std::string scrambled = ScrambleUserText(s, false);
    ASSERT_EQ(scrambled.size(), s.size());
    for (std::size_t i = 0; i < scrambled.size(); ++i) {
        // A byte that fell below the band would pass unchanged on the way back and not be
        // restored.
        ASSERT_GE(byteAt(scrambled, i), UserBandLow) << i;
        ASSERT_FALSE(isForbiddenInTextFile(byteAt(scrambled, i))) << i;
    }
    EXPECT_EQ(ScrambleUserText(scrambled, true), s);
    EXPECT_NE(scrambled, s);
}

TEST(UserTextScrambler, FollowsTheBandRotation)
{
    const int width = UserBandHigh - UserBandLow + 1;
    const std::string s = "a\xFE{\\'}z 09\xC1";
    const std::string scrambled = ScrambleUserText(s, false);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const int j = static_cast<int>(i) + 1;
        // The sum is an int, so it can exceed 255 before the width is taken off.
        int y = byteAt(s, i) + (j % UserPosModulus) + UserKeyOffset;
        if (y > UserBandHigh)
            y -= width;
        EXPECT_EQ(byteAt(scrambled, i), y) << "position " << j;
    }
}

TEST(UserTextScrambler, KeyDependsOnlyOnThePositionInTheText)
{
    // The key ignores both content and length, so a longer text begins with the same scrambled
    // bytes as its prefix.
    EXPECT_EQ(ScrambleUserText("abcabc", false).substr(0, 3), ScrambleUserText("abc", false));
    EXPECT_EQ(ScrambleUserText("", false), "");
    EXPECT_EQ(ScrambleUserText("", true), "");
    EXPECT_EQ(ScrambleUserText(std::string("ab\0cd", 5), false), ScrambleUserText("ab", false));
}

TEST(UserTextScrambler, ControlCodesOutsideTheBandPassUnchanged)
{
    // A tab or line break would otherwise be rotated into other control codes, or into a line break, and
    // restore to a different character.
    const std::string s = "a\tb\r\nc\x1A";
    const std::string scrambled = ScrambleUserText(s, false);
    EXPECT_EQ(scrambled[1], '\t');
    EXPECT_EQ(scrambled[3], '\r');
    EXPECT_EQ(scrambled[4], '\n');
    // The closing 0x1A, at index 6, is covered by this round trip.
    EXPECT_EQ(ScrambleUserText(scrambled, true), s);
}
