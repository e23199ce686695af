// The shipped dictionary as a user meets it: the data files that the build makes from the shipped
// authoring text, loaded by the loader and read as the program reads them.

#include <CodePages.h>
#include <ComparisonKeys.h>
#include <DataFiles.h>
#include <DescriptionCheck.h>
#include <DictionaryFixture.h>
#include <DictionaryLoader.h>
#include <LetterRanges.h>
#include <RichText.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <variant>

namespace pelmaro {
namespace {

namespace fs = std::filesystem;
using fixture::cp;

// The loaded dictionary is held in static members because loading the full data is done once for
// the suite, not once per test. The tests only read it. A test that changed state_ or index_ would
// change what the later tests see.
class ShippedDictionaryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // ProgramDir has to be set before either load call, since both find the data files through
        // the state. The path ends in "/".
        state_ = new pelrida::PelridaState;
        state_->ProgramDir = std::string(PELMARO_MEDIUM_DIR) + "/";
        index_ = new DictionaryIndex;
        LoadZizedar(*index_, *state_);
        LoadRtfHeader(*state_);
    }
    static void TearDownTestSuite()
    {
        delete index_;
        delete state_;
    }

    // Records start at position 1, and the first record with Id 0 ends the used part. The loop has
    // no bounds check and relies on that end record.
    static int usedEnglish()
    {
        int n = 0;
        while (index_->EnglishIndex[static_cast<std::size_t>(n + 1)].Id != 0)
            ++n;
        return n;
    }

    // The description of entry i as the program shows it, loaded as rich text.
    static pelrida::rtf::Document description(int i)
    {
        // The offset and length come from the index record, so a wrong index shows up here as a
        // missing or unreadable body. The checks are EXPECT, because ASSERT cannot be used in a
        // function that returns a value. A missing body is reported and then read as empty text.
        const TEnglishIndexEntry &entry = index_->EnglishIndex[static_cast<std::size_t>(i)];
        const auto body = pelrida::ReadZizedarBody(dataFilePath(*state_, pelrida::ZizedarFileName),
                                                   entry.DescrOffset, entry.DescrLength);
        pelrida::rtf::Document doc;
        EXPECT_TRUE(body.has_value()) << entry.Headword;
        // RtfHeader already begins with the opening brace, so the "}" at the end of this text
        // closes the whole document.
        EXPECT_TRUE(
            pelrida::rtf::ReadRtf(state_->RtfHeader + "\r\n" + body.value_or("") + " \\par \\par}", doc))
            << entry.Headword;
        return doc;
    }

    // Run text is Unicode while headwords are Windows-1253 bytes, so it is converted before any
    // comparison. A character with no code there becomes '?', which keeps one byte per character.
    static std::string toCp1253(const std::u32string &text)
    {
        std::string out;
        for (const char32_t c : text) {
            const int b = pelrida::rtf::EncodeChar(1253, c);
            out += static_cast<char>(b < 0 ? '?' : b);
        }
        return out;
    }

    static pelrida::PelridaState *state_;
    static DictionaryIndex *index_;
};

pelrida::PelridaState *ShippedDictionaryTest::state_ = nullptr;
DictionaryIndex *ShippedDictionaryTest::index_ = nullptr;

TEST_F(ShippedDictionaryTest, EveryEntryLoadsWithAReadableDescriptionAndEveryGreekHeadwordIsLinked)
{
    // The index 'z' - 'a' is 25, the last Latin letter. Its Last must equal the number of loaded
    // entries, so a load that stopped early fails here, before the other checks.
    ASSERT_EQ(usedEnglish(), pelrida::EnglishLetterRanges['z' - 'a'].Last);
    // The extra 1 is the opening brace that the loader puts before the header bytes.
    ASSERT_EQ(state_->RtfHeader.size(), 1 + pelrida::RtfHeaderLength);
    pelrida::rtf::Document header;
    ASSERT_TRUE(pelrida::rtf::ReadRtf(state_->RtfHeader + "}", header));
    EXPECT_FALSE(header.fonts.empty());

    const auto plainText = [](std::string_view rtf) { return pelrida::rtf::PlainTextOfRtf(rtf); };
    EXPECT_EQ(CheckAllDescriptions(*index_, *state_, plainText, nullptr), 0);

    int greek = 0;
    for (std::size_t g = 1; index_->GreekIndex[g].Id != 0; ++g, ++greek) {
        const TGreekIndexEntry &entry = index_->GreekIndex[g];
        // EnglishPos 0 means unlinked. This is an ASSERT because the next line would otherwise
        // compare against the unused record 0.
        ASSERT_NE(entry.EnglishPos, 0) << entry.Headword;
        EXPECT_EQ(index_->EnglishIndex[entry.EnglishPos].Id, entry.Id) << entry.Headword;
    }
    // A Greek list cut short would pass the loop above, so the count is checked as well.
    EXPECT_GT(greek, usedEnglish());
}

