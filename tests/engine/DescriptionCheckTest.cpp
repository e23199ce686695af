// The developer description check on dictionaries made by the data build: every dictionary entry's
// body, restored and completed as the pane shows it, must be taken as rich text.

#include <BuiltDictionaryTest.h>
#include <DataFiles.h>
#include <DescriptionCheck.h>
#include <DictionaryFixture.h>
#include <DictionaryLoader.h>
#include <RichText.h>
#include <Scramblers.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace pelmaro {
namespace {

using fixture::cp;

// Six entries whose bodies are well-formed rich text; entry 3's body is long enough to be replaced
// in the description file by a body nested deeper than the reader takes.
std::vector<fixture::Entry> entries()
{
    return {
        {"account", cp("λογαριασμός"), "{\\b account} a record of transactions"},
        {"balance", cp("ισοζύγιο"), "{\\i balance} \\par " + cp("ισοζύγιο πληρωμών")},
        {"capital", cp("κεφάλαιο"), "{\\b capital} " + std::string(1200, 'x')},
        {"debt", "", "{{\\b debt}} owed {\\ul money}"},
        {"equity", cp("ίδια κεφάλαια"), "plain words only"},
        {"firm", cp("επιχείρηση; εταιρεία"), "{\\b firm}\\par\\par " + cp("η επιχείρηση")},
    };
}

class DescriptionCheckTest : public fixture::BuiltDictionaryTest<entries>
{
protected:
    // Loads the dictionary with a user entry after entry 1 and an addition to entry 5, so that the
    // positions from entry 2 on are one more than the entry numbers of the build.
    void SetUp() override
    {
        BuiltDictionaryTest::SetUp();
        fixture::writeUserFile(
            state_.CustomEnglishIndexFile,
            {fixture::userEnglishLine(1, 31001, "asset", 1, 5), fixture::userEnglishLine(5, 5, "", 1, 5)});
        load();
        ASSERT_EQ(index_.EnglishIndex[2].Kind, 'C');
        ASSERT_EQ(index_.EnglishIndex[6].Kind, 'A');
        ASSERT_EQ(index_.EnglishIndex[8].Id, 0);
    }

    // Runs the check with the real rich-text engine, counting the documents it reads.
    int check()
    {
        return CheckAllDescriptions(
            index_, state_,
            [this](std::string_view rtf) {
                ++documents_;
                return pelrida::rtf::PlainTextOfRtf(rtf);
            },
            [this](const std::string &message) { messages_.push_back(message); });
    }

    int documents_ = 0;
    std::vector<std::string> messages_;
};

// Writes body into the description file in place of the entry's body, scrambled as the build stores
// it.
void replaceBody(const pelrida::PelridaState &state, const TEnglishIndexEntry &entry, const std::string &body)
{
    ASSERT_EQ(body.size(), entry.DescrLength);
    const std::string file = dataFilePath(state, pelrida::ZizedarFileName);
    {
        std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(entry.DescrOffset);
        out << pelrida::ScrambleZizedarText(entry.DescrOffset + 1, body);
        ASSERT_TRUE(out.good());
    }
    ASSERT_EQ(pelrida::ReadZizedarBody(file, entry.DescrOffset, entry.DescrLength), body);
}

TEST_F(DescriptionCheckTest, BodiesThatReadAsRichTextReportNothing)
{
    EXPECT_EQ(check(), 0);
    EXPECT_TRUE(messages_.empty());
    // Every dictionary entry, the one with an addition included, is read; the user entry is not.
    EXPECT_EQ(documents_, 6);
}

TEST_F(DescriptionCheckTest, ABrokenOrUnreadableBodyIsReportedByPositionAndTheCheckGoesOn)
{
    // The data files are copied, so that the shared dictionary stays whole.
    std::filesystem::copy(dictionary_->path() / "data", user_.path() / "data");
    state_.ProgramDir = user_.programDir();
    const TEnglishIndexEntry capital = index_.EnglishIndex[4];
    ASSERT_EQ(capital.Headword, "capital");
    replaceBody(state_, capital, std::string(capital.DescrLength, '{'));

    // The body of "equity" (position 6) lies past the end of the description file.
    index_.EnglishIndex[6].DescrOffset = 50'000'000;

    EXPECT_EQ(check(), 2);
    EXPECT_EQ(messages_, (std::vector<std::string>{"Problem with k=4", "Problem with k=6"}));
    // The entries after each problem are still read: all but the unreadable one.
    EXPECT_EQ(documents_, 5);
}

TEST_F(DescriptionCheckTest, WithoutAMessageFunctionTheProblemsAreOnlyCounted)
{
    index_.EnglishIndex[3].DescrOffset = 50'000'000;
    EXPECT_EQ(
        CheckAllDescriptions(
            index_, state_, [](std::string_view rtf) { return pelrida::rtf::PlainTextOfRtf(rtf); }, nullptr),
        1);
}

} // namespace
} // namespace pelmaro
