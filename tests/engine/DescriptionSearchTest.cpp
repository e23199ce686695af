#include <BuiltDictionaryTest.h>
#include <DataFiles.h>
#include <DescriptionSearch.h>
#include <DictionaryFixture.h>
#include <DictionaryLoader.h>
#include <GeneratedDescriptions.h>
#include <LiteralDescriptionSearch.h>
#include <Scramblers.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <ostream>

namespace pelmaro {
namespace {

namespace fs = std::filesystem;
using fixture::cp;

std::vector<fixture::Entry> sampleEntries()
{
    return {
        {"account", cp("λογαριασμός"), "balance of {\\b trade} and taxation, then tax alone"},
        {"balance", cp("ισοζύγιο"), cp("Το {\\b ισοζύγιο} πληρωμών της ΑΓΟΡΑΣ \\par trade")},
        {"capital", cp("κεφάλαιο"), "Capital's share, cross-border flows and 1990s tax (2 rates)"},
        {"debt", "", cp("public debt {\\i δημόσιο χρέος} on the market")},
        {"equity", cp("ίδια κεφάλαια"), cp("equity {\\b\\cf1 market} and φόρος")},
    };
}

// A user description block as the program writes it: scrambled as a whole.
std::string block(std::string_view rtf)
{
    return pelrida::ScrambleUserText(rtf, false);
}

const std::string kUserBody = "{widget " + fixture::escapeRtf(cp("φόρος")) + "}";
const std::string kAddition = "{\\f60\\fs22 gadget}";

class DescriptionSearchTest : public fixture::BuiltDictionaryTest<sampleEntries>
{
protected:
    void SetUp() override
    {
        BuiltDictionaryTest::SetUp();
        // A user entry after "balance" (Id 2) and an addition to "debt" (Id 4).
        const std::string blocks = block(kUserBody) + block(kAddition);
        fixture::writeFile(state_.CustomZizedarFile, blocks);
        fixture::writeUserFile(
            state_.CustomEnglishIndexFile,
            {fixture::userEnglishLine(2, 6, "zeta user", 1, static_cast<int>(kUserBody.size())),
             fixture::userEnglishLine(4, 4, "", static_cast<long>(kUserBody.size() + 1),
                                      static_cast<int>(kAddition.size()))});
        load();
    }

    DescriptionSearchInput input() const
    {
        return {state_.RtfHeader, dataFilePath(state_, pelrida::ZizedarFileName), state_.CustomZizedarFile};
    }

    std::vector<ListRow> search(std::string_view typed, bool greek)
    {
        return engine_.Search(index_, input(), DescriptionSearchWord(typed, greek), greek);
    }
    std::vector<ListRow> oracle(std::string_view typed, bool greek) const
    {
        return literal::DescriptionSearch(index_, input(), DescriptionSearchWord(typed, greek), greek);
    }

    static std::vector<std::string> texts(const std::vector<ListRow> &rows)
    {
        std::vector<std::string> out;
        for (const ListRow &r : rows)
            out.push_back(r.Text);
        return out;
    }

