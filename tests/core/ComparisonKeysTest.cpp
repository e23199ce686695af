#include "ComparisonKeys.h"
#include "Encoding.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

using namespace pelrida;

namespace {

// UTF-8 source text to the Windows-1253 bytes the routines work on.
std::string cp(std::string_view utf8)
{
    return Utf8ToCp1253(utf8);
}

// The routines written step by step, one character at a time, with a search through the fold table for every
// character; the library's table-driven versions must agree with them on every input.
namespace literal {

// Without the cast a Greek byte would be negative where char is signed, and would pass for a
// blank.
bool isBlankByte(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

// The second loop stops at first, so a text of blanks alone gives an empty string.
std::string trim(const std::string &s)
{
    std::size_t first = 0;
    std::size_t last = s.size();
    while (first < last && isBlankByte(s[first])) {
        ++first;
    }
    while (last > first && isBlankByte(s[last - 1])) {
        --last;
    }
    return s.substr(first, last - first);
}

std::string asciiLower(std::string s)
{
    for (char &c : s) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + 32);
        }
    }
    return s;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Lowering first lets the single test for a to z drop Latin capitals as well. With skip 1 the text
// "12 Ευρώ" loses both digits, keeps the space and folds the rest, and the last trim gives "ευρω";
// with skip 0 the digits stay and the key is "12 ευρω".
std::string greekSearchKey(const std::string &s, std::uint8_t skip)
{
    if (s.empty()) {
        return {};
    }
    const std::string t = asciiLower(trim(s));
    std::string k;
    for (char c : t) {
        if (c == ' ') {
            k += c;
        } else if (c >= 'a' && c <= 'z') {
            // The key is trimmed for this test because it may already hold spaces, which do not
            // end the leading part: in "(1) α" the digit is still leading.
            continue;
        } else if (isDigit(c) && skip == 1 && trim(k).empty()) {
            continue;
        } else {
            const std::size_t pos = GreekFoldFrom.find(c);
            if (pos != std::string_view::npos) {
                // Real spaces were handled at the top of the loop, so a space coming out of the
                // table can only mean a mark, which is dropped. In "α - β" the hyphen goes and
                // both spaces around it remain.
                c = GreekFoldTo[pos];
                if (c == ' ') {
                    continue;
                }
            }
            k += c;
        }
    }
    return trim(k);
}

std::string englishSearchKey(const std::string &s, std::uint8_t skip)
{
    if (s.empty()) {
        return {};
    }
    // The marks are the tail of the table from position 43; the Greek letters before it are not
    // used, so Greek stays as written in an English key.
    const std::string_view marks = GreekFoldFrom.substr(43);
    std::string k;
    for (char c : s) {
        if (marks.find(c) != std::string_view::npos) {
            continue;
        }
        // Marks are gone before this test, so digits on both sides of one are leading: "1.5 rule"
        // gives "rule" with skip 1 and "15 rule" with skip 0.
        if (isDigit(c) && skip == 1 && trim(k).empty()) {
            continue;
        }
        k += c;
    }
    return asciiLower(trim(k));
}

std::string foldGreekLetters(const std::string &s)
{
    if (s.empty()) {
        return {};
    }
    // Only the 43 letter pairs are used, 24 capitals and 19 others, so the marks survive. Each
    // replacement is one byte for one byte, which keeps the trimmed length.
    const std::string_view from = GreekFoldFrom.substr(0, 43);
    const std::string_view to = GreekFoldTo.substr(0, 43);
    std::string t = asciiLower(trim(s));
    for (char &c : t) {
        const std::size_t pos = from.find(c);
        if (pos != std::string_view::npos) {
            c = to[pos];
        }
    }
    return t;
}

// The range C1 to D9 also takes in the unassigned D2, which therefore counts as a letter. Accented
// letters outside the two Greek ranges come from the table slice, which lacks Ϋ, so that one is a
// boundary.
bool isLetter(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= 0xC1 && b <= 0xD9) ||
           (b >= 0xE1 && b <= 0xF9) || GreekFoldFrom.substr(24, 19).find(c) != std::string_view::npos;
}

