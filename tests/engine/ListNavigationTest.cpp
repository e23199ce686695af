/*
 * Checks the arithmetic of moving through a list by keyboard and of fitting its height to whole
 * rows. Key cases run from a table through ListKeyTarget; the geometry functions are checked
 * directly.
 */
#include "ListNavigation.h"
#include "EnginePrinters.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using pelmaro::ListKey;

namespace {

// Rows count from 0. A Selected of -1 means no selection, and a Target of -1 that the key selects
// nothing.
struct KeyCase
{
    const char *Name;
    ListKey Key;
    int Selected, Count, Page;
    int Target;
};

// Tests and failures are named by the case.
void PrintTo(const KeyCase &c, std::ostream *out)
{
    *out << c.Name;
}

class ListKeyTargetTest : public testing::TestWithParam<KeyCase>
{
};

TEST_P(ListKeyTargetTest, RowTheKeySelects)
{
    const KeyCase &c = GetParam();
    EXPECT_EQ(pelmaro::ListKeyTarget(c.Key, c.Selected, c.Count, c.Page), c.Target);
}

// A page adds or takes Page rows and stops at the ends: 27 + 13 is 40, cut to 39 in a list of 40.
// Without a selection the sum starts at -1, so page down lands on 12.
const KeyCase KeyCases[] = {
    {"DownMovesOneRow", ListKey::Down, 3, 10, 13, 4},
    {"DownOnTheLastRowSelectsNothing", ListKey::Down, 9, 10, 13, -1},
    {"DownWithoutSelectionTakesTheFirstRow", ListKey::Down, -1, 10, 13, 0},
    {"DownInAnEmptyListSelectsNothing", ListKey::Down, -1, 0, 13, -1},
    {"UpMovesOneRow", ListKey::Up, 3, 10, 13, 2},
    {"UpOnTheFirstRowSelectsNothing", ListKey::Up, 0, 10, 13, -1},
    {"UpWithoutSelectionSelectsNothing", ListKey::Up, -1, 10, 13, -1},
    {"PageUpMovesAPage", ListKey::PageUp, 30, 40, 13, 17},
    {"PageUpStopsAtTheFirstRow", ListKey::PageUp, 13, 40, 13, 0},
    {"PageUpOnTheFirstRowSelectsNothing", ListKey::PageUp, 0, 40, 13, -1},
    {"PageDownMovesAPage", ListKey::PageDown, 5, 40, 13, 18},
    {"PageDownEndingOnTheLastRow", ListKey::PageDown, 26, 40, 13, 39},
    {"PageDownStopsAtTheLastRow", ListKey::PageDown, 27, 40, 13, 39},
    {"PageDownOnTheLastRowSelectsNothing", ListKey::PageDown, 39, 40, 13, -1},
    {"PageDownWithoutSelectionGoesAPageLessOne", ListKey::PageDown, -1, 40, 13, 12},
    {"PageDownWithoutSelectionInAShortList", ListKey::PageDown, -1, 5, 13, 4},
    {"PageOfNoRowsStaysOnTheRow", ListKey::PageDown, 4, 10, 0, 4},
};

INSTANTIATE_TEST_SUITE_P(Keys, ListKeyTargetTest, testing::ValuesIn(KeyCases),
                         [](const testing::TestParamInfo<KeyCase> &row) {
                             return std::string(row.param.Name);
                         });

// The frame is taken off before rows are counted: 212 - 4 is 208, exactly 13 rows of 16, while one
// pixel less leaves 12. A height below the frame gives the frame alone.
TEST(ListGeometryTest, HeightHoldsWholeRowsInsideTheFrame)
{
    EXPECT_EQ(pelmaro::SnappedListHeight(212, 4), 13 * pelmaro::ListRowHeight + 4);
    EXPECT_EQ(pelmaro::SnappedListHeight(13 * 16 + 4, 4), 13 * 16 + 4);
    EXPECT_EQ(pelmaro::SnappedListHeight(13 * 16 + 3, 4), 12 * 16 + 4);
    EXPECT_EQ(pelmaro::SnappedListHeight(2, 4), 4);
    EXPECT_EQ(pelmaro::RowsPerPage(212), 13);
    EXPECT_EQ(pelmaro::RowsPerPage(15), 0);
}

} // namespace
