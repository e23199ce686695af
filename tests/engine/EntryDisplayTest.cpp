/*
 * Checks how an index entry becomes the rich-text document shown for it, in two halves.
 * LocateDescription turns the entry into file names, offsets and lengths, and DescriptionDocument
 * reads the text found there and wraps it in the header and the closing marks. The document tests
 * first write scrambled files below a temporary directory, then read them back through the paths
 * kept in state_. The location and parsing tests work on values alone and write no files.
 */
#include "EntryDisplay.h"
#include "EnginePrinters.h"

#include "DictionaryFixture.h"

#include <DataFiles.h>
#include <Scramblers.h>

#include <gtest/gtest.h>

#include <ostream>

using namespace pelmaro;

namespace {

// Starts each test with no data files, so one that a test does not write counts as missing.
class EntryDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        state_.ProgramDir = dir_.programDir();
        state_.RtfHeader = "{\\rtf1 header";
        state_.CustomZizedarFile = (dir_.path() / "Data/PelmaroC.tbo").string();
    }

    // A description file whose body at offset 605 is body, scrambled by byte position.
    void writeZizedar(const std::string &body)
    {
        // The 603 blanks and the line break fill bytes 0 to 604, which puts body at 605. The
        // filler is scrambled along with it because the result depends on the byte position.
        std::string plain(603, ' ');
        plain += "\r\n" + body + "\r\n";
        fixture::writeFile(dir_.path() / "data/Pelmaro.tbo", pelrida::ScrambleZizedarText(1, plain));
    }

    // Joins the blocks with nothing between them, each scrambled on its own, so a block's offset
    // is the summed length of those before it.
    void writeUserBlocks(const std::vector<std::string> &blocks)
    {
        std::string content;
        for (const std::string &b : blocks)
            content += pelrida::ScrambleUserText(b, false);
        fixture::writeFile(state_.CustomZizedarFile, content);
    }

    // Offsets count from zero. Without addition the second file name stays empty, which asks for
    // the body alone.
    std::optional<std::string> document(std::int64_t offset, std::int64_t length, bool addition = false,
                                        std::int64_t addOffset = 0, std::int64_t addLength = 0)
    {
        return DescriptionDocument(state_, std::string(pelrida::ZizedarFileName), offset, length,
                                   addition ? state_.CustomZizedarFile : std::string(), addOffset, addLength);
    }

    fixture::TempDir dir_;
    pelrida::PelridaState state_;
};

} // namespace

TEST_F(EntryDisplayTest, DocumentIsHeaderAndBodyLine)
{
    writeZizedar("Body text.");
    // Comparing the optional itself turns an empty result into an ordinary failure, with no
    // dereference.
    EXPECT_EQ(document(605, 10), "{\\rtf1 header\r\nBody text.\\par \\par}\r\n");
}

TEST_F(EntryDisplayTest, AdditionFollowsTheHeadingAndOneBlank)
{
    writeZizedar("Body.");
    writeUserBlocks({"xxxx", "Mine."});
    // "xxxx" fills bytes 0 to 3, so "Mine." is read at offset 4 with length 5.
    const auto doc = document(605, 5, true, 4, 5);
    ASSERT_TRUE(doc);
    EXPECT_EQ(*doc, "{\\rtf1 header\r\nBody." + std::string(AdditionHeading) + "Mine. \\par \\par}\r\n");
    // The expected text above is built from AdditionHeading itself and would follow a change in
    // its length; this check would not.
    EXPECT_EQ(AdditionHeading.size(), 111u);
}

TEST_F(EntryDisplayTest, MissingAdditionFileShowsTheBodyAlone)
{
    writeZizedar("Body.");
    EXPECT_EQ(document(605, 5, true, 0, 5), "{\\rtf1 header\r\nBody.\\par \\par}\r\n");
}

TEST_F(EntryDisplayTest, AdditionPositionOutsideItsFileEndsTheShow)
{
    writeZizedar("Body.");
    writeUserBlocks({"ab"});
    // The file exists but holds two bytes, so offset 50 lies past its end. Unlike a missing
    // addition file, this withholds the whole document, body included.
    EXPECT_FALSE(document(605, 5, true, 50, 5));
}

TEST_F(EntryDisplayTest, MissingDescriptionFileGivesNothing)
{
    EXPECT_FALSE(document(605, 5));
}

TEST_F(EntryDisplayTest, UnsetUserFileGivesNothing)
{
    EXPECT_FALSE(DescriptionDocument(state_, std::string(), 0, 5, {}, 0, 0));
}

TEST_F(EntryDisplayTest, UserEntryBodyIsReadFromItsBlock)
{
    writeUserBlocks({"first", "second"});
    // "first" takes bytes 0 to 4, so "second" starts at 5.
    const auto doc = DescriptionDocument(state_, state_.CustomZizedarFile, 5, 6, {}, 0, 0);
    EXPECT_EQ(doc, "{\\rtf1 header\r\nsecond\\par \\par}\r\n");
}

