/*
 * Recomputes the First and Last values of the English and Greek letters from the two index files
 * in dataDir and compares them with the tables built into the program. computeLetterRanges does
 * the reading, so the expected values come from the data and not from numbers written here. Two
 * shorter tests pin the Last of z to the English line total and the fixed pair of final sigma.
 */
#include <DataBuild.h>
#include <LetterRanges.h>

#include <gtest/gtest.h>

// The compiled letter tables must describe the index files that the build makes from the shipped
// authoring text. When this fails, the authoring text has changed: run the update-letter-ranges target.
namespace pelrida {
namespace {

const std::string dataDir = PELMARO_MEDIUM_DATA_DIR;

TEST(LetterRanges, DescribeTheShippedIndexFiles)
{
    const auto shipped = computeLetterRanges(dataDir + "/PelmaroI.tbo", dataDir + "/PelmaroHI.tbo");
    for (int i = 0; i < EnglishLetterCount; ++i) {
        const auto letter = static_cast<char>('a' + i);
        EXPECT_EQ(EnglishLetterRanges[static_cast<std::size_t>(i)].First,
                  shipped.English[static_cast<std::size_t>(i)].First)
            << letter << ": run the update-letter-ranges target";
        EXPECT_EQ(EnglishLetterRanges[static_cast<std::size_t>(i)].Last,
                  shipped.English[static_cast<std::size_t>(i)].Last)
            << letter << ": run the update-letter-ranges target";
    }
    for (int i = 0; i < GreekLetterCount; ++i) {
        EXPECT_EQ(GreekLetterRanges[static_cast<std::size_t>(i)].First,
                  shipped.Greek[static_cast<std::size_t>(i)].First)
            << "Greek letter " << i << ": run the update-letter-ranges target";
        EXPECT_EQ(GreekLetterRanges[static_cast<std::size_t>(i)].Last,
                  shipped.Greek[static_cast<std::size_t>(i)].Last)
            << "Greek letter " << i << ": run the update-letter-ranges target";
    }
}

TEST(LetterRanges, LastOfZIsTheNumberOfEnglishLines)
{
    const auto shipped = computeLetterRanges(dataDir + "/PelmaroI.tbo", dataDir + "/PelmaroHI.tbo");
    // 'z' - 'a' is 25, the last English slot, so its Last has to reach the final English line.
    EXPECT_EQ(EnglishLetterRanges['z' - 'a'].Last, shipped.EnglishLines);
}

TEST(LetterRanges, FinalSigmaHoldsOneAndOne)
{
    // Code page 1253 holds final sigma at 0xF2, and the table begins at GreekFirstLetter, so the
    // difference is its slot.
    const auto &sigma = GreekLetterRanges[0xF2 - GreekFirstLetter];
    EXPECT_EQ(sigma.First, 1);
    EXPECT_EQ(sigma.Last, 1);
}

} // namespace
} // namespace pelrida