// Judges the first occurrence alone and does not search on: "syntax tax" is false because the
// first "tax" follows an n. The start and the end of the text count as boundaries.
bool containsWholeWord(const std::string &text, const std::string &word)
{
    if (text.empty() || word.empty()) {
        return false;
    }
    const std::size_t p = text.find(word);
    if (p == std::string::npos) {
        return false;
    }
    const std::size_t end = p + word.size();
    return !((p > 0 && isLetter(text[p - 1])) || (end < text.size() && isLetter(text[end])));
}

} // namespace literal

std::string allBytes()
{
    std::string s;
    for (int b = 0; b < 256; ++b) {
        s += static_cast<char>(b);
    }
    return s;
}

// Random texts drawn mostly from the bytes that matter to the keys (blanks, digits, Latin and Greek
// letters, the fourteen marks), with any byte now and then.
std::vector<std::string> randomTexts(std::size_t count, unsigned seed)
{
    // The explicit length 4 is needed because the last of these characters is a zero byte, which
    // would otherwise end the literal.
    const std::string interesting = std::string(" \t\x01\x00", 4) + "0123456789aZq" +
                                    std::string(GreekFoldFrom) + cp("αωςϋΫ;!?·") + "\xD2";
    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937 rng(seed);
    std::uniform_int_distribution<std::size_t> length(0, 24);
    std::uniform_int_distribution<std::size_t> pick(0, interesting.size() - 1);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < count; ++i) {
        std::string s;
        for (std::size_t n = length(rng); n > 0; --n) {
            s += percent(rng) < 10 ? static_cast<char>(anyByte(rng)) : interesting[pick(rng)];
        }
        texts.push_back(std::move(s));
    }
    return texts;
}

// Every text of one or two bytes, then random texts.
std::vector<std::string> oracleInputs()
{
    std::vector<std::string> texts;
    for (int a = 0; a < 256; ++a) {
        texts.emplace_back(1, static_cast<char>(a));
        for (int b = 0; b < 256; ++b) {
            // Braces make a string of these two characters; parentheses would be read as a count
            // and a character.
            texts.push_back(std::string{static_cast<char>(a), static_cast<char>(b)});
        }
    }
    for (std::string &s : randomTexts(20000, 1253)) {
        texts.push_back(std::move(s));
    }
    return texts;
}

} // namespace

TEST(ComparisonKeys, FoldTablesHoldTheGreekLettersAndMarksByCode)
{
    // The sizes are asserted because the slices below depend on them: 24 capitals, 19 accented
    // letters and 14 marks make 57.
    ASSERT_EQ(GreekFoldFrom.size(), 57u);
    ASSERT_EQ(GreekFoldTo.size(), 57u);
    // The same tables read back through the code page give the letters as written.
    EXPECT_EQ(Cp1253ToUtf8(GreekFoldFrom.substr(0, 24)), "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ");
    EXPECT_EQ(Cp1253ToUtf8(GreekFoldTo.substr(0, 24)), "αβγδεζηθικλμνξοπρστυφχψω");
    EXPECT_EQ(Cp1253ToUtf8(GreekFoldFrom.substr(24, 19)), "άΆέΈήΉίϊΐΊΪόΌύΎϋΰώΏ");
    // Position by position the partner of the line above: the five forms of iota all become ι and
    // the four of upsilon become υ.
    EXPECT_EQ(Cp1253ToUtf8(GreekFoldTo.substr(24, 19)), "ααεεηηιιιιιοουυυυωω");
    EXPECT_EQ(Cp1253ToUtf8(GreekFoldFrom.substr(43)), "+*,()/-.\"«»`΄'");
    // The space is what tells a mark from a letter when a Greek key is built.
    EXPECT_EQ(GreekFoldTo.substr(43), std::string(14, ' '));
}

