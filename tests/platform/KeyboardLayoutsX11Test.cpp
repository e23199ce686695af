#include "KeyboardLayoutScan.h"
#include "KeyboardLayouts.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace pelrida::platform;

namespace {

// Runs on an X server of its own whose keyboard has the groups "us" and "gr" (see CMakeLists.txt).
class X11KeyboardLayoutsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "no X display";
        layouts_ = createKeyboardLayouts();
        if (dynamic_cast<InProcessKeyboardLayouts *>(layouts_.get()) != nullptr)
            GTEST_SKIP() << "the X display cannot be opened";
    }

    std::unique_ptr<KeyboardLayouts> layouts_;
};

TEST_F(X11KeyboardLayoutsTest, ListsTheKeyboardGroups)
{
    const std::vector<KeyboardLayoutHandle> list = layouts_->layoutList(20);
    ASSERT_EQ(list.size(), 2u);
    ASSERT_TRUE(layouts_->activate(list[0]));
    EXPECT_EQ(layouts_->activeLayoutName(), "00000409");
    ASSERT_TRUE(layouts_->activate(list[1]));
    EXPECT_EQ(layouts_->activeLayoutName(), "00000408");
    EXPECT_FALSE(layouts_->activate(0));
    EXPECT_EQ(layouts_->activeLayoutName(), "00000408");
}

TEST_F(X11KeyboardLayoutsTest, ScanFindsGreekAndEnglishGroups)
{
    const std::vector<KeyboardLayoutHandle> list = layouts_->layoutList(20);
    ASSERT_EQ(list.size(), 2u);

    for (const KeyboardLayoutHandle before : list) {
        ASSERT_TRUE(layouts_->activate(before));
        ASSERT_EQ(layouts_->activeLayout(), before);

        const SearchLayouts found = FindKeyboardLayouts(*layouts_);

        EXPECT_EQ(found.GreekLayout, list[1]);
        EXPECT_EQ(found.LatinLayout, list[0]);
        // The group is the whole display's: the scan gives back the one it found.
        EXPECT_EQ(layouts_->activeLayout(), before);
    }
}

} // namespace
