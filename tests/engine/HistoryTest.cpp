#include "History.h"

#include <gtest/gtest.h>

using pelmaro::History;
using pelmaro::HistoryItem;

namespace {

std::vector<int> numbers(const History &h)
{
    std::vector<int> out;
    for (const HistoryItem &i : h.Items())
        out.push_back(i.EntryNo);
    return out;
}

History pushed(const std::vector<int> &entries)
{
    History h;
    for (int n : entries)
        h.Push({"row " + std::to_string(n), n});
    return h;
}

} // namespace

TEST(HistoryTest, PushPutsNewestFirst)
{
    EXPECT_EQ(numbers(pushed({1, 2, 3})), (std::vector<int>{3, 2, 1}));
}

TEST(HistoryTest, PushRemovesTheOlderItemOfTheSameEntry)
{
    const History h = pushed({1, 2, 1});
    EXPECT_EQ(numbers(h), (std::vector<int>{1, 2}));
    EXPECT_EQ(h.At(0).Caption, "row 1");
}

TEST(HistoryTest, PushKeepsFifteenItemsDroppingTheOldest)
{
    std::vector<int> entries;
    for (int n = 1; n <= 16; ++n)
        entries.push_back(n);
    const History h = pushed(entries);
    ASSERT_EQ(h.Count(), History::BackLimit);
    EXPECT_EQ(h.At(0).EntryNo, 16);
    EXPECT_EQ(h.At(14).EntryNo, 2);
}

TEST(HistoryTest, RepeatedEntryAtTheLimitDropsNothingElse)
{
    std::vector<int> entries;
    for (int n = 1; n <= 15; ++n)
        entries.push_back(n);
    entries.push_back(1);
    const History h = pushed(entries);
    ASSERT_EQ(h.Count(), 15u);
    EXPECT_EQ(h.At(0).EntryNo, 1);
    EXPECT_EQ(h.At(14).EntryNo, 2);
}

TEST(HistoryTest, PrependKeepsDuplicatesAndHasNoLimit)
{
    History h;
    for (int i = 0; i < 20; ++i)
        h.Prepend({"x", 7});
    EXPECT_EQ(h.Count(), 20u);
}

TEST(HistoryTest, RemoveAtAndClear)
{
    History h = pushed({1, 2, 3});
    h.RemoveAt(1);
    EXPECT_EQ(numbers(h), (std::vector<int>{3, 1}));
    h.RemoveAt(5);
    EXPECT_EQ(h.Count(), 2u);
    h.Clear();
    EXPECT_TRUE(h.Empty());
}