TEST(ComparisonKeys, NoCharacterStandsTwiceInTheFoldTable)
{
    for (std::size_t i = 0; i < GreekFoldFrom.size(); ++i) {
        SCOPED_TRACE(i);
        // find returns the first position, so a repeated character would give a smaller number
        // than i at its second place, where its fold could not be reached by the search.
        EXPECT_EQ(GreekFoldFrom.find(GreekFoldFrom[i]), i);
    }
}

struct KeyCase
{
    // Becomes part of the test's name through caseName, so it must be unique within its table and
    // made of letters, digits and underscores.
    const char *name;
    const char *input; // UTF-8
    int flag;          // -1: FoldGreekLetters, which takes none
    const char *result;
};

// Googletest finds this through the argument's type and uses it to show a case in a readable form;
// it has to stay in the namespace of KeyCase.
void PrintTo(const KeyCase &c, std::ostream *os)
{
    *os << c.name << ": \"" << c.input << "\"";
}

// Each routine has a fixture class of its own, so that each table of cases reaches only the TEST_P
// written for that routine.
class GreekKeyCases : public testing::TestWithParam<KeyCase>
{
};
class EnglishKeyCases : public testing::TestWithParam<KeyCase>
{
};
class FoldCases : public testing::TestWithParam<KeyCase>
{
};

TEST_P(GreekKeyCases, GiveTheirKey)
{
    const KeyCase &c = GetParam();
    EXPECT_EQ(Cp1253ToUtf8(GreekSearchKey(cp(c.input), static_cast<std::uint8_t>(c.flag))), c.result);
}

TEST_P(EnglishKeyCases, GiveTheirKey)
{
    const KeyCase &c = GetParam();
    EXPECT_EQ(Cp1253ToUtf8(EnglishSearchKey(cp(c.input), static_cast<std::uint8_t>(c.flag))), c.result);
}

TEST_P(FoldCases, GiveTheirFold)
{
    const KeyCase &c = GetParam();
    EXPECT_EQ(Cp1253ToUtf8(FoldGreekLetters(cp(c.input))), c.result);
}

std::string caseName(const testing::TestParamInfo<KeyCase> &info)
{
    return info.param.name;
}

// The last case shows how far the leading part reaches: in "x1y2 ζ3" the Latin letters are dropped
// without ending it, so 1 and 2 go as well, while 3 comes after ζ and stays.
INSTANTIATE_TEST_SUITE_P(
    Table, GreekKeyCases,
    testing::Values(KeyCase{"AccentsCapitalsAndMarks", "  Άλφα-Βήτα (ΑΒ) ", 1, "αλφαβητα αβ"},
                    KeyCase{"LeadingDigitsSkipped", "12 Ευρώ", 1, "ευρω"},
                    KeyCase{"LeadingDigitsKept", "12 Ευρώ", 0, "12 ευρω"},
                    KeyCase{"DigitsAfterMarksStillLeading", "(1) α", 1, "α"},
                    KeyCase{"DigitAfterFirstLetterKept", "α1β", 1, "α1β"},
                    KeyCase{"LatinLettersDropped", "Φόρος VAT", 1, "φορος"},
                    KeyCase{"CapitalSigmaIsNotFinal", "ΣΟΦΟΣ", 1, "σοφοσ"},
                    KeyCase{"FinalSigmaStays", "σοφός", 1, "σοφος"},
                    KeyCase{"CapitalUpsilonDiaeresisStays", "Ϋ", 1, "Ϋ"},
                    KeyCase{"OtherMarksStay", "κόστος; όφελος!", 1, "κοστος; οφελος!"},
                    KeyCase{"OnlyLatinGivesEmpty", "abc", 1, ""},
                    KeyCase{"BlanksOnlyGiveEmpty", " \t ", 1, ""}, KeyCase{"EmptyGivesEmpty", "", 1, ""},
                    KeyCase{"InnerSpacesKept", "α  β", 1, "α  β"},
                    KeyCase{"MarkBetweenSpacesLeavesBoth", "α - β", 1, "α  β"},
                    KeyCase{"DigitsBetweenLatinLettersLeading", "x1y2 ζ3", 1, "ζ3"}),
    caseName);

