/*
 * Checks how text selected in the pane, together with the text after it, leads to the bitmap of a
 * figure. FigureFileFor gives no file when the selection is not a figure reference, and otherwise
 * builds the path from the entry's headword and the number found in the marker. The helper
 * functions for the name, the marker and the number are also tested alone, on plain Latin text.
 */
#include "FigureName.h"

#include <Encoding.h>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

using namespace pelmaro;

namespace {

// Cp1253 keeps a Greek letter in one byte where UTF-8 needs two, so the count of following
// characters comes out right only after this conversion.
std::string cp(const std::string &utf8)
{
    return pelrida::Utf8ToCp1253(utf8);
}

struct FigureCase
{
    const char *name;
    std::string selection; // UTF-8
    std::string following; // UTF-8, the pane's text after the selection
    std::optional<std::string> file;
};

// Tests and failures are named by the case.
void PrintTo(const FigureCase &c, std::ostream *out)
{
    *out << c.name;
}

class FigureFileTest : public ::testing::TestWithParam<FigureCase>
{
};

TEST_P(FigureFileTest, SelectionGivesFigureFile)
{
    const FigureCase &c = GetParam();
    EXPECT_EQ(FigureFileFor(cp(c.selection), cp(c.following), "balance of payments"), c.file);
}

const std::string Base = "content/Fig_balanceofpayments";

// A number counts only when a closing bracket follows it: "[Σχήμα" with "1 κα" finds none within
// four characters and gives the file without a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, FigureFileTest,
    ::testing::Values(FigureCase{"WordWithNumberInsideMarker", "Σχήμα1", "]. Αρ", Base + "1.bmp"},
                      FigureCase{"WordAloneReadsTheNumberThatFollows", "Σχήμα", "3]. ", Base + "3.bmp"},
                      FigureCase{"WordInMarkerWithoutNumber", "Σχήμα", "]. Αλ", Base + ".bmp"},
                      FigureCase{"WordWithOtherDigitDoesNothing", "Σχήμα3", "]. ", std::nullopt},
                      FigureCase{"EmptySelectionDoesNothing", "", "[Σχή", std::nullopt},
                      FigureCase{"OtherWordDoesNothing", "σχήμα", "1]", std::nullopt},
                      FigureCase{"MarkerFromItsBracket", "[Σχήμα3", "]. ", Base + "3.bmp"},
                      FigureCase{"WholeMarker", "[Σχήμα3]", " Αλλ", Base + "3.bmp"},
                      FigureCase{"SelectionPastTheMarkerIsCut", "[Σχήμα2]. Αλλά", "", Base + "2.bmp"},
                      FigureCase{"TwoMarkersUseTheLater", "[Σχήμα1] και [Σχήμα2] τέλος", "", Base + "2.bmp"},
                      FigureCase{"NoBracketAmongTheFourThatFollow", "[Σχήμα", "1 κα", Base + ".bmp"},
                      FigureCase{"WordAtTheEndOfTheText", "Σχήμα2", "", Base + ".bmp"},
                      FigureCase{"ZeroIsNoNumber", "[Σχήμα0]", "", Base + ".bmp"}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

} // namespace

TEST(FigureNameTest, DropsFirstSlashFirstApostropheAndFirstTenSpaces)
{
    EXPECT_EQ(FigureName("cost/benefit analysis"), "costbenefitanalysis");
    EXPECT_EQ(FigureName("a/b/c"), "ab/c");
    EXPECT_EQ(FigureName("owner's owner's"), "ownersowner's");
    // Of the twelve spaces the first ten go, so the two around "l" stay.
    EXPECT_EQ(FigureName("a b c d e f g h i j k l m"), "abcdefghijk l m");
    EXPECT_EQ(FigureName("Laffer curve"), "Laffercurve");
}

TEST(FigureNameTest, MarkerIsExtendedOnlyWithoutBracket)
{
    // Without a bracket in the selection, up to four following characters are added, then the text
    // is cut after the first bracket.
    EXPECT_EQ(FigureMarker("ab", "cdefg"), "abcdef");
    EXPECT_EQ(FigureMarker("ab]c", "d]"), "ab]");
    EXPECT_EQ(FigureMarker("ab", "c]de"), "abc]");
    EXPECT_EQ(FigureNumber("x"), "");
    EXPECT_EQ(FigureNumber("5]"), "5");
}
