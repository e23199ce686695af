/*
 * Checks how mode names and filled criteria turn into a kind of list scan. One test looks up names
 * directly; the other runs a table of filled and empty criteria through CriteriaListFill.
 */
#include "ListModes.h"
#include "EnginePrinters.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using pelmaro::CriteriaFill;
using pelmaro::Criterion;
using pelmaro::TextMode;

namespace {

// The name must match exactly: lower case, a trailing blank or an extra letter gives no mode.
// "SPECIFIC" and "MULTI" give none either.
TEST(ListModesTest, ModeNamesGiveTheirScan)
{
    EXPECT_EQ(pelmaro::TextModeOf("START"), TextMode::Start);
    EXPECT_EQ(pelmaro::TextModeOf("CONTAIN"), TextMode::Contain);
    EXPECT_EQ(pelmaro::TextModeOf("END"), TextMode::End);
    // Modes that do not scan by the field's text, and names that are not modes.
    for (const char *other : {"SPECIFIC", "MULTI", "", "start", "START ", "ENDS"})
        EXPECT_EQ(pelmaro::TextModeOf(other), std::nullopt) << other;
}

// Fill without a value means that no list is to be filled. Within it, the criterion is missing for
// "MULTI", since no single field then supplies the text.
struct CriteriaCase
{
    const char *Name;
    bool Start, Contain, End;
    std::optional<CriteriaFill> Fill;
};

// Tests and failures are named by the case.
void PrintTo(const CriteriaCase &c, std::ostream *out)
{
    *out << c.Name;
}

class CriteriaListFillTest : public testing::TestWithParam<CriteriaCase>
{
};

TEST_P(CriteriaListFillTest, FillOfTheFilledCriteria)
{
    const CriteriaCase &c = GetParam();
    EXPECT_EQ(pelmaro::CriteriaListFill(c.Start, c.Contain, c.End), c.Fill);
}

// The eight rows are all combinations of three flags, so a new criterion would double the table.
const CriteriaCase CriteriaCases[] = {
    {"NoneFillsNothing", false, false, false, std::nullopt},
    {"StartAlone", true, false, false, CriteriaFill{"START", Criterion::Start}},
    {"ContainAlone", false, true, false, CriteriaFill{"CONTAIN", Criterion::Contain}},
    {"EndAlone", false, false, true, CriteriaFill{"END", Criterion::End}},
    {"StartAndContain", true, true, false, CriteriaFill{"MULTI", std::nullopt}},
    {"StartAndEnd", true, false, true, CriteriaFill{"MULTI", std::nullopt}},
    {"ContainAndEnd", false, true, true, CriteriaFill{"MULTI", std::nullopt}},
    {"AllThree", true, true, true, CriteriaFill{"MULTI", std::nullopt}},
};

INSTANTIATE_TEST_SUITE_P(Criteria, CriteriaListFillTest, testing::ValuesIn(CriteriaCases),
                         [](const testing::TestParamInfo<CriteriaCase> &row) {
                             return std::string(row.param.Name);
                         });

} // namespace
