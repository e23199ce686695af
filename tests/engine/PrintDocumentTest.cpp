#include "PrintDocument.h"

#include <Encoding.h>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

using namespace pelmaro;

namespace {

std::string cp(const char *utf8)
{
    return pelrida::Utf8ToCp1253(utf8);
}

// The header pieces a to g written out as the printed entry lays them down, for font number f.
std::string expectedHeader(char f, const std::string &title, const std::string &term1,
                           const std::string &term2)
{
    // One character is enough, because the font number is only ever a single digit.
    const std::string F(1, f);
    // The labels are already in hex codes of code page 1253, the same ones the escaping test below
    // checks. The last group is left open on purpose: the pane's text continues in it.
    return " \\ql {\\b\\ul\\f" + F + "\\fs24\\cf0 " + title + "} \\par \\par \\par \\ql " + "{\\i\\ul\\f" +
           F + "\\cellx1200\\cellx8414\\pard\\intbl\\fs24\\cf0 \\'CB\\'DE\\'EC\\'EC\\'E1:\\ul0\\cell}" +
           "{\\b\\f" + F + "\\fs22\\cf0     " + term1 + "\\cell\\row\\trowd} \\par" + "{\\i\\ul\\f" + F +
           "\\cellx1200\\cellx8414\\pard\\intbl\\fs22\\cf0 \\'C1\\'F0\\'FC\\'E4\\'EF\\'F3\\'E7:\\ul0\\cell}" +
           "{\\b\\f" + F + "\\fs22\\cf0 " + term2 + "} \\par \\par" + "{\\i\\ul\\f" + F +
           "\\cellx1200\\cellx8414\\pard\\intbl\\fs22\\cf0 "
           "\\'D0\\'E5\\'F1\\'E9\\'E3\\'F1\\'E1\\'F6\\'DE:\\ul0\\cell}" +
           "{\\f" + F + "\\fs22\\cf0 ";
}

// A pane's RTF: Greek font 1, a blank before the first font size.
const std::string Pane = "{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\fswiss Arial;}"
                         "{\\f1\\fnil\\fcharset161 Arial Greek;}}\r\n"
                         "\\pard\\plain \\f1\\fs20 \\'e1\\'e2\\par\r\n}\r\n";

} // namespace

TEST(PrintDocumentTest, EscapingTurnsEveryCharacterIntoItsHexCode)
{
    EXPECT_EQ(EscapeRtfText(cp("Λήμμα")), "\\'CB\\'DE\\'EC\\'EC\\'E1");
    EXPECT_EQ(EscapeRtfText(cp("Απόδοση")), "\\'C1\\'F0\\'FC\\'E4\\'EF\\'F3\\'E7");
    EXPECT_EQ(EscapeRtfText(cp("Περιγραφή")), "\\'D0\\'E5\\'F1\\'E9\\'E3\\'F1\\'E1\\'F6\\'DE");
    // Plain letters, digits and blanks are coded too, with capital hex digits, so no character of
    // a term can act as RTF syntax.
    EXPECT_EQ(EscapeRtfText("a Z1"), "\\'61\\'20\\'5A\\'31");
    EXPECT_EQ(EscapeRtfText(""), "");
}

TEST(PrintDocumentTest, StringListEndsEveryLineWithCrLf)
{
    EXPECT_EQ(StringListText(""), "");
    EXPECT_EQ(StringListText("a"), "a\r\n");
    // All three kinds of line ending count, and CR LF counts as one. An ending at the very end
    // adds no further line, while an empty line in the middle is kept.
    EXPECT_EQ(StringListText("a\nb\rc\r\nd\r\n"), "a\r\nb\r\nc\r\nd\r\n");
    EXPECT_EQ(StringListText("a\n\nb"), "a\r\n\r\nb\r\n");
}

struct FontCase
{
    const char *name;
    std::string rtf;
    // A character and not a number, since it is put into the RTF as it stands.
    char font;
};

void PrintTo(const FontCase &c, std::ostream *out)
{
    *out << c.name;
}

class GreekFontNumberTest : public ::testing::TestWithParam<FontCase>
{
};

TEST_P(GreekFontNumberTest, IsTheNearestOneCharacterFontWordBeforeTheGreekCharset)
{
    EXPECT_EQ(GreekFontNumber(GetParam().rtf), GetParam().font);
}

