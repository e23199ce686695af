/*
 * Checks the browsing history and the four steps that move through it. The first tests work on a
 * single History; the later ones hand a back and a forward list to a step together with a callback
 * that shows an item. Browser plays the window behind that callback and itself pushes onto the
 * back list, so a step finds the list changed when the callback returns. Lists are written newest
 * first throughout.
 */
#include "History.h"
#include "EnginePrinters.h"

#include <gtest/gtest.h>

#include <ostream>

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

// Pushes in the order given, so the resulting list reads backwards: {1, 2, 3} gives 3, 2, 1.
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

// Pushing an entry again moves it to the front instead of listing it twice.
TEST(HistoryTest, PushRemovesTheOlderItemOfTheSameEntry)
{
    const History h = pushed({1, 2, 1});
    EXPECT_EQ(numbers(h), (std::vector<int>{1, 2}));
    EXPECT_EQ(h.At(0).Caption, "row 1");
}

// The sixteenth push drops entry 1, which leaves 2 in the last place, index 14.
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

// The old item of entry 1 makes room for its new one, so the count stays at 15 and entry 2 is not
// pushed out.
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
    // An index beyond the end is ignored; the two items stay.
    h.RemoveAt(5);
    EXPECT_EQ(h.Count(), 2u);
    h.Clear();
    EXPECT_TRUE(h.Empty());
}

namespace {

// The window as the steps see it: showing an item pushes the entry shown before onto the back
// list, unless the showing fails before it gets that far.
struct Browser
{
    History Back, Forward;
    HistoryItem Current;
    bool ShowingPushes = true;
    std::vector<int> Shown;

    // The call is recorded before the failure check, so Shown tells what a step asked for even
    // when the showing failed. In that case neither Back nor Current changes.
    void Show(const HistoryItem &item)
    {
        Shown.push_back(item.EntryNo);
        if (!ShowingPushes)
            return;
        // An empty caption means nothing has been shown yet, and there is no entry to push.
        if (!Current.Caption.empty())
            Back.Push(Current);
        Current = item;
    }
};

HistoryItem item(int n)
{
    return {"row " + std::to_string(n), n};
}

// Prepending from the last item to the first gives the order as written. Push would remove
// duplicates and apply the limit, which could alter the list a case asks for.
History listOf(const std::vector<int> &newestFirst)
{
    History h;
    for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it)
        h.Prepend(item(*it));
    return h;
}

enum class Step
{
    Back,
    Forward,
    BackMenu,
    ForwardMenu
};

// Back and Forward are the lists before the step. A Current of 0 leaves the browser with nothing
// shown, and Index matters to the two menu steps alone.
struct StepCase
{
    const char *Name;
    Step Kind;
    std::vector<int> Back, Forward;
    int Current;
    std::size_t Index; // menu item chosen
    bool ShowingPushes;
    bool Done;
    std::vector<int> Shown, BackAfter, ForwardAfter;
};

// Tests and failures are named by the case.
void PrintTo(const StepCase &c, std::ostream *out)
{
    *out << c.Name;
}

class HistoryStepTest : public testing::TestWithParam<StepCase>
{
};

TEST_P(HistoryStepTest, ListsAfterTheStep)
{
    const StepCase &c = GetParam();
    Browser b;
    b.Back = listOf(c.Back);
    b.Forward = listOf(c.Forward);
    if (c.Current != 0)
        b.Current = item(c.Current);
    b.ShowingPushes = c.ShowingPushes;
    // Captures the browser by reference, so the pushes reach the same Back list the step is
    // working on.
    const auto show = [&b](const HistoryItem &i) { b.Show(i); };

    bool done = false;
    switch (c.Kind) {
    case Step::Back:
        // With back {2, 1} and 3 shown, showing 2 makes the list {3, 2, 1}; afterwards 3 has gone
        // to the forward list and 2 is gone, leaving {1}. If the showing fails nothing was pushed,
        // and 2 itself goes forward.
        done = pelmaro::StepBack(b.Back, b.Forward, show);
        break;
    case Step::Forward:
        // Gets no back list: that one changes through the callback's push.
        done = pelmaro::StepForward(b.Forward, show);
        break;
    case Step::BackMenu:
        // Also told which entry is shown. Normally the chosen item leaves the list, but with back
        // {4, 3}, 3 shown and 3 chosen, the push has already replaced the old 3 by a new one in
        // front, and {3, 4} must remain.
        done = pelmaro::JumpBack(b.Back, b.Forward, c.Index, c.Current, show);
        break;
    case Step::ForwardMenu:
        done = pelmaro::JumpForward(b.Forward, c.Index, show);
        break;
    }
    EXPECT_EQ(done, c.Done);
    EXPECT_EQ(b.Shown, c.Shown);
    EXPECT_EQ(numbers(b.Back), c.BackAfter);
    EXPECT_EQ(numbers(b.Forward), c.ForwardAfter);
}

