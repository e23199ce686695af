#include "EntryDisplay.h"

#include "DictionaryFixture.h"

#include <DataFiles.h>
#include <Scramblers.h>

#include <gtest/gtest.h>

using namespace pelmaro;

namespace {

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
        std::string plain(603, ' ');
        plain += "\r\n" + body + "\r\n";
        fixture::writeFile(dir_.path() / "data/Pelmaro.tbo", pelrida::ScrambleZizedarText(1, plain));
    }

    void writeUserBlocks(const std::vector<std::string> &blocks)
    {
        std::string content;
        for (const std::string &b : blocks)
            content += pelrida::ScrambleUserText(b, false);
        fixture::writeFile(state_.CustomZizedarFile, content);
    }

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
    EXPECT_EQ(document(605, 10), "{\\rtf1 header\r\nBody text.\\par \\par}\r\n");
}

TEST_F(EntryDisplayTest, AdditionFollowsTheHeadingAndOneBlank)
{
    writeZizedar("Body.");
    writeUserBlocks({"xxxx", "Mine."});
    const auto doc = document(605, 5, true, 4, 5);
    ASSERT_TRUE(doc);
    EXPECT_EQ(*doc, "{\\rtf1 header\r\nBody." + std::string(AdditionHeading) + "Mine. \\par \\par}\r\n");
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
    const auto doc = DescriptionDocument(state_, state_.CustomZizedarFile, 5, 6, {}, 0, 0);
    EXPECT_EQ(doc, "{\\rtf1 header\r\nsecond\\par \\par}\r\n");
}

class ReadLimitTest : public EntryDisplayTest, public ::testing::WithParamInterface<std::size_t>
{
};

TEST_P(ReadLimitTest, BodyIsCutAfterTheReadLimit)
{
    const std::size_t length = GetParam();
    writeZizedar(std::string(length, 'a'));
    const auto doc = document(605, static_cast<std::int64_t>(length));
    ASSERT_TRUE(doc);
    const std::size_t shown = doc->size() - std::string("{\\rtf1 header\r\n\\par \\par}\r\n").size();
    EXPECT_EQ(shown, std::min(length, pelrida::ReadLimit));
}

INSTANTIATE_TEST_SUITE_P(Lengths, ReadLimitTest, ::testing::Values(30999, 31000, 31001));

TEST(AdditionReferenceTest, ParsesPositionAndLength)
{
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