// The search goes back from the Greek charset to a font word with one digit. In the first case
// that is 3, the font of the same group. Where no such word comes before the charset, or the
// charset is missing, the answer is '0'.
INSTANTIATE_TEST_SUITE_P(
    Cases, GreekFontNumberTest,
    ::testing::Values(FontCase{"OneDigit", "{\\f0\\fswiss Arial;}{\\f3\\fnil\\fcharset161 Greek;}", '3'},
                      FontCase{"NoGreekCharset", "{\\f0\\fswiss Arial;}{\\f3\\fnil\\fcharset0 X;}", '0'},
                      // A two-digit Greek font passes over to the nearest one-character font word.
                      FontCase{"TwoDigitsTakesEarlierFont", "{\\f2\\fswiss A;}{\\f12\\fnil\\fcharset161 G;}",
                               '2'},
                      FontCase{"TwoDigitsAndNoEarlierFont", "{\\f12\\fnil\\fcharset161 G;}", '0'},
                      FontCase{"CharsetAtTheStart", "\\fcharset161\\f1\\fs20", '0'},
                      FontCase{"Empty", "", '0'}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

struct SplitCase
{
    const char *name;
    std::string rtf;
    // The position of the delimiter itself, or empty when the pane cannot be split.
    std::optional<std::size_t> split;
};

void PrintTo(const SplitCase &c, std::ostream *out)
{
    *out << c.name;
}

class PrintSplitPointTest : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(PrintSplitPointTest, IsTheLastBlankOrBraceBeforeTheFirstFontSize)
{
    EXPECT_EQ(PrintSplitPoint(GetParam().rtf), GetParam().split);
}

// In "ab c\\fs20 x" the blank at 2 is the last delimiter before the size. In the font table case
// the brace is at 14 and the blank at 15, so 15 wins. A size with no blank or brace before it
// offers no place to split.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintSplitPointTest,
    ::testing::Values(SplitCase{"AtBlank", "ab c\\fs20 x", 2}, SplitCase{"AtBrace", "{a}b\\fs20 x", 2},
                      // \fswiss of the font table is passed over: "w" is no size and "s" no delimiter.
                      SplitCase{"FontFamilyWordsSkipped", "{\\f0\\fswiss A;} \\f0\\fs20 x", 15},
                      SplitCase{"TwoDigitSizeBeforeBackslash", "a }\\fs40\\b x", 2},
                      // A one-digit size is no size here: its third character is no delimiter.
                      SplitCase{"OneDigitSizeDoesNotPass", "a \\fs8 xy", std::nullopt},
                      SplitCase{"SizeAtTheEndWithoutDelimiter", "a \\fs8", std::nullopt},
                      SplitCase{"NoFontSize", "{\\rtf1 plain}", std::nullopt},
                      SplitCase{"NothingBeforeIt", "\\fs20 x", std::nullopt}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

// A printed document: the pane's RTF and the terms in, and the header's pieces as they must appear
// (font number and escaped texts); SplitAt is the text that starts at the split point, nullptr for
// a pane without one.
struct DocumentCase
{
    const char *name;
    std::string pane;
    std::string term1;
    std::string term2;
    std::string title;
    const char *splitAt;
    char font;
    const char *escapedTitle;
    const char *escapedTerm1;
    const char *escapedTerm2;
};

void PrintTo(const DocumentCase &c, std::ostream *out)
{
    *out << c.name;
}

class PrintDocumentCaseTest : public ::testing::TestWithParam<DocumentCase>
{
};

// The part up to the split point with the header, the body from the split point cut to 20000
// characters, then "}}}"; a pane without a split point is printed as it is.
TEST_P(PrintDocumentCaseTest, IsThePaneCutAroundTheHeader)
{
    const DocumentCase &c = GetParam();
    const PrintedDocument printed = BuildPrintDocument(c.pane, c.term1, c.term2, c.title);
    if (c.splitAt == nullptr) {
        EXPECT_FALSE(printed.WithHeader);
        EXPECT_EQ(printed.Document, c.pane);
        return;
    }
    const std::size_t split = c.pane.find(c.splitAt);
    ASSERT_NE(split, std::string::npos);
    EXPECT_TRUE(printed.WithHeader);
    EXPECT_EQ(printed.Document, c.pane.substr(0, split + 1) +
                                    expectedHeader(c.font, c.escapedTitle, c.escapedTerm1, c.escapedTerm2) +
                                    "\r\n" + c.pane.substr(split, 20000) + "\r\n}}}\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintDocumentCaseTest,
    ::testing::Values(
        // Split at the blank after \plain, which starts the body.
        DocumentCase{"EnglishSearchLanguage", Pane, "demand", cp("ζήτηση"), cp("Τίτλος"), " \\f1\\fs20", '1',
                     "\\'D4\\'DF\\'F4\\'EB\\'EF\\'F2", "\\'64\\'65\\'6D\\'61\\'6E\\'64",
                     "\\'E6\\'DE\\'F4\\'E7\\'F3\\'E7"},
        DocumentCase{"GreekSearchLanguageAndEmptyTerm", Pane, cp("ζήτηση"), "", "", " \\f1\\fs20", '1', "",
                     "\\'E6\\'DE\\'F4\\'E7\\'F3\\'E7", ""},
        // The body begins with the brace that closes the group the header opened last.
        DocumentCase{"SplitAtBraceAndTwoDigitGreekFont",
                     "{\\rtf1{\\fonttbl{\\f0 A;}{\\f12\\fcharset161 G;}}\\f12{\\b x}\\fs22 y}\r\n", "a", "b",
                     "t", "}\\fs22", '0', "\\'74", "\\'61", "\\'62"},
        DocumentCase{"BodyIsCutAfterTwentyThousandCharacters",
                     "{\\rtf1 \\fs20 " + std::string(30000, 'x') + "}\r\n", "a", "b", "t", " \\fs20", '0',
                     "\\'74", "\\'61", "\\'62"},
        DocumentCase{"WithoutSplitPointThePaneIsPrintedWithoutHeader", "{\\rtf1 text}\r\n", "a", "b", "t",
                     nullptr, '0', "", "", ""}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

TEST(PrintDocumentTest, JobTitleNamesTheEnglishTermCutTo135Characters)
{
    EXPECT_EQ(PrintJobTitle("demand"), "Zizedar: demand");
    EXPECT_EQ(PrintJobTitle(""), "Zizedar: ");
    const std::string longTerm(200, 'a');
    // The limit covers the whole title: the 9 characters in front of the term leave 126 for the
    // term itself.
    EXPECT_EQ(PrintJobTitle(longTerm), "Zizedar: " + std::string(126, 'a'));
}

TEST(PrintDocumentTest, TitleLineNamesProductAndPublisher)
{
    EXPECT_EQ(PrintTitleLine(), cp("Λεξικό Πελμάρο - Εκδόσεις Μορβάνη"));
}
