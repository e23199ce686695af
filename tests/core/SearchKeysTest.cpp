/*
 * Checks the routines that turn Greek and English text into search keys, the plain letter fold,
 * and the search for a whole word. They work on code page 1253 bytes, so the readable cases are
 * written in UTF-8 and converted on the way in and out. A table of named cases fixes the expected
 * keys, and random strings are then compared with slow, literal versions of the same algorithms in
 * the oracle namespace. Both rest on the layout of the fold tables, with 43 letters first and 14
 * marks after them, so a change to the tables has to be carried through here as well.
 */
#include "SearchKeys.h"
#include "Encoding.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace pelrida;

namespace {

// In code page 1253 a Greek letter is one char, while in UTF-8 it takes two bytes that the
// byte-wise routines would treat separately.
std::string cp(std::string_view utf8)
{
    return Utf8ToCp1253(utf8);
}

// The key algorithms written out literally, with the fold tables searched character by character.
namespace oracle {

bool blank(char c)
{
    // Without the cast, a signed char would make Greek letters negative and so blank.
    return static_cast<unsigned char>(c) <= 32;
}

std::string trim(std::string s)
{
    while (!s.empty() && blank(s.back()))
        s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && blank(s[i]))
        ++i;
    return s.substr(i);
}

std::string lower(std::string s)
{
    for (auto &c : s) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    }
    return s;
}

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

// Trims and lowers the text, then builds the key one character at a time. With skip 1, "(1) α"
// loses the bracket, the 1 and the second bracket, keeps the blank, and the last trim leaves "α".
// In "α1β" the digit stays, because the key already holds a letter when it is met.
std::string greek(const std::string &s, std::uint8_t skip)
{
    if (s.empty())
        return {};
    const std::string t = lower(trim(s));
    std::string k;
    for (char c : t) {
        // Real blanks are taken first, because below a blank from the fold table means that the
        // character is dropped.
        if (c == ' ') {
            k += c;
            continue;
        }
        // Lowering has already turned A to Z into a to z, so one range covers both cases.
        if (c >= 'a' && c <= 'z')
            continue;
        if (digit(c) && skip == 1 && trim(k).empty())
            continue;
        const auto pos = GreekFoldFrom.find(c);
        if (pos != std::string_view::npos) {
            c = GreekFoldTo[pos];
            if (c == ' ')
                continue;
        }
        k += c;
    }
    // Dropped characters can leave a blank at either end: "12 Ευρώ" gives " ευρω" before this
    // trim.
    return trim(k);
}

// Drops marks but keeps Greek letters as they are. With skip 1, "1.5 rule" loses 1, the point and
// 5, which leaves "rule"; without it the digits close up to "15 rule".
std::string english(const std::string &s, std::uint8_t skip)
{
    if (s.empty())
        return {};
    std::string k;
    for (char c : s) {
        const auto pos = GreekFoldFrom.find(c);
        // Positions from 43 on are the marks; lower ones are Greek letters, which an English key
        // does not fold.
        if (pos != std::string_view::npos && pos >= 43)
            continue;
        // Leading blanks do not count as content, so the 3 in "  3-D Printing" is still a leading
        // digit.
        if (digit(c) && skip == 1 && trim(k).empty())
            continue;
        k += c;
    }
    return lower(trim(k));
}

std::string fold(const std::string &s)
{
    std::string t = lower(trim(s));
    // Cutting the table at 43 leaves the marks out, so the hyphen in "Κόστος-Όφελος" survives,
    // unlike in the Greek key.
    const std::string_view from = GreekFoldFrom.substr(0, 43);
    for (auto &c : t) {
        const auto pos = from.find(c);
        if (pos != std::string_view::npos)
            c = GreekFoldTo[pos];
    }
    return t;
}

} // namespace oracle

std::string randomText(std::mt19937 &rng)
{
    // Mostly Greek, Latin, digits, blanks and the marks, with now and then any byte at all.
    static const std::string pool = std::string(GreekFoldFrom) + "abcXYZ 0123456789\t;!?\xB7\xF2\xDB\xE1\xF9";
    std::uniform_int_distribution<std::size_t> len(0, 24), pick(0, pool.size() - 1);
    std::uniform_int_distribution<int> any(0, 255), chance(0, 9);
    std::string s(len(rng), ' ');
    // One character in ten, on average, is a byte of any value, including NUL and control codes;
    // the others come from the pool.
    for (auto &c : s)
        c = chance(rng) == 0 ? static_cast<char>(any(rng)) : pool[pick(rng)];
    return s;
}

} // namespace

