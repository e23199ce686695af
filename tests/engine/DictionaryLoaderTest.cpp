/*
 * Checks how the shipped English and Greek index files and the user's own two files are merged
 * into one fixed-size pair of linked record arrays. Most tests write user files, call loadIndex on
 * the shared fixture and inspect the result; others scramble lines in memory and pass them to
 * loadIndexFromText, which also reports the state of the user files. The arrays are one-based:
 * position 0 stays empty and the first later record with Id 0 ends the used part. User files and
 * paths in the state must be in place before the load that should see them. The last test compares
 * the links with a plain linear search on random input.
 */
#include <BuiltDictionaryTest.h>
#include <ComparisonKeys.h>
#include <DataBuild.h>
#include <DataFiles.h>
#include <DictionaryFixture.h>
#include <DictionaryLoader.h>
#include <Encoding.h>
#include <EntryDisplay.h>
#include <HeadwordList.h>
#include <Scramblers.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <tuple>

namespace pelmaro {
namespace {

namespace fs = std::filesystem;
using fixture::cp;
using fixture::userEnglishLine;
using fixture::userGreekLine;

// Ten entries a..j; entry k (1-based) has the Greek headwords listed here (entry 4 has none, entry 6
// has two). The build sorts the Greek index by key.
std::vector<fixture::Entry> sampleEntries()
{
    // Many tests below use literal numbers taken from this list. It gives ten English entries and
    // also ten Greek headwords, because the second headword of entry 6 makes up for the missing
    // one of entry 4. Adding, removing or reordering a row changes the Ids, offsets and counts
    // they expect. A semicolon separates the headwords of one entry.
    return {
        {"account", cp("λογαριασμός"), "body of account"},
        {"balance", cp("ισοζύγιο"), "body of balance"},
        {"capital", cp("κεφάλαιο"), "{\\b capital} body"},
        {"debt", "", "body of debt"},
        {"equity", cp("ίδια κεφάλαια"), "body of equity"},
        {"firm", cp("επιχείρηση; εταιρεία"), "body of firm"},
        {"growth", cp("μεγέθυνση"), "body of growth"},
        {"hedge", cp("αντιστάθμιση"), "body of hedge"},
        {"income", cp("εισόδημα"), "body of income"},
        {"journal", cp("ημερολόγιο"), "body of journal"},
    };
}

// Adds counting and lookup helpers to the shared fixture. They read the index as the last
// loadIndex left it, so a value taken before a reload does not describe the index after it.
class DictionaryLoaderTest : public fixture::BuiltDictionaryTest<sampleEntries>
{
protected:
    int usedEnglish() const { return used(index_.EnglishIndex); }
    int usedGreek() const { return used(index_.GreekIndex); }
    template <typename T> static int used(const std::vector<T> &records)
    {
        // Looks one record ahead, so n ends as the position of the last used record, which is also
        // the count. With Ids 0, 1, 2, 0 it returns 2. The size check comes first, so a completely
        // filled or empty vector is never read past its end.
        int n = 0;
        while (n + 1 < static_cast<int>(records.size()) && records[static_cast<std::size_t>(n + 1)].Id != 0)
            ++n;
        return n;
    }
    // Position of the Greek headword in GreekIndex; 0 when absent.
    int greekPosition(const std::string &headword) const
    {
        // The headwords are compared byte by byte in the index's own encoding, so callers pass
        // text through cp first. If a headword occurs twice, the lower position is returned.
        for (int g = 1; g <= usedGreek(); ++g) {
            if (index_.GreekIndex[static_cast<std::size_t>(g)].Headword == headword)
                return g;
        }
        return 0;
    }
};

// Scrambled index text from restored lines.
std::string scrambledIndex(const std::vector<std::string> &lines)
{
    std::string text;
    // The scrambling takes the one-based line number as an input, so a line must be scrambled for
    // the place where it will stand. Moving or dropping a line afterwards would make the number
    // disagree with its place.
    for (std::size_t k = 0; k < lines.size(); ++k)
        text += pelrida::ScrambleIndexLine(static_cast<std::int32_t>(k + 1), lines[k]) + "\r\n";
    return text;
}

TEST_F(DictionaryLoaderTest, FixedEntriesTakeTheirLineNumberAsPositionAndEndWithIdZero)
{
    loadIndex();
    ASSERT_EQ(usedEnglish(), 10);
    // The expected offset is built up alongside the records. Bodies follow one another with two
    // bytes between them: "body of account" has 15 characters, so entry 2 starts 17 after entry 1.
    std::int32_t offset = pelrida::FirstBodyOffset;
    const auto entries = sampleEntries();
    for (int k = 1; k <= 10; ++k) {
        const auto &e = index_.EnglishIndex[static_cast<std::size_t>(k)];
        EXPECT_EQ(e.Id, k);
        EXPECT_EQ(e.Headword, entries[static_cast<std::size_t>(k - 1)].English);
        EXPECT_EQ(e.Kind, 'L');
        EXPECT_EQ(e.MatchStart, 1);
        EXPECT_EQ(e.DescrOffset, offset);
        EXPECT_EQ(e.DescrLength, entries[static_cast<std::size_t>(k - 1)].Body.size());
        offset += e.DescrLength + 2;
    }
    // Ten entries fill positions 1 to 10, so position 11 is the end mark. Position 0 is checked
    // too, since a link value of 0 stands for no link and must never name a real entry.
    EXPECT_EQ(index_.EnglishIndex[11].Id, 0);
    EXPECT_EQ(index_.EnglishIndex[0].Id, 0);
    EXPECT_TRUE(index_.EnglishIndex[0].Headword.empty());
    EXPECT_EQ(index_.EnglishIndex.size(), static_cast<std::size_t>(IndexCapacity));
    EXPECT_TRUE(index_.AmendmentRefs.empty());
}

TEST_F(DictionaryLoaderTest, GreekHeadwordsLinkBothWaysAndAnEntryWithoutOneHasNone)
{
    loadIndex();
    ASSERT_EQ(usedGreek(), 10);
    for (int g = 1; g <= 10; ++g) {
        const auto &greek = index_.GreekIndex[static_cast<std::size_t>(g)];
        // Both records of a link carry the same Id. This also catches a missing link: EnglishPos 0
        // would lead to the empty record, whose Id 0 differs from that of a used Greek record.
        ASSERT_EQ(index_.EnglishIndex[greek.EnglishPos].Id, greek.Id) << g;
    }
    EXPECT_EQ(index_.EnglishIndex[4].GreekPos, 0); // "debt" has no Greek headword
    const int capital = greekPosition(cp("κεφάλαιο"));
    ASSERT_NE(capital, 0);
    EXPECT_EQ(index_.EnglishIndex[3].GreekPos, capital);
    // "firm" has two Greek headwords; its GreekPos is the later one in Greek order.
    const int first = greekPosition(cp("επιχείρηση"));
    const int second = greekPosition(cp("εταιρεία"));
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    EXPECT_EQ(index_.GreekIndex[static_cast<std::size_t>(first)].EnglishPos, 6);
    EXPECT_EQ(index_.GreekIndex[static_cast<std::size_t>(second)].EnglishPos, 6);
    // Each Greek headword has its own EnglishPos, but an English record has room for just one
    // GreekPos. Taking the larger position keeps the check independent of which of the two words
    // sorts first.
    EXPECT_EQ(index_.EnglishIndex[6].GreekPos, std::max(first, second));
}

TEST_F(DictionaryLoaderTest, NewEntriesFollowTheirAnchorAndMoveLaterEntries)
{
    // The first argument is the anchor Id, the second the entry's own Id, and the last two are the
    // offset and length of its description. Both lines name anchor 5, and they must come out
    // behind it in the order they were written.
    fixture::writeUserFile(state_.CustomEnglishIndexFile, {userEnglishLine(5, 11, "equity premium", 1, 20),
                                                           userEnglishLine(5, 12, "equity swap", 21, 0)});
    // The Greek headword of entry 6 ("firm") is linked by its Id, now at position 8.
    loadIndex();
    ASSERT_EQ(usedEnglish(), 12);
    EXPECT_EQ(index_.EnglishIndex[5].Id, 5);
    const auto &premium = index_.EnglishIndex[6];
    EXPECT_EQ(premium.Id, 11);
    EXPECT_EQ(premium.Headword, "equity premium");
    // New entries from the user file get kind 'C', while untouched shipped ones keep 'L'. The
    // offset and length are those given in the user line, not a place in the shipped description
    // file.
    EXPECT_EQ(premium.Kind, 'C');
    EXPECT_EQ(premium.DescrOffset, 1);
    EXPECT_EQ(premium.DescrLength, 20);
    EXPECT_EQ(premium.MatchStart, 1);
    EXPECT_EQ(index_.EnglishIndex[7].Headword, "equity swap");
    EXPECT_EQ(index_.EnglishIndex[8].Id, 6);
    EXPECT_EQ(index_.EnglishIndex[8].Headword, "firm");
    // Two entries were inserted before "firm", so it moves from position 6 to 8 while its Id stays
    // 6. From here on Ids and positions differ, and a link that used the Id as a position would
    // point to "equity premium".
    const int firm = greekPosition(cp("εταιρεία"));
    EXPECT_EQ(index_.GreekIndex[static_cast<std::size_t>(firm)].EnglishPos, 8);
}

TEST_F(DictionaryLoaderTest, AnAdditionLineMakesKindAWithoutAPosition)
{
    // When the anchor and the own Id are equal, the line adds to an existing entry instead of
    // making a new one. That is why the count stays at ten and entry 6 keeps its position.
    fixture::writeUserFile(state_.CustomEnglishIndexFile,
                           {userEnglishLine(2, 2, "", 1, 30), userEnglishLine(5, 5, "", 31, 12)});
    // The second round loads into the same index. The slots must start again at 0 and the
    // reference list must still hold two items, not four.
    for (int round = 0; round < 2; ++round) {
        loadIndex();
        ASSERT_EQ(usedEnglish(), 10);
        EXPECT_EQ(index_.EnglishIndex[2].Kind, 'A');
        EXPECT_EQ(index_.EnglishIndex[2].AmendSlot, 0);
        EXPECT_EQ(index_.EnglishIndex[5].Kind, 'A');
        EXPECT_EQ(index_.EnglishIndex[5].AmendSlot, 1);
        EXPECT_EQ(index_.EnglishIndex[6].Id, 6);
        // AmendSlot is the zero-based place in this list. Each reference is eight digits of offset
        // followed by five digits of length, so offset 31 and length 12 become "00000031" and
        // "00012".
        EXPECT_EQ(index_.AmendmentRefs, (std::vector<std::string>{"0000000100030", "0000003100012"}));
    }
}

TEST_F(DictionaryLoaderTest, AUserLineOutOfOrderStopsTheMergeThere)
{
    // The anchors run 3, 2, 7. The merge goes forward only, so anchor 2 after 3 ends it. The third
    // line would have been valid by itself, but it is not reached, which leaves 10 + 1 entries.
    fixture::writeUserFile(state_.CustomEnglishIndexFile, {userEnglishLine(3, 11, "capital gain", 1, 0),
                                                           userEnglishLine(2, 12, "bad order", 1, 0),
                                                           userEnglishLine(7, 13, "growth rate", 1, 0)});
    loadIndex();
    ASSERT_EQ(usedEnglish(), 11);
    EXPECT_EQ(index_.EnglishIndex[4].Headword, "capital gain");
    for (int p = 1; p <= 11; ++p) {
        EXPECT_NE(index_.EnglishIndex[static_cast<std::size_t>(p)].Headword, "bad order");
        EXPECT_NE(index_.EnglishIndex[static_cast<std::size_t>(p)].Headword, "growth rate");
    }
}

TEST_F(DictionaryLoaderTest, UserGreekHeadwordsFollowTheirAnchorAndLinkByOwnId)
{
    // The English entry with Id 11 has to exist for the Greek line below to link to it. It lands
    // at position 6, right behind entry 5.
    fixture::writeUserFile(state_.CustomEnglishIndexFile, {userEnglishLine(5, 11, "equity premium", 1, 0)});
    const std::string own = cp("ασφάλιστρο κινδύνου");
    const std::string orphan = cp("ορφανό");
    // Anchored to the Greek line of entry 3; the second names an own Id that no entry has.
    fixture::writeUserFile(state_.CustomGreekIndexFile,
                           {userGreekLine(3, 11, own + "   "), userGreekLine(3, 99, orphan)});
    loadIndex();
    const int capital = greekPosition(cp("κεφάλαιο"));
    ASSERT_NE(capital, 0);
    const auto &added = index_.GreekIndex[static_cast<std::size_t>(capital + 1)];
    EXPECT_EQ(added.Headword, own);
    EXPECT_EQ(added.Id, 11);
    EXPECT_EQ(added.EnglishPos, 6);
    EXPECT_EQ(index_.EnglishIndex[6].GreekPos, capital + 1);
    // The headword without a matching entry still takes its place in the list, so the Greek count
    // becomes 10 + 2. Only its link is left at 0.
    const auto &unlinked = index_.GreekIndex[static_cast<std::size_t>(capital + 2)];
    EXPECT_EQ(unlinked.Headword, orphan);
    EXPECT_EQ(unlinked.EnglishPos, 0);
    EXPECT_EQ(usedGreek(), 12);
}

TEST_F(DictionaryLoaderTest, AGreekHeadwordWithAnUnknownIdStaysUnlinked)
{
    loadIndex();
    // This has to be a copy, because the second loadIndex below overwrites index_ and the old
    // links are needed for the comparison at the end.
    const DictionaryIndex before = index_;
    // Hand-made Greek index: the shipped lines plus one whose Id names no entry.
    fixture::TempDir program;
    fs::create_directories(program.path() / "data");
    fs::copy_file(dictionary_->path() / "data/PelmaroI.tbo", program.path() / "data/PelmaroI.tbo");
    std::vector<std::string> greek;
    for (int g = 1; g <= usedGreek(); ++g) {
        const auto &r = before.GreekIndex[static_cast<std::size_t>(g)];
        greek.push_back(pelrida::formatGreekIndexLine(r.Id, r.Headword));
    }
    // The unknown line goes last so that no other Greek record changes its position. Otherwise the
    // GreekPos values could not be compared one to one with those of the first load.
    greek.push_back(pelrida::formatGreekIndexLine(77, cp("άγνωστο")));
    fixture::writeFile(program.path() / "data/PelmaroHI.tbo", scrambledIndex(greek));
    state_.ProgramDir = program.programDir();
    loadIndex();
    ASSERT_EQ(usedGreek(), 11);
    EXPECT_EQ(index_.GreekIndex[11].EnglishPos, 0);
    for (int p = 1; p <= 10; ++p)
        EXPECT_EQ(index_.EnglishIndex[static_cast<std::size_t>(p)].GreekPos,
                  before.EnglishIndex[static_cast<std::size_t>(p)].GreekPos);
}

// An entry whose Greek headwords lie far apart in Greek order shares its Id between them: a user Greek
// line anchored to that Id goes after the one its key sorts behind, so the Greek list stays in key
// order and the prefix search, which starts at the letter's first line, finds it.
TEST(DictionaryLoaderGreekMerge, AUserGreekLineFollowsTheOccurrenceOfItsAnchorThatItSortsBehind)
{
    fixture::TempDir dictionary;
    fixture::buildDictionary(dictionary.path(), {{"apple", cp("μήλο"), "body"},
                                                 {"banana", cp("βανίλια; μπανάνα"), "body"},
                                                 {"cost", cp("κόστος"), "body"},
                                                 {"demand", cp("ζήτηση"), "body"},
                                                 {"euro", cp("ευρώ"), "body"}});
    fixture::TempDir user;
    pelrida::PelridaState state;
    state.ProgramDir = dictionary.programDir();
    state.CustomEnglishIndexFile = (user.path() / "PelmaroIC.tbo").string();
    state.CustomGreekIndexFile = (user.path() / "PelmaroHIC.tbo").string();
    // The own Ids 11, 12 and 13 follow the order of the English words, while the Greek lines below
    // name them as 11, 13, 12. The two lists have to be linked by Id, not by their order.
    fixture::writeUserFile(state.CustomEnglishIndexFile,
                           {userEnglishLine(2, 11, "alpha", 1, 0), userEnglishLine(2, 12, "beer", 1, 0),
                            userEnglishLine(2, 13, "milk", 1, 0)});
    // In key order, each anchored to entry 2: "άλφα" sorts before both of its headwords (so it
    // follows the first), "γάλα" after "βανίλια" only, "μπύρα" after "μπανάνα" too.
    fixture::writeUserFile(state.CustomGreekIndexFile,
                           {userGreekLine(2, 11, cp("άλφα")), userGreekLine(2, 13, cp("γάλα")),
                            userGreekLine(2, 12, cp("μπύρα"))});
    DictionaryIndex index;
    LoadZizedar(index, state);
    // Reads the merged list up to the end mark and turns it back into UTF-8, so a failed
    // comparison prints readable words.
    std::vector<std::string> greek;
    for (std::size_t g = 1; index.GreekIndex[g].Id != 0; ++g)
        greek.push_back(pelrida::Cp1253ToUtf8(index.GreekIndex[g].Headword));
    EXPECT_EQ(greek, (std::vector<std::string>{"βανίλια", "άλφα", "γάλα", "ευρώ", "ζήτηση", "κόστος", "μήλο",
                                               "μπανάνα", "μπύρα"}));
    // "μπύρα" is the ninth and last Greek record. Its own Id 12 must lead to "beer", not to
    // "banana", whose Id 2 served only as the anchor.
    ASSERT_EQ(index.GreekIndex[9].Id, 12);
    EXPECT_EQ(index.EnglishIndex[index.GreekIndex[9].EnglishPos].Headword, "beer");

    // The letter ranges are computed from the two shipped index files, so the user lines play no
    // part in them. The search must still reach a user line that lies further down under the same
    // letter.
    const auto tables = pelrida::computeLetterRanges(dataFilePath(state, pelrida::EnglishIndexFileName),
                                                     dataFilePath(state, pelrida::GreekIndexFileName));
    const HeadwordList list(index, LetterStartsOf(tables.English, tables.Greek));
    const auto rows = list.Fill(TextMode::Start, cp("μπύ"), true, false);
    // Only one headword begins with "μπύ", as "μπανάνα" differs in its third letter. An empty
    // result would mean that the line was merged where the search does not get to it.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Text, cp("μπύρα *"));
}

// A case of the tables below is printed by its name.
template <typename Case>
requires requires(const Case &c)
{
    // Limits the template to types that have a name member. Without the limit it would also be
    // chosen for other types that GoogleTest prints through this namespace, and those would fail
    // to compile.
    c.name;
}
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

struct MergeOccurrenceCase
{
    const char *name;
    // The keys stand in ascending order, as the occurrences of one anchor do in the Greek list.
    std::vector<std::string> keys;
    std::string lineKey;
    // Zero-based place in keys of the last key that is not greater than lineKey, or 0 if all are
    // greater. For keys b, m, t the line key z gives 2 and m gives 1, while a falls back to 0.
    std::size_t expected;
};

class GreekMergeOccurrenceTest : public ::testing::TestWithParam<MergeOccurrenceCase>
{
};

TEST_P(GreekMergeOccurrenceTest, TakesTheLastKeyNotGreaterOrTheFirst)
{
    const MergeOccurrenceCase &c = GetParam();
    EXPECT_EQ(GreekMergeOccurrence(c.keys, c.lineKey), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, GreekMergeOccurrenceTest,
    ::testing::Values(MergeOccurrenceCase{"OneLine", {"m"}, "a", 0},
                      MergeOccurrenceCase{"BeforeEvery", {"b", "m"}, "a", 0},
                      MergeOccurrenceCase{"Between", {"b", "m"}, "c", 0},
                      MergeOccurrenceCase{"AfterEvery", {"b", "m", "t"}, "z", 2},
                      MergeOccurrenceCase{"EqualKeyGoesBehind", {"b", "m", "t"}, "m", 1},
                      // Greek letters are above 0x80: compared as unsigned codes, after Latin ones.
                      MergeOccurrenceCase{"UnsignedCodes", {"a", "\xE1"}, "\xF0", 1},
                      MergeOccurrenceCase{"EmptyKeyFirst", {"", "\xE1"}, "", 0}),
    [](const ::testing::TestParamInfo<MergeOccurrenceCase> &row) { return std::string(row.param.name); });

// A reload into the same index empties what the last load filled beyond the new used part.
TEST_F(DictionaryLoaderTest, AReloadOfFewerRecordsLeavesNothingOfTheLastLoadBehind)
{
    // The first load is made larger than the second in each respect: one more English record, one
    // more Greek record and one addition reference. Anything that a reload fails to reset will
    // show up below.
    fixture::writeUserFile(state_.CustomEnglishIndexFile, {userEnglishLine(5, 11, "equity premium", 1, 20),
                                                           userEnglishLine(5, 5, "", 21, 3)});
    fixture::writeUserFile(state_.CustomGreekIndexFile, {userGreekLine(5, 11, cp("ασφάλιστρο"))});
    loadIndex();
    ASSERT_EQ(usedEnglish(), 11);
    ASSERT_EQ(usedGreek(), 11);
    fs::remove(state_.CustomEnglishIndexFile);
    fs::remove(state_.CustomGreekIndexFile);
    loadIndex();
    ASSERT_EQ(usedEnglish(), 10);
    ASSERT_EQ(usedGreek(), 10);
    // The addition line for entry 5 is gone, so its kind must return to 'L' and the reference list
    // must be empty again.
    EXPECT_EQ(index_.EnglishIndex[5].Kind, 'L');
    EXPECT_TRUE(index_.AmendmentRefs.empty());
    // Starts at 11, the position that only the first load filled, and runs to the end of the
    // array. An assertion that ends the test is used so that one fault does not print thousands of
    // messages.
    for (std::size_t p = 11; p < IndexCapacity; ++p) {
        const auto &e = index_.EnglishIndex[p];
        ASSERT_EQ(std::make_tuple(e.Id, e.Headword, e.Kind, e.GreekPos, e.DescrLength),
                  std::make_tuple(std::uint16_t{0}, std::string(), '\0', std::uint16_t{0}, std::uint16_t{0}))
            << "English record " << p << " (id, headword, kind, Greek position, description length)";
        const auto &g = index_.GreekIndex[p];
        ASSERT_EQ(std::make_tuple(g.Id, g.Headword, g.EnglishPos),
                  std::make_tuple(std::uint16_t{0}, std::string(), std::uint16_t{0}))
            << "Greek record " << p << " (id, headword, English position)";
    }
}

// One row describes the input files and the number of records that must survive. A bad English
// line leaves the Greek index empty, because Greek is loaded only after a complete English pass. A
// bad Greek line keeps both the English records and the Greek ones before it. A bad user line
// keeps the user lines already merged: three shipped entries and one good line before the damage
// give 4, although another good line follows.
struct FailureCase
{
    const char *name;
    // Restored lines of the English and Greek index files, and the user English lines.
    std::vector<std::string> english;
    std::vector<std::string> greek;
    // These are readable lines without scrambling; the test scrambles them before loading.
    std::vector<std::string> userEnglish;
    int expectedEnglish;
    int expectedGreek;
    // The default lets rows without damage in the user file leave this out. A user line out of
    // order also counts as Fine.
    UserFileState expectedUserEnglish = UserFileState::Fine;
};

class LoadFailureTest : public ::testing::TestWithParam<FailureCase>
{
};

std::string line(int id, const char *headword)
{
    // The last two values are the same for each line, since the tests using this helper check Ids
    // and counts but not descriptions. The Id must fit in 16 bits: 70000 would wrap to 4464, so
    // the row for too large Ids replaces the digits in the finished text instead.
    return pelrida::formatEnglishIndexLine(static_cast<std::uint16_t>(id), headword, 605, 1);
}

// A user line with one column replaced.
std::string userLineWith(std::size_t column, std::string_view text)
{
    // The column is one-based. As many characters are removed as are put in, so the length and all
    // later columns stay the same and only the chosen field is damaged. Column 6 with "00x03"
    // replaces the five digits of the own Id.
    return fixture::userEnglishLine(1, 3, "x", 1, 0).replace(column - 1, text.size(), text);
}

TEST_P(LoadFailureTest, KeepsWhatWasLoadedBeforeTheFailure)
{
    const FailureCase &c = GetParam();
    const std::string english = scrambledIndex(c.english);
    const std::string greek = scrambledIndex(c.greek);
    std::string user;
    for (const auto &l : c.userEnglish)
        user += pelrida::ScrambleUserText(l, false) + "\r\n";
    DictionaryIndex index;
    // The texts are passed in the order English, user English, Greek, user Greek. No user Greek
    // text is given, and the report must still call that file Fine.
    const LoadReport report = loadIndexFromText(index, {english, user, greek, std::nullopt});
    int usedE = 0;
    // Needs no bounds check as long as a record with Id 0 follows the used part, which holds for
    // the few lines of these rows.
    while (index.EnglishIndex[static_cast<std::size_t>(usedE + 1)].Id != 0)
        ++usedE;
    int usedG = 0;
    while (index.GreekIndex[static_cast<std::size_t>(usedG + 1)].Id != 0)
        ++usedG;
    EXPECT_EQ(usedE, c.expectedEnglish);
    EXPECT_EQ(usedG, c.expectedGreek);
    EXPECT_EQ(report.CustomEnglishIndex, c.expectedUserEnglish);
    EXPECT_EQ(report.CustomGreekIndex, UserFileState::Fine);
    // Nothing past the used part was touched.
    EXPECT_TRUE(index.EnglishIndex[static_cast<std::size_t>(usedE + 1)].Headword.empty());
}

// A damaged line of the dictionary's own files ends the load there; one of the user's file ends
// only the merging of that file, and the dictionary loads whole.
INSTANTIATE_TEST_SUITE_P(
    Lines, LoadFailureTest,
    ::testing::Values(
        FailureCase{"AllWell", {line(1, "a"), line(2, "b")}, {"00001alpha", "00002beta"}, {}, 2, 2},
        FailureCase{"EmptyEnglishLine", {line(1, "a"), "", line(3, "c")}, {"00001alpha"}, {}, 1, 0},
        FailureCase{"LetterInId", {line(1, "a"), "0000x" + line(2, "b").substr(5)}, {"00001alpha"}, {}, 1, 0},
        FailureCase{
            "BlankInOffset", {line(1, "a"), line(2, "b").replace(131, 1, " ")}, {"00001alpha"}, {}, 1, 0},
        FailureCase{"ShortLine", {line(1, "a"), line(2, "b").substr(0, 140)}, {"00001alpha"}, {}, 1, 0},
        FailureCase{
            "IdBeyond16Bits", {line(1, "a"), "70000" + line(2, "b").substr(5)}, {"00001alpha"}, {}, 1, 0},
        FailureCase{
            "BadGreekLine", {line(1, "a"), line(2, "b")}, {"00001alpha", "0000beta", "00002gamma"}, {}, 2, 1},
        FailureCase{"BadUserAnchor",
                    {line(1, "a"), line(2, "b")},
                    {"00001alpha"},
                    {"abcde"},
                    2,
                    1,
                    UserFileState::Damaged},
        FailureCase{"BadUserOwnId",
                    {line(1, "a"), line(2, "b")},
                    {"00001alpha"},
                    {userLineWith(6, "00x03")},
                    2,
                    1,
                    UserFileState::Damaged},
        FailureCase{"EmptyUserLineAfterGoodOne",
                    {line(1, "a"), line(2, "b")},
                    {"00001alpha"},
                    {fixture::userEnglishLine(1, 3, "x", 1, 0), ""},
                    3,
                    1,
                    UserFileState::Damaged},
        FailureCase{"LetterInUserPositionBetweenGoodLines",
                    {line(1, "a"), line(2, "b"), line(3, "c")},
                    {"00001alpha"},
                    {fixture::userEnglishLine(1, 4, "x", 1, 0), userLineWith(98, "x"),
                     fixture::userEnglishLine(2, 5, "y", 1, 0)},
                    4,
                    1,
                    UserFileState::Damaged},
        FailureCase{"LetterInUserAdditionLength",
                    {line(1, "a"), line(2, "b")},
                    {"00001alpha"},
                    {fixture::userEnglishLine(1, 1, "", 1, 5).replace(101, 1, "-")},
                    2,
                    1,
                    UserFileState::Damaged},
        FailureCase{"ShortUserLine",
                    {line(1, "a"), line(2, "b")},
                    {"00001alpha"},
                    {fixture::userEnglishLine(1, 3, "x", 1, 0).substr(0, 102)},
                    2,
                    1,
                    UserFileState::Damaged},
        // Id 0 would end the index's used part there.
        FailureCase{"UserOwnIdZero",
                    {line(1, "a"), line(2, "b")},
                    {"00001alpha"},
                    {userLineWith(6, "00000")},
                    2,
                    1,
                    UserFileState::Damaged},
        FailureCase{"UserOwnIdBeyond16Bits",
                    {line(1, "a"), line(2, "b")},
                    {"00001alpha"},
                    {userLineWith(6, "70000")},
                    2,
                    1,
                    UserFileState::Damaged},
        // Out of order is not damaged: the merge stops there by the rules, without a word.
        FailureCase{"UserLineOutOfOrder",
                    {line(1, "a"), line(2, "b")},
                    {"00001alpha"},
                    {fixture::userEnglishLine(2, 3, "x", 1, 0), fixture::userEnglishLine(1, 4, "y", 1, 0)},
                    3,
                    1}),
    [](const ::testing::TestParamInfo<FailureCase> &row) { return std::string(row.param.name); });

// Goes through three states of one program folder: no index files, only the English one, and only
// the Greek one. Each step changes the files on disk and then loads into the same index again.
TEST_F(DictionaryLoaderTest, MissingFilesLoadWhatTheRulesAllow)
{
    fixture::TempDir program;
    fs::create_directories(program.path() / "data");
    state_.ProgramDir = program.programDir();
    loadIndex();
    EXPECT_EQ(usedEnglish(), 0);

    // Only the English index: the English pass is complete and nothing is Greek.
    fs::copy_file(dictionary_->path() / "data/PelmaroI.tbo", program.path() / "data/PelmaroI.tbo");
    // The user's Greek line names an existing entry, but without the shipped Greek index there is
    // nothing to merge it into, so the Greek list stays empty.
    fixture::writeUserFile(state_.CustomGreekIndexFile, {userGreekLine(1, 1, "x")});
    loadIndex();
    EXPECT_EQ(usedEnglish(), 10);
    EXPECT_EQ(usedGreek(), 0);
    EXPECT_EQ(index_.EnglishIndex[1].GreekPos, 0);

    // The Greek index alone, without an English one: nothing at all.
    fs::remove(program.path() / "data/PelmaroI.tbo");
    fs::copy_file(dictionary_->path() / "data/PelmaroHI.tbo", program.path() / "data/PelmaroHI.tbo");
    loadIndex();
    // The ten English records of the previous load must be gone as well. A load that finds no
    // English index still has to clear the old contents.
    EXPECT_EQ(usedEnglish(), 0);
    EXPECT_EQ(usedGreek(), 0);
}

TEST_F(DictionaryLoaderTest, AnEmptyUserFileIsTheSameAsAMissingOne)
{
    fixture::writeFile(state_.CustomEnglishIndexFile, "");
    fixture::writeFile(state_.CustomGreekIndexFile, "");
    loadIndex();
    EXPECT_EQ(usedEnglish(), 10);
    EXPECT_EQ(usedGreek(), 10);
    // Checks the same for paths that are not set at all, a further case beside files that exist
    // but hold nothing.
    state_.CustomEnglishIndexFile.clear();
    state_.CustomGreekIndexFile.clear();
    loadIndex();
    EXPECT_EQ(usedEnglish(), 10);
}

TEST_F(DictionaryLoaderTest, TheDataFolderIsFoundWhateverItsLetterCase)
{
    fixture::TempDir program;
    // Copies the files under a folder name with a capital letter. On a file system that
    // distinguishes case, the loader must search for the folder instead of simply joining the
    // usual lower-case name.
    fs::copy(dictionary_->path() / "data", program.path() / "Data");
    state_.ProgramDir = program.programDir();
    loadIndex();
    EXPECT_EQ(usedEnglish(), 10);
    LoadRtfHeader(state_);
    EXPECT_EQ(state_.RtfHeader, "{" + fixture::header603());
}

TEST_F(DictionaryLoaderTest, RtfHeaderIsReadOnlyWhenTheDescriptionFileHoldsIt)
{
    LoadRtfHeader(state_);
    EXPECT_EQ(state_.RtfHeader, "{" + fixture::header603());

    fixture::TempDir program;
    state_.ProgramDir = program.programDir();
    // A marker value shows whether the call wrote to the field. It must survive both a missing
    // description file and one that is too short.
    state_.RtfHeader = "kept";
    LoadRtfHeader(state_);
    EXPECT_EQ(state_.RtfHeader, "kept");
    // With 602 characters the file ends before the full header, so nothing may be taken from it,
    // not even the part that is there.
    fixture::writeFile(program.path() / "data/Pelmaro.tbo", std::string(602, 'x'));
    LoadRtfHeader(state_);
    EXPECT_EQ(state_.RtfHeader, "kept");
}

// Beyond 30000 records: lines stop being taken, position 30001 keeps Id 0, and the rest stays.
TEST(DictionaryLoaderCapacity, StopsAtThirtyThousandRecords)
{
    std::vector<std::string> english;
    std::vector<std::string> greek;
    // Goes three lines over the limit, so the loader has to stop by itself while there is still
    // input left.
    for (int k = 1; k <= MaxUsedRecords + 3; ++k) {
        english.push_back(line(k, "term"));
        greek.push_back(pelrida::formatGreekIndexLine(static_cast<std::uint16_t>(k), "x"));
    }
    const std::string englishText = scrambledIndex(english);
    const std::string greekText = scrambledIndex(greek);
    // A new entry anchored to the last fixed entry that fits finds no room.
    std::string user =
        pelrida::ScrambleUserText(fixture::userEnglishLine(29999, 40000, "extra", 1, 0), false) + "\r\n" +
        pelrida::ScrambleUserText(fixture::userEnglishLine(30000, 30000, "", 1, 5), false) + "\r\n";
    DictionaryIndex index;
    // The user entry anchored to 29999 takes position 30000, the last one that can be used, and
    // the shipped entry 30000 no longer fits. The addition to 30000 therefore has no record to
    // apply to.
    loadIndexFromText(index, {englishText, user, greekText, std::nullopt});
    EXPECT_EQ(index.EnglishIndex[29999].Id, 29999);
    // The Id 40000 is above 32767, so this also shows that Ids are kept as unsigned 16-bit values.
    EXPECT_EQ(index.EnglishIndex[30000].Id, 40000);
    EXPECT_EQ(index.EnglishIndex[30001].Id, 0);
    EXPECT_EQ(index.GreekIndex[30000].Id, 30000);
    EXPECT_EQ(index.GreekIndex[30001].Id, 0);
    EXPECT_EQ(index.GreekIndex[30001].EnglishPos, 0);
    // The array must not grow to take the extra lines, and the record behind the last used one
    // must remain as the end mark.
    EXPECT_EQ(index.EnglishIndex.size(), static_cast<std::size_t>(IndexCapacity));
    // The insertion happened behind entry 29999, so that entry keeps its position and its link.
    EXPECT_EQ(index.GreekIndex[29999].EnglishPos, 29999);
}

// The plain walk, for comparison: from start upward to the first record with the Id, stopping at Id 0.
int literalLink(const DictionaryIndex &index, std::uint16_t id, int start)
{
    for (int q = start; q < IndexCapacity; ++q) {
        const auto found = index.EnglishIndex[static_cast<std::size_t>(q)].Id;
        // The end mark is tested before the match, so an Id of 0 gives no link instead of the
        // position of the mark. If an Id occurs more than once, the first record at or above start
        // is taken, even if a lower one exists.
        if (found == 0)
            return 0;
        if (found == id)
            return q;
    }
    return 0;
}

TEST(DictionaryLoaderLinking, LinksAsTheLiteralWalkOnRandomIndexes)
{
    // The fixed seed gives the same sequence on each run, so a failing round can be repeated.
    std::mt19937 random(20240611);
    for (int round = 0; round < 20; ++round) {
        const int n = 1 + static_cast<int>(random() % 60);
        std::vector<std::string> english;
        for (int k = 1; k <= n; ++k) {
            // Mostly line numbers, sometimes repeated, out-of-order or zero Ids.
            int id = k;
            // About one Id in six is drawn from 0 to n + 7, which gives repeated Ids, Ids that
            // match no line number, and zeros that end the search early.
            if (random() % 6 == 0)
                id = static_cast<int>(random() % (n + 8));
            english.push_back(line(id, "w"));
        }
        std::vector<std::string> greek;
        // Yields at least one line, since the bound is 1 or more when g is 0. The Ids go up to n +
        // 10, so some headwords have no English entry.
        for (int g = 0; g < 1 + static_cast<int>(random() % 60); ++g)
            greek.push_back(
                pelrida::formatGreekIndexLine(static_cast<std::uint16_t>(1 + random() % (n + 10)), "g"));
        std::string user;
        // The anchors only rise, by 1 to 5 at a time, because a falling anchor would end the
        // merge. If the drawn own Id equals the anchor, the line becomes an addition instead of a
        // new entry.
        for (int anchor = 1; anchor <= n; anchor += 1 + static_cast<int>(random() % 5))
            user +=
                pelrida::ScrambleUserText(
                    fixture::userEnglishLine(anchor, 1 + static_cast<int>(random() % (n + 10)), "u", 1, 0),
                    false) +
                "\r\n";
        std::string userGreek;
        // The anchors run past n, so some of them may name an Id that is not in the Greek list.
        for (int anchor = 1; anchor <= n + 10; anchor += 1 + static_cast<int>(random() % 7))
            userGreek +=
                pelrida::ScrambleUserText(
                    fixture::userGreekLine(anchor, 1 + static_cast<int>(random() % (n + 10)), "h"), false) +
                "\r\n";
        const std::string englishText = scrambledIndex(english);
        const std::string greekText = scrambledIndex(greek);
        DictionaryIndex index;
        loadIndexFromText(index, {englishText, user, greekText, userGreek});

        // The expected back links are rebuilt from the Greek side. Going upward and overwriting
        // lets the last headword win: if Greek records 3 and 7 both link to English position 4,
        // that position must hold 7.
        std::vector<std::uint16_t> expectedGreekPos(IndexCapacity, 0);
        for (int g = 1; g < IndexCapacity && index.GreekIndex[static_cast<std::size_t>(g)].Id != 0; ++g) {
            const auto &r = index.GreekIndex[static_cast<std::size_t>(g)];
            // A user Greek headword ("h") is searched from 1, a fixed one from Id - 5.
            const int start = r.Headword == "h" ? 1 : std::max(static_cast<int>(r.Id) - 5, 1);
            const int q = literalLink(index, r.Id, start);
            ASSERT_EQ(r.EnglishPos, q) << "round " << round << " g " << g;
            if (q != 0)
                expectedGreekPos[static_cast<std::size_t>(q)] = static_cast<std::uint16_t>(g);
        }
        // Compares the whole array, so a back link that should not exist is found too, including
        // one at position 0 or behind the used part.
        for (int q = 0; q < IndexCapacity; ++q)
            ASSERT_EQ(index.EnglishIndex[static_cast<std::size_t>(q)].GreekPos,
                      expectedGreekPos[static_cast<std::size_t>(q)])
                << "round " << round << " q " << q;
    }
}

} // namespace
} // namespace pelmaro