// In "  3-D Printing" the blanks do not count as content, so the 3 is still leading and goes, the
// hyphen is a mark, and trimming and lowering leave "d printing".
INSTANTIATE_TEST_SUITE_P(
    Table, EnglishKeyCases,
    testing::Values(KeyCase{"LeadingDigitAndHyphen", "  3-D Printing", 1, "d printing"},
                    KeyCase{"HyphenDropped", "Cost-benefit analysis", 1, "costbenefit analysis"},
                    KeyCase{"DecimalSkipped", "1.5 rule", 1, "rule"},
                    KeyCase{"DecimalKept", "1.5 rule", 0, "15 rule"},
                    KeyCase{"GreekNotFolded", "«Ελλάδα»", 1, "Ελλάδα"}, KeyCase{"EmptyGivesEmpty", "", 1, ""},
                    KeyCase{"MarksOnlyGiveEmpty", "(-)", 1, ""},
                    KeyCase{"TrailingBlanksTrimmed", "Tax \t", 0, "tax"},
                    KeyCase{"DigitAfterLetterKept", "G7 summit", 1, "g7 summit"}),
    caseName);

INSTANTIATE_TEST_SUITE_P(Table, FoldCases,
                         testing::Values(KeyCase{"TrimsAndFoldsKeepingMarks", "  Κόστος-Όφελος ", -1,
                                                 "κοστος-οφελος"},
                                         KeyCase{"LatinLoweredGreekFolded", "ABC Ά", -1, "abc α"},
                                         KeyCase{"EmptyGivesEmpty", "", -1, ""},
                                         KeyCase{"DigitsAndInnerBlanksStay", "1  ΣΤ.", -1, "1  στ."}),
                         caseName);

TEST(ComparisonKeys, AgreeWithTheStepByStepRoutinesOnEveryInputTried)
{
    for (const std::string &s : oracleInputs()) {
        // Flag 2 stands for the values that are neither 0 nor 1 and must keep leading digits as 0
        // does.
        for (std::uint8_t flag : {0, 1, 2}) {
            if (GreekSearchKey(s, flag) != literal::greekSearchKey(s, flag) ||
                EnglishSearchKey(s, flag) != literal::englishSearchKey(s, flag)) {
                ADD_FAILURE() << "key differs for bytes of " << testing::PrintToString(s) << " flag "
                              << int(flag);
                // Stops at the first difference, since a real fault could otherwise report tens of
                // thousands of inputs.
                return;
            }
        }
        if (FoldGreekLetters(s) != literal::foldGreekLetters(s)) {
            ADD_FAILURE() << "fold differs for " << testing::PrintToString(s);
            return;
        }
    }
}

TEST(ComparisonKeys, GreekKeyHoldsNoLatinLetterMarkCapitalOrAccent)
{
    // Everything that a fold changes (capitals, accented letters, marks) or drops (Latin letters).
    const std::string forbidden =
        std::string(GreekFoldFrom) + "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::vector<std::string> texts = randomTexts(5000, 7);
    // Puts each of the 256 byte values through the routine at least once, whatever the random
    // texts happen to hold.
    texts.push_back(allBytes());
    for (const std::string &s : texts) {
        for (std::uint8_t flag : {0, 1}) {
            const std::string key = GreekSearchKey(s, flag);
            ASSERT_EQ(key.find_first_of(forbidden), std::string::npos) << testing::PrintToString(s);
            ASSERT_EQ(key, trimBlanks(key));
        }
    }
}

TEST(ComparisonKeys, EnglishKeyHoldsNoMarkAndNoCapitalLatinLetter)
{
    // Only the marks and Latin capitals are forbidden here; Greek capitals and accents may stand
    // in an English key.
    const std::string forbidden = std::string(GreekFoldFrom.substr(43)) + "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::vector<std::string> texts = randomTexts(5000, 11);
    texts.push_back(allBytes());
    for (const std::string &s : texts) {
        for (std::uint8_t flag : {0, 1}) {
            const std::string key = EnglishSearchKey(s, flag);
            ASSERT_EQ(key.find_first_of(forbidden), std::string::npos) << testing::PrintToString(s);
            ASSERT_EQ(key, trimBlanks(key));
        }
    }
}