TEST(FoldTables, HoldTheListedCodes)
{
    ASSERT_EQ(GreekFoldFrom.size(), 57u);
    ASSERT_EQ(GreekFoldTo.size(), 57u);
    // A repeated character would shrink the set. find returns the first match, so the second entry
    // for it would have no effect.
    EXPECT_EQ(std::set<char>(GreekFoldFrom.begin(), GreekFoldFrom.end()).size(), 57u) << "no character twice";
    EXPECT_EQ(Cp1253ToUtf8(GreekFoldFrom.substr(0, 43)), "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩάΆέΈήΉίϊΐΊΪόΌύΎϋΰώΏ");
    EXPECT_EQ(Cp1253ToUtf8(GreekFoldTo.substr(0, 43)), "αβγδεζηθικλμνξοπρστυφχψωααεεηηιιιιιοουυυυωω");
    EXPECT_EQ(Cp1253ToUtf8(GreekFoldFrom.substr(43)), "+*,()/-.\"«»`΄'");
    EXPECT_EQ(GreekFoldTo.substr(43), std::string(14, ' '));
}

// One row of the key table; the name becomes part of the test name, so it has to be unique and
// hold no blanks or hyphens.
struct KeyCase
{
    const char *name;
    // A plain function pointer cannot carry the digit flag, so the small wrappers below fix it at
    // 0 or 1 and give all routines one signature.
    std::string (*routine)(const std::string &);
    std::string input;  // UTF-8
    std::string result; // UTF-8
};

std::string greek1(const std::string &s)
{
    return GreekSearchKey(s, 1);
}
std::string greek0(const std::string &s)
{
    return GreekSearchKey(s, 0);
}
std::string english1(const std::string &s)
{
    return EnglishSearchKey(s, 1);
}
std::string english0(const std::string &s)
{
    return EnglishSearchKey(s, 0);
}
std::string fold(const std::string &s)
{
    return FoldGreekLetters(s);
}

class KeyTable : public testing::TestWithParam<KeyCase>
{
};

TEST_P(KeyTable, GivesTheListedResult)
{
    const auto &c = GetParam();
    EXPECT_EQ(Cp1253ToUtf8(c.routine(cp(c.input))), c.result);
}

// Ϋ stays a capital because the fold table lacks it and lowering covers Latin letters alone. A
// capital sigma folds to σ even at the end of a word, so "ΣΟΦΟΣ" and "σοφός" give different keys.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTable,
    testing::Values(KeyCase{"GreekWithMarksAndBlanks", greek1, "  Άλφα-Βήτα (ΑΒ) ", "αλφαβητα αβ"},
                    KeyCase{"GreekSkipsLeadingDigits", greek1, "12 Ευρώ", "ευρω"},
                    KeyCase{"GreekKeepsDigitsWithoutFlag", greek0, "12 Ευρώ", "12 ευρω"},
                    KeyCase{"GreekSkipsDigitsBehindMarks", greek1, "(1) α", "α"},
                    KeyCase{"GreekKeepsInnerDigit", greek1, "α1β", "α1β"},
                    KeyCase{"GreekDropsLatin", greek1, "Φόρος VAT", "φορος"},
                    KeyCase{"GreekCapitalSigmaIsNotFinal", greek1, "ΣΟΦΟΣ", "σοφοσ"},
                    KeyCase{"GreekKeepsFinalSigma", greek1, "σοφός", "σοφος"},
                    KeyCase{"GreekKeepsCapitalUpsilonWithDiaeresis", greek1, "Ϋ", "Ϋ"},
                    KeyCase{"GreekKeepsOtherMarks", greek1, "κόστος; όφελος!", "κοστος; οφελος!"},
                    KeyCase{"GreekOfLatinIsEmpty", greek1, "abc", ""},
                    KeyCase{"GreekOfBlanksIsEmpty", greek1, " \t ", ""},
                    KeyCase{"GreekOfEmptyIsEmpty", greek1, "", ""},
                    KeyCase{"EnglishWithLeadingBlanks", english1, "  3-D Printing", "d printing"},
                    KeyCase{"EnglishDropsHyphen", english1, "Cost-benefit analysis", "costbenefit analysis"},
                    KeyCase{"EnglishSkipsLeadingNumber", english1, "1.5 rule", "rule"},
                    KeyCase{"EnglishKeepsNumberWithoutFlag", english0, "1.5 rule", "15 rule"},
                    KeyCase{"EnglishLeavesGreekUnfolded", english1, "«Ελλάδα»", "Ελλάδα"},
                    KeyCase{"FoldKeepsMarks", fold, "  Κόστος-Όφελος ", "κοστος-οφελος"},
                    KeyCase{"FoldLowersLatin", fold, "ABC Ά", "abc α"},
                    KeyCase{"FoldOfEmptyIsEmpty", fold, "", ""}),
    [](const testing::TestParamInfo<KeyCase> &row) { return std::string(row.param.name); });