// A see-also reference (bold text after "Βλ." in a paragraph) names a headword that the user can
// look up: a Greek headword, compared by its key, or an English one.
TEST_F(ShippedDictionaryTest, SeeAlsoReferencesNameExistingHeadwords)
{
    // Greek and English keys share one set, since a reference does not say which language it is
    // in.
    std::set<std::string> headwordKeys;
    for (std::size_t g = 1; index_->GreekIndex[g].Id != 0; ++g)
        headwordKeys.insert(pelrida::GreekSearchKey(index_->GreekIndex[g].Headword, 1));
    for (std::size_t e = 1; index_->EnglishIndex[e].Id != 0; ++e)
        headwordKeys.insert(pelrida::FoldGreekLetters(index_->EnglishIndex[e].Headword));

    const std::string seeAlso = cp("Βλ.");
    int references = 0;
    for (int i = 1; i <= usedEnglish(); ++i) {
        const std::string &headword = index_->EnglishIndex[static_cast<std::size_t>(i)].Headword;
        for (const auto &block : description(i).blocks) {
            const auto *paragraph = std::get_if<pelrida::rtf::Paragraph>(&block);
            if (!paragraph)
                continue;
            // The flag starts again in each paragraph and then stays set to the paragraph's end,
            // so several bold names after one "Βλ." all count.
            bool inSeeAlso = false;
            std::string bold;
            // Closes the bold text gathered so far. Blanks go first, then trailing punctuation: "
            // capital, " becomes "capital," and then "capital". The buffer is cleared before the
            // early return, so bold text from before "Βλ." cannot leak into the first reference.
            const auto takeReference = [&] {
                std::string name(pelrida::trimBlanks(bold));
                while (!name.empty() && std::string_view(",.;:").find(name.back()) != std::string_view::npos)
                    name.pop_back();
                bold.clear();
                if (!inSeeAlso || pelrida::trimBlanks(name).empty())
                    return;
                ++references;
                const bool known = headwordKeys.count(pelrida::GreekSearchKey(name, 1)) != 0 ||
                                   headwordKeys.count(pelrida::FoldGreekLetters(name)) != 0;
                EXPECT_TRUE(known) << "in " << headword << ": " << name;
            };
            // Adjacent bold runs are joined, because one name may be split over several runs. A
            // run that is not bold ends the name, and it is judged before that run is searched for
            // "Βλ.", so bold text in front of the marker is not taken as a reference.
            for (const auto &run : paragraph->runs) {
                if (run.format.bold) {
                    bold += toCp1253(run.text);
                    continue;
                }
                takeReference();
                if (toCp1253(run.text).find(seeAlso) != std::string::npos)
                    inSeeAlso = true;
            }
            // A paragraph may end in bold, with no further run to close the last name.
            takeReference();
        }
    }
    // Without this the test would pass when no reference was recognised at all.
    EXPECT_GT(references, 0);
}

// Every figure marker "[Σχήμα<digit>]" names a figure file in content/ by the naming rule (the
// English headword without its first "/", first "'" and first ten spaces), and every figure file
// has a marker.
TEST_F(ShippedDictionaryTest, FigureMarkersAndFigureFilesMatch)
{
    const std::string marker = cp("[Σχήμα");
    const fs::path content = fs::path(PELMARO_CONTENT_DIR);
    std::set<std::string> named;
    for (int i = 1; i <= usedEnglish(); ++i) {
        const std::string plain = pelrida::rtf::PlainText(description(i));
        for (auto at = plain.find(marker); at != std::string::npos; at = plain.find(marker, at + 1)) {
            const auto close = plain.find(']', at);
            ASSERT_NE(close, std::string::npos);
            // For "[Σχήμα2]" this is '2'. With no digit it is the last letter of the marker word,
            // which the range test below rejects, so the file name gets no number.
            const char digit = plain[close - 1];
            std::string name = index_->EnglishIndex[static_cast<std::size_t>(i)].Headword;
            // Removes one occurrence per call, which is why spaces need the loop. A headword
            // "cost/benefit ratio" with digit 1 gives "Fig_costbenefitratio1.bmp".
            const auto dropFirst = [&name](char c) {
                if (const auto p = name.find(c); p != std::string::npos)
                    name.erase(p, 1);
            };
            dropFirst('/');
            dropFirst('\'');
            for (int k = 0; k < 10; ++k)
                dropFirst(' ');
            const std::string file =
                "Fig_" + name + (digit >= '1' && digit <= '9' ? std::string(1, digit) : "") + ".bmp";
            named.insert(file);
            EXPECT_TRUE(fs::exists(content / file)) << file;
        }
    }
    // The reverse direction: files whose names start with "Fig_" must have been named by some
    // marker. Other content files are ignored.
    for (const auto &f : fs::directory_iterator(content)) {
        const std::string file = f.path().filename().string();
        if (file.rfind("Fig_", 0) == 0) {
            EXPECT_EQ(named.count(file), 1u) << file << " has no marker in its entry";
        }
    }
    EXPECT_FALSE(named.empty());
}

} // namespace
} // namespace pelmaro
