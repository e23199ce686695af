/*
 * Checks the mapping from layout codes to Windows layout names and languages, the in-process
 * layout list, and the scan that picks a Greek and a Latin layout from such a list. The list is
 * built from a comma-separated string and hands out handles, which the tests compare by position.
 * The scan activates one layout after another, reads the active name and finally returns to the
 * layout it started from. The list records successful activations, and that record lets the tests
 * check the scan's order as well as its result.
 */
#include "KeyboardLayouts.h"
#include "KeyboardLayoutScan.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>

using namespace pelrida::platform;

namespace {

struct LayoutNameCase
{
    const char *code;
    const char *windowsName;
    const char *language;
};

void PrintTo(const LayoutNameCase &row, std::ostream *out)
{
    *out << row.code;
}

class LayoutNameTest : public ::testing::TestWithParam<LayoutNameCase>
{
};

TEST_P(LayoutNameTest, MapsTheCodeToTheWindowsNameAndLanguage)
{
    const std::string name = windowsLayoutName(GetParam().code);
    EXPECT_EQ(name, GetParam().windowsName);
    // The name is the locale number in eight hexadecimal digits, so it is parsed in base 16:
    // "0000040C" gives 0x040C, which is French.
    EXPECT_EQ(localeEnglishLanguage(static_cast<std::uint32_t>(std::stoul(name, nullptr, 16))),
              GetParam().language);
}

// The variant in gr(polytonic) does not change the result. An unknown or empty code gives the name
// of locale 0, which has no language.
INSTANTIATE_TEST_SUITE_P(
    Codes, LayoutNameTest,
    ::testing::Values(LayoutNameCase{"us", "00000409", "English"},
                      LayoutNameCase{"gb", "00000809", "English"}, LayoutNameCase{"gr", "00000408", "Greek"},
                      LayoutNameCase{"gr(polytonic)", "00000408", "Greek"},
                      LayoutNameCase{"fr", "0000040C", "French"}, LayoutNameCase{"de", "00000407", "German"},
                      LayoutNameCase{"xx", "00000000", ""}, LayoutNameCase{"", "00000000", ""}));

TEST(LocaleLanguageTest, LocalesWithASortOrderOrUnknownLanguageHaveNoName)
{
    // The low sixteen bits are the Greek 0x0408, but the sort order above them is not zero, so no
    // name is given.
    EXPECT_EQ(localeEnglishLanguage(0x00010408), "");
    EXPECT_EQ(localeEnglishLanguage(0x0000047F), "");
    // The low ten bits hold the primary language: 0x1009 leaves 0x009, English, whatever the
    // country part above them says.
    EXPECT_EQ(localeEnglishLanguage(0x00001009), "English");
}

TEST(InProcessKeyboardLayoutsTest, ListsTheCodesWithTheFirstActive)
{
    // Blanks around a code are trimmed and the empty entry between the two commas is dropped,
    // which leaves three layouts.
    InProcessKeyboardLayouts layouts(" us , gr,,fr ");

    const std::vector<KeyboardLayoutHandle> list = layouts.layoutList(20);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(layouts.layoutCode(list[0]), "us");
    EXPECT_EQ(layouts.layoutCode(list[1]), "gr");
    EXPECT_EQ(layouts.layoutCode(list[2]), "fr");
    EXPECT_EQ(layouts.activeLayout(), list[0]);
    EXPECT_EQ(layouts.activeLayoutName(), "00000409");
    EXPECT_EQ(layouts.layoutList(2).size(), 2u);
    // The first layout is active from the start, but that does not count as an activation.
    EXPECT_TRUE(layouts.activations().empty());
}

TEST(InProcessKeyboardLayoutsTest, ActivationIsRecordedAndUnknownHandlesChangeNothing)
{
    InProcessKeyboardLayouts layouts("us,gr");
    const std::vector<KeyboardLayoutHandle> list = layouts.layoutList(20);

    EXPECT_TRUE(layouts.activate(list[1]));
    EXPECT_EQ(layouts.activeLayoutName(), "00000408");
    EXPECT_FALSE(layouts.activate(0));
    // Neither 0, which stands for no layout, nor a handle outside the list is accepted. A refused
    // handle leaves the active layout as it was and is not recorded.
    EXPECT_FALSE(layouts.activate(list[1] + 5));
    EXPECT_EQ(layouts.activeLayout(), list[1]);
    EXPECT_EQ(layouts.activations(), std::vector<KeyboardLayoutHandle>{list[1]});
}

TEST(InProcessKeyboardLayoutsTest, EmptyListHasNoActiveLayout)
{
    InProcessKeyboardLayouts layouts("");
    EXPECT_TRUE(layouts.layoutList(20).empty());
    EXPECT_EQ(layouts.activeLayout(), 0u);
    EXPECT_EQ(layouts.activeLayoutName(), "");
}

TEST(InProcessKeyboardLayoutsTest, CodesComeFromTheEnvironmentElseUsAndGreek)
{
    ::unsetenv(KeyboardLayoutsVariable);
    EXPECT_EQ(inProcessLayoutCodes(), "us,gr");
    ::setenv(KeyboardLayoutsVariable, "", 1);
    // An empty variable counts as unset, so it does not produce an empty list.
    EXPECT_EQ(inProcessLayoutCodes(), "us,gr");
    ::setenv(KeyboardLayoutsVariable, "fr,gr", 1);
    EXPECT_EQ(inProcessLayoutCodes(), "fr,gr");

    // Without an X display the system's layouts are the in-process ones.
    const std::unique_ptr<KeyboardLayouts> layouts = createKeyboardLayouts();
    ASSERT_NE(dynamic_cast<InProcessKeyboardLayouts *>(layouts.get()), nullptr);
    EXPECT_EQ(layouts->activeLayoutName(), "0000040C");
    ::unsetenv(KeyboardLayoutsVariable);
}

TEST(FindKeyboardLayoutsTest, FirstGreekAndFirstEnglishAreTakenAfterEachWasActive)
{
    InProcessKeyboardLayouts layouts("fr,gr,us,gb,gr");
    const std::vector<KeyboardLayoutHandle> list = layouts.layoutList(20);
    ASSERT_TRUE(layouts.activate(list[3])); // the user's layout

    const SearchLayouts found = FindKeyboardLayouts(layouts);

    EXPECT_EQ(found.GreekLayout, list[1]);
    EXPECT_EQ(found.LatinLayout, list[2]);
    // Each in turn, then the user's again: on a display server the layout is the whole display's.
    const std::vector<KeyboardLayoutHandle> expected{list[3], list[0], list[1], list[2],
                                                     list[3], list[4], list[3]};
    // The first entry is the test's own activation. The next five are the scan going through the
    // whole list, even after both languages were found, and the last puts the user's layout back.
    EXPECT_EQ(layouts.activations(), expected);
    EXPECT_EQ(layouts.activeLayout(), list[3]);
    // The dictionary then activates the English layout.
    EXPECT_TRUE(layouts.activate(found.LatinLayout));
    EXPECT_EQ(layouts.activeLayoutName(), "00000409");
}

struct ScanCase
{
    const char *name;
    const char *codes;
    std::size_t greek; // position in the list counted from 1; 0 for none
    std::size_t latin;
};

void PrintTo(const ScanCase &row, std::ostream *out)
{
    *out << row.name;
}

class FindKeyboardLayoutsCaseTest : public ::testing::TestWithParam<ScanCase>
{
};

TEST_P(FindKeyboardLayoutsCaseTest, TakesTheFirstOfEachLanguage)
{
    InProcessKeyboardLayouts layouts(GetParam().codes);
    const std::vector<KeyboardLayoutHandle> list = layouts.layoutList(20);
    // Turns a position counted from 1 into its handle. Position 0 becomes handle 0, the value the
    // scan leaves when it finds no layout of that kind.
    const auto at = [&](std::size_t position) {
        return position == 0 ? KeyboardLayoutHandle{0} : list[position - 1];
    };

    const SearchLayouts found = FindKeyboardLayouts(layouts);

    EXPECT_EQ(found.GreekLayout, at(GetParam().greek));
    EXPECT_EQ(found.LatinLayout, at(GetParam().latin));
}

// An unknown code has no language and is taken as Latin, so "xx" wins over the later "us". French
// and German have a known language that is neither Greek nor English and are passed over.
INSTANTIATE_TEST_SUITE_P(Lists, FindKeyboardLayoutsCaseTest,
                         ::testing::Values(ScanCase{"None", "", 0, 0}, ScanCase{"UsGreek", "us,gr", 2, 1},
                                           ScanCase{"GreekOnly", "gr", 1, 0},
                                           ScanCase{"NoEnglish", "fr,de,gr", 3, 0},
                                           ScanCase{"UnknownCountsAsLatin", "xx,us,gr", 3, 1},
                                           ScanCase{"UkBeforeUs", "gb,gr,us", 2, 1}),
                         [](const auto &row) { return std::string(row.param.name); });

TEST(FindKeyboardLayoutsTest, OnlyTheFirstTwentyLayoutsAreScanned)
{
    // Twenty French layouts fill the scan's limit, so the Greek one at position 21 and the English
    // one at 22 are not reached.
    std::string codes;
    for (int i = 0; i < 20; ++i)
        codes += "fr,";
    InProcessKeyboardLayouts layouts(codes + "gr,us");

    const SearchLayouts found = FindKeyboardLayouts(layouts);

    EXPECT_EQ(found.GreekLayout, 0u);
    EXPECT_EQ(found.LatinLayout, 0u);
    EXPECT_EQ(layouts.activations().size(), 21u); // the twenty, then the first again
    EXPECT_EQ(layouts.activeLayout(), layouts.layoutList(1)[0]);
}

// Layouts whose name cannot be read end the scan with what was found before.
class UnreadableNameLayouts : public InProcessKeyboardLayouts
{
public:
    using InProcessKeyboardLayouts::InProcessKeyboardLayouts;
    std::string activeLayoutName() override
    {
        // G is not a hexadecimal digit, so this name cannot be read as a number. Other layouts
        // keep the name from the base class.
        return layoutCode(activeLayout()) == "bad" ? "0000040G"
                                                   : InProcessKeyboardLayouts::activeLayoutName();
    }
};

TEST(FindKeyboardLayoutsTest, AnUnreadableNameEndsTheScanKeepingWhatWasFound)
{
    UnreadableNameLayouts layouts("gr,bad,us");
    const std::vector<KeyboardLayoutHandle> list = layouts.layoutList(20);

    const SearchLayouts found = FindKeyboardLayouts(layouts);

    EXPECT_EQ(found.GreekLayout, list[0]);
    // The English layout stands after the unreadable one, so the scan ends before reaching it.
    EXPECT_EQ(found.LatinLayout, 0u);
    EXPECT_EQ(layouts.activations().size(), 3u); // up to the unreadable one, then the first again
    EXPECT_EQ(layouts.activeLayout(), list[0]);
}

} // namespace
