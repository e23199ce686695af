#include "PositionMap.h"

#include <gtest/gtest.h>

#include <string>

using pelrida::RichTextPositionMap;

namespace {

// The map a fill of "ab", a paragraph break, "cd", a table cell's end (shown, no plain text) and
// "e" makes. Shown:  a b ¶ c d | e      Plain:  a b CR LF c d e
//                    0 1 2 3 4 5 6              0 1 2  3  4 5 6
RichTextPositionMap sampleMap()
{
    RichTextPositionMap map;
    map.Add(0, 0, 0, 0); // the document's start, before any text
    map.Add(0, 0, 1, 1);
    map.Add(1, 1, 1, 1);
    map.Add(2, 2, 1, 2);
    map.Add(3, 4, 2, 2);
    map.Add(5, 6, 1, 0);
    map.Add(6, 6, 1, 1);
    return map;
}

struct PositionCase
{
    const char *Name;
    bool ToPlain; // else to the shown document
    int From, To;
};

void PrintTo(const PositionCase &c, std::ostream *out)
{
    *out << c.Name;
}

class PositionMapTest : public testing::TestWithParam<PositionCase>
{
};

TEST_P(PositionMapTest, MapsThePosition)
{
    const PositionCase &c = GetParam();
    const RichTextPositionMap map = sampleMap();
    EXPECT_EQ(c.ToPlain ? map.ToPlain(c.From) : map.ToDocument(c.From), c.To);
}

const PositionCase PositionCases[] = {
    {"PlainOfTheStart", true, 0, 0},
    {"PlainInsideText", true, 1, 1},
    {"PlainOfABreakIsBeforeCrLf", true, 2, 2},
    {"PlainAfterABreakCountsTwo", true, 3, 4},
    {"PlainOfTheCellEndIsWhereItsTextEnds", true, 5, 6},
    {"PlainAfterTheCellEnd", true, 6, 6},
    {"PlainOfTheEnd", true, 7, 7},
    {"PlainBeyondTheEndIsTheEnd", true, 50, 7},
    {"PlainBeforeTheStartIsTheStart", true, -3, 0},
    {"ShownOfTheStart", false, 0, 0},
    {"ShownOfCrIsTheBreak", false, 2, 2},
    {"ShownBetweenCrAndLfIsAfterTheBreak", false, 3, 3},
    {"ShownAfterCrLf", false, 4, 3},
    {"ShownAfterTheCellsTextSkipsItsEnd", false, 6, 6},
    {"ShownOfTheEnd", false, 7, 7},
    {"ShownBeyondTheEndIsTheEnd", false, 50, 7},
    {"ShownBeforeTheStartIsTheStart", false, -1, 0},
};

INSTANTIATE_TEST_SUITE_P(Positions, PositionMapTest, testing::ValuesIn(PositionCases),
                         [](const testing::TestParamInfo<PositionCase> &row) {
                             return std::string(row.param.Name);
                         });

TEST(PositionMapEmptyTest, EmptyMapGivesTheStart)
{
    RichTextPositionMap map;
    EXPECT_EQ(map.ToPlain(5), 0);
    EXPECT_EQ(map.ToDocument(5), 0);
    map = sampleMap();
    map.Clear();
    EXPECT_EQ(map.ToPlain(5), 0);
}

} // namespace