// The last three lists of a row are the entries shown, the back list and the forward list after
// the step. The two flags before them say whether showing pushes and whether the step reports
// having done something.
const StepCase StepCases[] = {
    // Back: the entry left goes to the forward list, the shown one leaves the back list.
    {"BackShowsNewestAndMovesTheLeftEntryForward", Step::Back, {2, 1}, {}, 3, 0, true, true, {2}, {1}, {3}},
    {"BackKeepsTheForwardListBehind", Step::Back, {2}, {5, 6}, 3, 0, true, true, {2}, {}, {3, 5, 6}},
    {"BackToTheEntryShownReplacesIt", Step::Back, {3, 1}, {}, 3, 0, true, true, {3}, {1}, {3}},
    {"BackWhoseShowingFailsMovesTheTargetForward", Step::Back, {2, 1}, {}, 3, 0, false, true, {2}, {1}, {2}},
    {"BackOnAnEmptyListDoesNothing", Step::Back, {}, {5}, 3, 0, true, false, {}, {}, {5}},
    // Forward: the shown item leaves the forward list; the showing pushed the entry left.
    {"ForwardShowsNewest", Step::Forward, {2}, {4, 5}, 3, 0, true, true, {4}, {3, 2}, {5}},
    {"ForwardOnAnEmptyListDoesNothing", Step::Forward, {2}, {}, 3, 0, true, false, {}, {2}, {}},
    // Menu of the back list: the chosen item leaves it, the forward list empties.
    {"BackMenuTakesTheChosenItemOut", Step::BackMenu, {2, 1}, {7}, 3, 1, true, true, {1}, {3, 2}, {}},
    {"BackMenuChoosingTheFirstItem", Step::BackMenu, {2, 1}, {}, 3, 0, true, true, {2}, {3, 1}, {}},
    {"BackMenuChoosingTheEntryShownKeepsItsNewItem",
     Step::BackMenu,
     {4, 3},
     {},
     3,
     1,
     true,
     true,
     {3},
     {3, 4},
     {}},
    {"BackMenuWhoseShowingFailsStillTakesTheItemOut",
     Step::BackMenu,
     {2, 1},
     {7},
     3,
     1,
     false,
     true,
     {1},
     {2},
     {}},
    {"BackMenuBeyondTheListDoesNothing", Step::BackMenu, {2, 1}, {7}, 3, 2, true, false, {}, {2, 1}, {7}},
    // Menu of the forward list: the forward list empties.
    {"ForwardMenuEmptiesTheForwardList",
     Step::ForwardMenu,
     {2},
     {4, 5, 6},
     3,
     1,
     true,
     true,
     {5},
     {3, 2},
     {}},
    {"ForwardMenuBeyondTheListDoesNothing", Step::ForwardMenu, {2}, {4}, 3, 1, true, false, {}, {2}, {4}},
};

INSTANTIATE_TEST_SUITE_P(Steps, HistoryStepTest, testing::ValuesIn(StepCases),
                         [](const testing::TestParamInfo<StepCase> &row) {
                             // GoogleTest accepts letters, digits and underscores here and wants
                             // each name once in the suite.
                             return std::string(row.param.Name);
                         });

} // namespace