// A key given back to its routine must come out unchanged. With flag 1 this rests on the leading
// digits being gone after the first pass, so that the second finds none to drop.
TEST(ComparisonKeys, KeyingAndFoldingAreIdempotent)
{
    for (const std::string &s : randomTexts(20000, 3)) {
        SCOPED_TRACE(testing::PrintToString(s));
        for (std::uint8_t flag : {0, 1}) {
            const std::string greek = GreekSearchKey(s, flag);
            ASSERT_EQ(GreekSearchKey(greek, flag), greek);
            const std::string english = EnglishSearchKey(s, flag);
            ASSERT_EQ(EnglishSearchKey(english, flag), english);
        }
        const std::string folded = FoldGreekLetters(s);
        ASSERT_EQ(FoldGreekLetters(folded), folded);
        // Folding swaps single bytes and keeps the marks, so only the trimming may shorten the
        // text.
        ASSERT_EQ(folded.size(), trimBlanks(s).size());
    }
}

TEST(ComparisonKeys, LeadingDigitsOnlyDropWithFlagOne)
{
    // Counted in an int, because an 8-bit counter would wrap to 0 and never reach 256.
    for (int flag = 0; flag < 256; ++flag) {
        SCOPED_TRACE(flag);
        const std::string expected = flag == 1 ? cp("ευρω") : cp("12 ευρω");
        EXPECT_EQ(GreekSearchKey(cp("12 Ευρώ"), static_cast<std::uint8_t>(flag)), expected);
        EXPECT_EQ(EnglishSearchKey("12 euro", static_cast<std::uint8_t>(flag)),
                  flag == 1 ? "euro" : "12 euro");
    }
}

struct WholeWordCase
{
    const char *text; // UTF-8
    const char *word;
    bool result;
};

TEST(ComparisonKeys, ContainsWholeWordLooksAtTheFirstOccurrenceOnly)
{
    // In "υπερφορος φορος" the first match is at byte 4, right after ρ, so the answer is false
    // although a whole word follows at byte 10.
    const WholeWordCase cases[] = {
        {"φορος εισοδηματος", "φορος", true},
        {"1φορος2", "φορος", true}, // digits are boundaries
        {"tax-free", "tax", true},
        {"υπερφορος φορος", "φορος", false}, // the first occurrence is inside a word
        {"syntax tax", "tax", false},
        {"", "tax", false},
        {"tax", "", false},
        {"", "", false},
        {"tax", "tax", true},
        {"taxes", "tax", false},
        {"Tax", "tax", false},      // byte for byte
        {"ΫφοροςΫ", "φορος", true}, // Ϋ is no whole-word letter
        {"ΐφορος", "φορος", false}, // ΐ (0xC0) is one, beyond the range of capitals
        {"φοροςΰ", "φορος", false}, // and ΰ (0xE0)
        {"ςφορος", "φορος", false}, // the final sigma is a letter
        {"\xD2"
         "tax",
         "tax", false}, // the unassigned 0xD2 counts as a letter (bytes given directly)
        {"α.φορος;", "φορος", true},
    };
    for (const WholeWordCase &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.word);
        // The text that starts with the byte D2 is already in the code page and is not valid
        // UTF-8, so it must not go through cp. None of the other cases starts with that byte.
        const std::string text = c.text[0] == '\xD2' ? std::string(c.text) : cp(c.text);
        EXPECT_EQ(ContainsWholeWord(text, cp(c.word)), c.result);
        // The same expectations are put to the literal routine, so that the table also vouches for
        // the one used as a yardstick.
        EXPECT_EQ(literal::containsWholeWord(text, cp(c.word)), c.result);
    }
}