TEST(ContainsWholeWord, LooksAtTheFirstOccurrenceOnly)
{
    struct Case
    {
        std::string text, word;
        bool found;
    };
    // In "υπερφορος φορος" the first match follows the letter ρ, so the answer is false although
    // the second match stands alone. Digits and hyphens are no letters and so bound a word. An
    // empty word is not found in any text.
    const Case cases[] = {
        {"φορος εισοδηματος", "φορος", true},
        {"1φορος2", "φορος", true},
        {"tax-free", "tax", true},
        {"υπερφορος φορος", "φορος", false},
        {"syntax tax", "tax", false},
        {"", "tax", false},
        {"tax", "", false},
        {"tax", "tax", true},
        {"taxes", "tax", false},
        {"Ϋφορος", "φορος", true},  // Ϋ is no whole-word letter
        {"ΐφορος", "φορος", false}, // ΐ is one
        {"TAX", "tax", false},      // letter case counts
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text + " / " + c.word);
        EXPECT_EQ(ContainsWholeWord(cp(c.text), cp(c.word)), c.found);
    }
}

TEST(ContainsWholeWord, LettersAreLatinGreekAndAccented)
{
    const std::string accented = cp("άΆέΈήΉίϊΐΊΪόΌύΎϋΰώΏ");
    for (int b = 0; b < 256; ++b) {
        const auto c = static_cast<char>(b);
        // The two Greek ranges hold the unaccented letters; most accented ones have codes outside
        // them and are looked up in the list.
        const bool letter = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= 0xC1 && b <= 0xD9) ||
                            (b >= 0xE1 && b <= 0xF9) || accented.find(c) != std::string::npos;
        EXPECT_EQ(isWholeWordLetter(c), letter) << b;
    }
}

TEST(SearchKeyProperties, GreekKeyHoldsNoLatinLetterNorMark)
{
    std::mt19937 rng(5);
    const std::string_view marks = GreekFoldFrom.substr(43);
    for (int i = 0; i < 5000; ++i) {
        const std::string key = GreekSearchKey(randomText(rng), static_cast<std::uint8_t>(i % 2));
        for (const char c : key) {
            ASSERT_FALSE((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) << key;
            ASSERT_EQ(marks.find(c), std::string_view::npos) << key;
            // Capitals and accented letters in the table must have been replaced by their plain
            // small forms, so none of its source characters may remain.
            ASSERT_EQ(GreekFoldFrom.find(c), std::string_view::npos) << "unfolded letter in " << key;
        }
    }
}

TEST(SearchKeyProperties, KeysAndFoldAreIdempotent)
{
    std::mt19937 rng(6);
    for (int i = 0; i < 5000; ++i) {
        const std::string s = randomText(rng);
        SCOPED_TRACE(s);
        for (const std::uint8_t flag : {0, 1}) {
            const std::string g = GreekSearchKey(s, flag);
            // A key is already trimmed, folded and free of leading digits under flag 1, so a
            // second pass has nothing to remove.
            ASSERT_EQ(GreekSearchKey(g, flag), g);
            const std::string e = EnglishSearchKey(s, flag);
            ASSERT_EQ(EnglishSearchKey(e, flag), e);
        }
        const std::string f = FoldGreekLetters(s);
        ASSERT_EQ(FoldGreekLetters(f), f);
    }
}

TEST(SearchKeyProperties, EqualTheLiteralAlgorithmOnRandomText)
{
    std::mt19937 rng(7);
    for (int i = 0; i < 20000; ++i) {
        const std::string s = randomText(rng);
        SCOPED_TRACE(s);
        // Flag 2 stands for values other than 0 and 1, which must keep digits just as 0 does.
        for (const std::uint8_t flag : {0, 1, 2}) {
            ASSERT_EQ(GreekSearchKey(s, flag), oracle::greek(s, flag));
            ASSERT_EQ(EnglishSearchKey(s, flag), oracle::english(s, flag));
        }
        ASSERT_EQ(FoldGreekLetters(s), oracle::fold(s));
    }
}

TEST(SearchKeyProperties, OnlyFlagOneSkipsDigits)
{
    EXPECT_EQ(GreekSearchKey("12", 2), "12");
    EXPECT_EQ(EnglishSearchKey("12", 255), "12");
    EXPECT_EQ(GreekSearchKey("12", 1), "");
}