// EntryDisplayTest already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class ReadLimitTest : public EntryDisplayTest, public ::testing::WithParamInterface<std::size_t>
{
};

TEST_P(ReadLimitTest, BodyIsCutAfterTheReadLimit)
{
    const std::size_t length = GetParam();
    writeZizedar(std::string(length, 'a'));
    const auto doc = document(605, static_cast<std::int64_t>(length));
    ASSERT_TRUE(doc);
    // What remains after taking off the header and closing marks is the number of body characters
    // shown.
    const std::size_t shown = doc->size() - std::string("{\\rtf1 header\r\n\\par \\par}\r\n").size();
    EXPECT_EQ(shown, std::min(length, pelrida::ReadLimit));
}

INSTANTIATE_TEST_SUITE_P(Lengths, ReadLimitTest, ::testing::Values(30999, 31000, 31001));

TEST(AdditionReferenceTest, ParsesPositionAndLength)
{
    // Eight digits of position come first, then five of length: 00000123 and 00045. The rejected
    // texts have a letter among the digits or are one character short.
    const auto r = ParseAdditionReference("0000012300045");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Position, 123);
    EXPECT_EQ(r->Length, 45);
    EXPECT_FALSE(ParseAdditionReference("00000123x0045"));
    EXPECT_FALSE(ParseAdditionReference("000001230004"));
}

TEST(PaneTextTest, RtfSourceIsRecognised)
{
    EXPECT_TRUE(PaneShowsRtfSource("{\\rtf1\\ansi"));
    EXPECT_FALSE(PaneShowsRtfSource("{\\rtf"));
    EXPECT_FALSE(PaneShowsRtfSource("Cost"));
}

namespace {

struct LocationCase
{
    const char *Name;
    char Kind;
    std::int32_t DescrOffset;
    std::uint16_t DescrLength;
    std::int32_t AmendSlot;
    std::optional<DescriptionLocation> Expected;
};

// Tests and failures are named by the case.
void PrintTo(const LocationCase &c, std::ostream *out)
{
    *out << c.Name;
}

const std::string UserFile = "/home/u/Pelmaro/Data/PelmaroC.tbo";

class DescriptionLocationTest : public ::testing::TestWithParam<LocationCase>
{
};

TEST_P(DescriptionLocationTest, KindDecidesTheFiles)
{
    const LocationCase &c = GetParam();
    DictionaryIndex index;
    // Slots count from zero and the positions inside the references from one: slot 1 reads
    // position 47 and length 300, giving offset 46. Slots 2 and 3 are malformed on purpose, and
    // slot 4 is past the end.
    index.AmendmentRefs = {"0000000100012", "0000004700300", "00000047x0300", "000000470030"};
    pelrida::PelridaState state;
    state.CustomZizedarFile = UserFile;
    TEnglishIndexEntry entry;
    entry.Kind = c.Kind;
    entry.DescrOffset = c.DescrOffset;
    entry.DescrLength = c.DescrLength;
    entry.AmendSlot = c.AmendSlot;
    EXPECT_EQ(LocateDescription(index, state, entry), c.Expected);
}

const std::string Zizedar(pelrida::ZizedarFileName);

// UserFile and Zizedar must stay defined above this table, since it copies them during static
// initialization, which runs from top to bottom. The 'L' and 'C' rows also carry a slot, 3 being a
// malformed one, to show that only kind 'A' looks at the references.
const LocationCase LocationCases[] = {
    {"DictionaryEntryIsItsBody", 'L', 605, 40, 0, DescriptionLocation{Zizedar, 605, 40, "", 0, 0}},
    {"UserEntryIsItsBlockFromOne", 'C', 1, 25, 0, DescriptionLocation{UserFile, 0, 25, "", 0, 0}},
    {"UserEntryLaterBlock", 'C', 301, 25, 3, DescriptionLocation{UserFile, 300, 25, "", 0, 0}},
    {"AdditionFollowsTheBody", 'A', 605, 40, 1, DescriptionLocation{Zizedar, 605, 40, UserFile, 46, 300}},
    {"FirstAdditionBlock", 'A', 9000, 7, 0, DescriptionLocation{Zizedar, 9000, 7, UserFile, 0, 12}},
    {"AdditionReferenceNotDigits", 'A', 605, 40, 2, std::nullopt},
    {"AdditionReferenceTooShort", 'A', 605, 40, 3, std::nullopt},
    {"AdditionSlotBeyondTheReferences", 'A', 605, 40, 4, std::nullopt},
    {"AdditionSlotNegative", 'A', 605, 40, -1, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Kinds, DescriptionLocationTest, ::testing::ValuesIn(LocationCases),
                         [](const ::testing::TestParamInfo<LocationCase> &row) {
                             return std::string(row.param.Name);
                         });

} // namespace