TEST(ComparisonKeys, WholeWordLettersAreTheLatinAndGreekLetters)
{
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz" +
                                cp("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩαβγδεζηθικλμνξοπρσςτυφχψωάΆέΈήΉίϊΐΊΪόΌύΎϋΰώΏ") +
                                "\xD2";
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const char c = static_cast<char>(b);
        EXPECT_EQ(isWholeWordLetter(c), letters.find(c) != std::string::npos);
        // Sets each byte once before and once after the word. For x itself the match is the first
        // of the two letters, and the second one then makes the answer false.
        EXPECT_EQ(ContainsWholeWord(std::string(1, c) + "x", "x"), !isWholeWordLetter(c));
        EXPECT_EQ(ContainsWholeWord(std::string("x") + c, "x"), !isWholeWordLetter(c));
    }
}

TEST(ComparisonKeys, BlankIsEveryCodeUpToSpace)
{
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(isBlank(static_cast<char>(b)), b <= 32) << b;
    }
    // The lengths are given because the text begins with a zero byte; the nine characters include
    // 1F, which is trimmed at the end like a space.
    const std::string text = std::string("\0\t a b\x1F \x20", 9);
    EXPECT_EQ(trimBlanks(text), "a b");
    EXPECT_EQ(trimLeadingBlanks(text), std::string("a b\x1F \x20", 6));
    EXPECT_EQ(trimBlanks(" \t "), "");
    EXPECT_EQ(trimLeadingBlanks(""), "");
}

struct TrimRightCase
{
    const char *name;
    std::string text;
    std::string trimmed;
};

TEST(ComparisonKeys, TrimRightBlanksDropsOnlyTrailingBlanks)
{
    const TrimRightCase cases[] = {
        {"Empty", "", ""},
        {"OnlyBlanks", std::string("\0\t \x1F \x20", 6), ""},
        {"LongPadding", "swap" + std::string(121, ' '), "swap"},
        {"PaddingOfExactlyEight", "ab" + std::string(8, ' '), "ab"},
        {"LetterInsideTheLastEight", "a" + std::string(20, ' ') + "b" + std::string(3, ' '),
         "a" + std::string(20, ' ') + "b"},
        {"OtherBlanksAmongSpaces", "x" + std::string(9, ' ') + "\t" + std::string(9, ' '), "x"},
        {"HighByteIsNoBlank", "\xE1" + std::string(16, ' '), "\xE1"},
        {"LeadingBlanksStay", "  a b", "  a b"},
    };
    for (const TrimRightCase &c : cases)
        EXPECT_EQ(trimRightBlanks(c.text), c.trimmed) << c.name;
}

TEST(ComparisonKeys, AsciiLowerCaseChangesOnlyLatinCapitals)
{
    const std::string all = allBytes();
    const std::string lowered = asciiLowerCase(all);
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const char expected = (b >= 'A' && b <= 'Z') ? static_cast<char>(b + 32) : static_cast<char>(b);
        // allBytes holds byte b at position b, so the index is also the character that was put in.
        EXPECT_EQ(lowered[b], expected);
    }
}

TEST(ComparisonKeys, Cp1253LowerCaseMapsTheGreekCapitals)
{
    const std::string capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ" + cp("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩΆΈΉΊΌΎΏΪΫ");
    const std::string smalls = "abcdefghijklmnopqrstuvwxyz" + cp("αβγδεζηθικλμνξοπρστυφχψωάέήίόύώϊϋ");
    // The two strings are paired by position, so a letter missing from one would shift the pairs
    // after it.
    ASSERT_EQ(capitals.size(), smalls.size());
    EXPECT_EQ(cp1253LowerCase(capitals), smalls);
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        if (capitals.find(c) == std::string::npos) {
            EXPECT_EQ(cp1253LowerChar(c), c) << b; // 0xD2 and the small letters included
        }
    }
    // On a Greek key the only capital left is Ϋ.
    EXPECT_EQ(cp1253LowerCase(GreekSearchKey(cp("ΫΣΤ Ά"), 1)), cp("ϋστ α"));
}