    DescriptionSearch engine_;
};

TEST(DescriptionSearchWordTest, GreekIsFoldedAndEnglishOnlyLowered)
{
    EXPECT_EQ(DescriptionSearchWord(cp("Ισοζύγιο "), true), cp("ισοζυγιο"));
    EXPECT_EQ(DescriptionSearchWord("Firm's Cost ", false), "firm's cost ");
    EXPECT_EQ(DescriptionSearchWord(cp("ΦΠΑ"), false), cp("ΦΠΑ"));
}

struct Case
{
    const char *name;
    const char *typed; // UTF-8
    bool greek;
    std::vector<std::string> rows;
};

// Tests and failures are named by the case.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

class DescriptionSearchCases : public DescriptionSearchTest, public ::testing::WithParamInterface<Case>
{
};

TEST_P(DescriptionSearchCases, FindsTheEntriesAsTheLiteralSearchDoes)
{
    const Case &c = GetParam();
    const auto rows = search(cp(c.typed), c.greek);
    EXPECT_EQ(texts(rows), c.rows);
    EXPECT_EQ(rows, oracle(cp(c.typed), c.greek));
}

INSTANTIATE_TEST_SUITE_P(
    Words, DescriptionSearchCases,
    ::testing::Values(Case{"RowsInIndexOrder", "trade", false, {"account", "balance"}},
                      Case{"CapitalsInTheTextMatch", "share", false, {"capital"}},
                      Case{"FirstOccurrenceInsideLongerWordHides", "tax", false, {"capital"}},
                      Case{"LongerWordItselfIsFound", "taxation", false, {"account"}},
                      Case{"HyphenOfTheWordIsNeverFound", "cross-border", false, {}},
                      Case{"ApostropheOfTheWordIsNeverFound", "capital's", false, {}},
                      Case{"LeadingDigitsAreKept", "1990s", false, {"capital"}},
                      Case{"TrailingBlankMustMeetABlank", "tax ", false, {"capital"}},
                      Case{"TrailingBlankBeforeALetterIsNoWholeWord", "public ", false, {}},
                      Case{"EmptyWordFindsNothing", "", false, {}},
                      Case{"UserEntryCarriesTheMarker", "widget", false, {"zeta user *"}},
                      Case{"AdditionIsSearched", "gadget", false, {"debt"}},
                      Case{"GreekAccentsAndCapitalsFold", "Ισοζύγιο", true, {"balance"}},
                      Case{"GreekCapitalsInTextFold", "ΑΓΟΡΑΣ", true, {"balance"}},
                      Case{"GreekRowsAreEnglishHeadwords", "φόρος", true, {"zeta user *", "equity"}},
                      Case{"GreekModeDropsLatinLetters", "market", true, {}}),
    [](const auto &row) { return std::string(row.param.name); });

TEST_F(DescriptionSearchTest, WithoutTheUserFileOnlyDictionaryTextIsSearched)
{
    fs::remove(state_.CustomZizedarFile);
    EXPECT_TRUE(search("widget", false).empty());
    EXPECT_TRUE(search("gadget", false).empty());
    EXPECT_EQ(texts(search("debt", false)), std::vector<std::string>{"debt"});
    EXPECT_EQ(search("public", false), oracle("public", false));
}

TEST_F(DescriptionSearchTest, MissingDescriptionFileGivesNoRows)
{
    DescriptionSearchInput in = input();
    in.ZizedarFile = (user_.path() / "none.tbo").string();
    EXPECT_TRUE(engine_.Search(index_, in, "trade", false).empty());
}

// A description file that is no regular file is not read (a FIFO would block the search for ever).
TEST_F(DescriptionSearchTest, ADescriptionFileThatIsNoRegularFileGivesNoRows)
{
    ASSERT_FALSE(search("trade", false).empty());
    DescriptionSearchInput in = input();
    in.ZizedarFile = (user_.path() / "fifo.tbo").string();
    ASSERT_EQ(::mkfifo(in.ZizedarFile.c_str(), 0600), 0);
    EXPECT_TRUE(engine_.Search(index_, in, "trade", false).empty());
    EXPECT_FALSE(OpensForReading(in.ZizedarFile));
    in.ZizedarFile = user_.path().string();
    EXPECT_TRUE(engine_.Search(index_, in, "trade", false).empty());
}

// The kept keys are tied to the files by identity: a file rewritten in place with its size and time
// restored, or replaced by rename, is another file; the same file untouched is the same.
TEST_F(DescriptionSearchTest, FileIdentityTellsEveryRewrite)
{
    const std::string file = state_.CustomZizedarFile;
    const auto first = IdentityOfReadableFile(file);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(IdentityOfReadableFile(file), first);
    const std::string content = *pelrida::readWholeFile(file);
    const auto time = fs::last_write_time(file);
    fixture::writeFile(file, content);
    fs::last_write_time(file, time);
    const auto rewritten = IdentityOfReadableFile(file);
    ASSERT_TRUE(rewritten.has_value());
    EXPECT_NE(rewritten, first);
    const std::string replacement = file + ".new";
    fixture::writeFile(replacement, content);
    fs::rename(replacement, file);
    const auto replaced = IdentityOfReadableFile(file);
    EXPECT_NE(replaced, rewritten);
    EXPECT_NE(replaced->Inode, rewritten->Inode);
    EXPECT_FALSE(IdentityOfReadableFile((user_.path() / "none.tbo").string()).has_value());
}

// The program's own rewrite of the user files, told to the search, is searched at once.
TEST_F(DescriptionSearchTest, InvalidatedUserFilesAreKeyedAgain)
{
    ASSERT_EQ(texts(search("widget", false)), std::vector<std::string>{"zeta user *"});
    const std::string body = "{\\b sprocket} a widget";
    fixture::writeFile(state_.CustomZizedarFile, block(body) + block(kAddition));
    fixture::writeUserFile(state_.CustomEnglishIndexFile,
                           {fixture::userEnglishLine(2, 6, "zeta user", 1, static_cast<int>(body.size())),
                            fixture::userEnglishLine(4, 4, "", static_cast<long>(body.size() + 1),
                                                     static_cast<int>(kAddition.size()))});
    load();
    engine_.InvalidateUserFiles();
    EXPECT_EQ(texts(search("sprocket", false)), std::vector<std::string>{"zeta user *"});
    EXPECT_EQ(search("gizmos", false), oracle("gizmos", false));
    EXPECT_EQ(search("widget", false), oracle("widget", false));
}

TEST_F(DescriptionSearchTest, UnreadableRecordEndsTheSearchKeepingEarlierRows)
{
    index_.EnglishIndex[4].DescrOffset = 99999999; // "debt" lies outside the file
    EXPECT_EQ(texts(search("trade", false)), (std::vector<std::string>{"account", "balance"}));
    EXPECT_TRUE(search("market", false).empty());
    EXPECT_EQ(search("market", false), oracle("market", false));

    load();
    const int slot = index_.EnglishIndex[5].AmendSlot;
    ASSERT_EQ(index_.EnglishIndex[5].Kind, 'A');
    index_.AmendmentRefs[static_cast<std::size_t>(slot)] = "0000000x00010";
    EXPECT_EQ(texts(search("equity", false)), std::vector<std::string>{});
    EXPECT_EQ(texts(search("trade", false)), (std::vector<std::string>{"account", "balance"}));
    EXPECT_EQ(search("φόρος", true), oracle("φόρος", true));
}

TEST_F(DescriptionSearchTest, OnlyTheFirst50000BytesOfARecordAreSearched)
{
    std::string body = "{early ";
    body.append(DescriptionSearchReadLimit, 'x');
    body += " late}";
    ASSERT_GT(body.size(), DescriptionSearchReadLimit);
    fixture::writeFile(state_.CustomZizedarFile, block(body));
    fixture::writeUserFile(state_.CustomEnglishIndexFile,
                           {fixture::userEnglishLine(2, 6, "long user", 1, static_cast<int>(body.size()))});
    load();
    EXPECT_EQ(texts(search("early", false)), std::vector<std::string>{"long user *"});
    EXPECT_TRUE(search("late", false).empty());
    EXPECT_EQ(search("late", false), oracle("late", false));
}

// The kept keys never show: after each change of the files or the index, the engine gives what a
// fresh literal search gives.
TEST_F(DescriptionSearchTest, KeptKeysFollowEveryChangeOfFilesAndIndex)
{
    const auto same = [&](const char *word, bool greek) {
        SCOPED_TRACE(word);
        EXPECT_EQ(search(cp(word), greek), oracle(cp(word), greek));
    };
    ASSERT_EQ(texts(search("widget", false)), std::vector<std::string>{"zeta user *"});

    // The user's entries rewritten (same length, other words), then a new entry added.
    const std::string other = "{gizmos " + fixture::escapeRtf(cp("φόρος")) + "}";
    ASSERT_EQ(other.size(), kUserBody.size());
    fixture::writeFile(state_.CustomZizedarFile, block(other) + block(kAddition) + block("{sprocket}"));
    fixture::writeUserFile(state_.CustomEnglishIndexFile,
                           {fixture::userEnglishLine(2, 6, "zeta user", 1, static_cast<int>(other.size())),
                            fixture::userEnglishLine(
                                3, 7, "new user", static_cast<long>(other.size() + kAddition.size() + 1), 10),
                            fixture::userEnglishLine(4, 4, "", static_cast<long>(other.size() + 1),
                                                     static_cast<int>(kAddition.size()))});
    load();
    EXPECT_TRUE(search("widget", false).empty());
    EXPECT_EQ(texts(search("gizmos", false)), std::vector<std::string>{"zeta user *"});
    EXPECT_EQ(texts(search("sprocket", false)), std::vector<std::string>{"new user *"});
    same("gadget", false);
    same("φόρος", true);

    // The user description file gone, then back.
    const std::string saved = *pelrida::readWholeFile(state_.CustomZizedarFile);
    fs::remove(state_.CustomZizedarFile);
    same("gizmos", false);
    same("gadget", false);
    fixture::writeFile(state_.CustomZizedarFile, saved);
    same("gizmos", false);

    // Another description file in the same place.
    fixture::TempDir otherDictionary;
    auto entries = sampleEntries();
    entries[0].Body = "nothing about commerce";
    fixture::buildDictionary(otherDictionary.path(), entries);
    fs::copy_file(otherDictionary.path() / "data" / "Pelmaro.tbo",
                  dictionary_->path() / "data" / "Pelmaro.tbo", fs::copy_options::overwrite_existing);
    same("trade", false);
    same("commerce", false);

    // Another header: a document that is not rich text is searched as its source.
    state_.RtfHeader = "{\\notrtf";
    same("trade", false);
    same("b", false);

    // Put the first dictionary back for the other tests.
    fixture::buildDictionary(dictionary_->path(), sampleEntries());
}

// A rewrite within the same moment keeps a file's size and time; the kept keys still follow it.
TEST_F(DescriptionSearchTest, KeptKeysFollowARewriteThatKeepsSizeAndTime)
{
    const auto rewriteKeepingSizeAndTime = [](const fs::path &file, const std::string &content) {
        const auto time = fs::last_write_time(file);
        ASSERT_EQ(fs::file_size(file), content.size());
        fixture::writeFile(file.string(), content);
        fs::last_write_time(file, time);
    };
    ASSERT_EQ(texts(search("widget", false)), std::vector<std::string>{"zeta user *"});
    ASSERT_EQ(texts(search("gadget", false)), std::vector<std::string>{"debt"});

    // The user description file: the entry's body and the addition, other words of the same length.
    const std::string body = "{gizmos " + fixture::escapeRtf(cp("φόρος")) + "}";
    const std::string addition = "{\\f60\\fs22 sprock}";
    ASSERT_EQ(addition.size(), kAddition.size());
    rewriteKeepingSizeAndTime(state_.CustomZizedarFile, block(body) + block(addition));
    EXPECT_TRUE(search("widget", false).empty());
    EXPECT_EQ(texts(search("gizmos", false)), std::vector<std::string>{"zeta user *"});
    EXPECT_EQ(texts(search("sprock", false)), std::vector<std::string>{"debt"});
    EXPECT_EQ(search("gadget", false), oracle("gadget", false));

    // The description file: one letter of the first body changed in place.
    const fs::path zizedar = dictionary_->path() / "data" / "Pelmaro.tbo";
    const std::string original = *pelrida::readWholeFile(zizedar.string());
    ASSERT_EQ(texts(search("trade", false)), (std::vector<std::string>{"account", "balance"}));
    auto entries = sampleEntries();
    entries[0].Body = "balance of {\\b grade} and taxation, then tax alone";
    fixture::TempDir otherDictionary;
    fixture::buildDictionary(otherDictionary.path(), entries);
    rewriteKeepingSizeAndTime(
        zizedar, *pelrida::readWholeFile((otherDictionary.path() / "data" / "Pelmaro.tbo").string()));
    EXPECT_EQ(texts(search("trade", false)), std::vector<std::string>{"balance"});
    EXPECT_EQ(texts(search("grade", false)), std::vector<std::string>{"account"});
    EXPECT_EQ(search("trade", false), oracle("trade", false));
    fixture::writeFile(zizedar.string(), original);
}

// The engine against the literal search on real and generated full-size data, words of every kind
// in both languages. The literal search parses every description for each word, so the words are
// a sample that holds each kind the rules treat apart.
// Each word is searched in its own language; the first CrossLanguage of each also in the other one.
struct Words
{
    std::vector<std::string> English;
    std::vector<std::string> Greek;
    std::size_t CrossLanguage = 2;
};

void compareWithOracle(const DictionaryIndex &index, const DescriptionSearchInput &input, const Words &words)
{
    DescriptionSearch engine;
    int found = 0;
    const auto check = [&](const std::string &word, bool greek) {
        const std::string w = DescriptionSearchWord(word, greek);
        const auto rows = engine.Search(index, input, w, greek);
        found += static_cast<int>(rows.size());
        EXPECT_EQ(rows, literal::DescriptionSearch(index, input, w, greek))
            << word << (greek ? " (Greek)" : "");
    };
    for (std::size_t k = 0; k < words.English.size(); ++k) {
        check(words.English[k], false);
        if (k < words.CrossLanguage)
            check(words.English[k], true);
    }
    for (std::size_t k = 0; k < words.Greek.size(); ++k) {
        check(words.Greek[k], true);
        if (k < words.CrossLanguage)
            check(words.Greek[k], false);
    }
    EXPECT_GT(found, 0);
}

// Words of the generated descriptions and of the real dictionary: common ones that many
// descriptions hold, short ones, capitals, a longer word after its beginning, signs, digits, a
// trailing blank, two words, and words found nowhere.
Words sampledWords()
{
    Words words;
    for (const char *w :
         {"market", "tax", "taxation", "GDP", "Keynes", "the", "a", "of", "firm's", "cross-border", "(OECD)",
          "1990s", "e.g.", "\"real\"", "demand curve", "price ", "nowhere", "economics", "ratio"})
        words.English.push_back(w);
    for (const char *w : {"αγορά", "φόρος", "φορολογία", "προϋπολογισμός", "ΑΕΠ", "ΦΠΑ", "Κέυνς", "και", "η",
                          "«πραγματικό»", "τιμή ", "ΖΗΤΗΣΗ", "οικονομία", "κόστους"})
        words.Greek.push_back(cp(w));
    return words;
}

#ifdef PELMARO_MEDIUM_DIR
TEST(DescriptionSearchShippedTest, SameRowsAsTheLiteralSearch)
{
    pelrida::PelridaState state;
    state.ProgramDir = std::string(PELMARO_MEDIUM_DIR) + "/";
    DictionaryIndex index;
    LoadZizedar(index, state);
    LoadRtfHeader(state);
    ASSERT_NE(index.EnglishIndex[1].Id, 0);
    compareWithOracle(index, {state.RtfHeader, dataFilePath(state, pelrida::ZizedarFileName), ""},
                      sampledWords());
}
#endif

TEST(DescriptionSearchGeneratedTest, SameRowsAsTheLiteralSearchAtFullSize)
{
    fixture::TempDir dir;
    fixture::buildDictionary(dir.path(), fixture::generatedEntries(19049, 120));
    pelrida::PelridaState state;
    state.ProgramDir = dir.programDir();
    DictionaryIndex index;
    LoadZizedar(index, state);
    LoadRtfHeader(state);
    ASSERT_NE(index.EnglishIndex[19049].Id, 0);
    // At this size a handful of words: many rows, a longer word after its beginning, signs,
    // capitals, accents and a diaeresis.
    const Words words{{"market", "tax", "cross-border"}, {cp("φόρος"), cp("ΑΕΠ"), cp("προϋπολογισμός")}, 1};
    compareWithOracle(index, {state.RtfHeader, dataFilePath(state, pelrida::ZizedarFileName), ""}, words);
}

} // namespace
} // namespace pelmaro
