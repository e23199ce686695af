// Inserting, changing and deleting user entries on a small dictionary: where the lines go, what the
// files hold afterwards, what the loader then lists, and what is refused.

#include "UserEntryFixture.h"

#include <DataFiles.h>
#include <Encoding.h>
#include <Scramblers.h>
#include <UserFileCommit.h>

#include <algorithm>
#include <fstream>

namespace pelmaro::testing {
namespace {

namespace fs = std::filesystem;
using fixture::cp;

// Splits the raw file into lines first and unscrambles each line by itself, so a line can be
// compared with the text the formatting functions make. A file that can't be read gives an empty
// list, the same as an empty file; tests that care about the difference ask fs::exists as well.
std::vector<std::string> restored(const fs::path &file)
{
    std::vector<std::string> out;
    const auto text = pelrida::readWholeFile(file.string());
    if (!text)
        return out;
    pelrida::TextLineReader lines(*text);
    std::string_view raw;
    while (lines.next(raw))
        out.push_back(pelrida::ScrambleUserText(raw, true));
    return out;
}

// Gives the raw, still scrambled bytes. The fallback text lets a before-and-after comparison work
// on a file that isn't there: absent compares equal to absent but differs from an empty file,
// which gives "".
std::string bytesOf(const fs::path &file)
{
    return pelrida::readWholeFile(file.string()).value_or("<missing>");
}

// The expected numbers below rest on the fixture's dictionary of seven entries, balance to wage,
// in which equity has Id 4. The first user entry therefore gets Id 8, and further insertions count
// up from there. Changing the fixture's dictionary changes these numbers.
class UserEntryChangesTest : public UserEntryTest
{
protected:
    std::vector<std::string> englishLines() const { return restored(data() / "PelmaroIC.tbo"); }
    std::vector<std::string> greekLines() const { return restored(data() / "PelmaroHIC.tbo"); }
    // Goes through the loaded index, not the file, so it shows the Id after the last reload. The
    // headword has to be listed at that moment, because the result of entryOf is used as a
    // subscript without a check.
    int idOf(const std::string &headword) const
    {
        return index_.EnglishIndex[static_cast<std::size_t>(entryOf(headword))].Id;
    }
};

TEST_F(UserEntryChangesTest, FirstInsertionIsTheOnlyLineAtPositionOne)
{
    ASSERT_EQ(insert("equity premium", "", "extra return").Error, UserChangeError::None);
    const auto lines = englishLines();
    ASSERT_EQ(lines.size(), 1u);
    // Anchor 4 is equity, the dictionary entry the new headword sorts behind; 8 is the first Id
    // after the dictionary's seven. The block starts at position 1, since positions count from 1,
    // and is 50 long: two braces and 12 characters of four bytes each (\'65 for "e").
    EXPECT_EQ(lines[0], formatUserEnglishLine(4, 8, "equity premium", 1, 50));
    // The description file holds the scrambled block and nothing else: no header and no line end.
    // Blocks are found by the position and length in the index line alone.
    EXPECT_EQ(bytesOf(data() / "PelmaroC.tbo"),
              pelrida::ScrambleUserText(EncodeDescriptionBlock("extra return", "{"), false));
    EXPECT_FALSE(fs::exists(data() / "PelmaroHIC.tbo")) << "no Greek headword: the Greek file is not touched";
    EXPECT_EQ(englishList(), (std::vector<std::string>{"balance", "cost", "demand", "equity",
                                                       "equity premium *", "market", "supply", "wage"}));
    EXPECT_TRUE(problems().empty());
}

TEST_F(UserEntryChangesTest, EmptyDescriptionGivesLengthZeroAtTheNextPosition)
{
    ASSERT_EQ(insert("cost price", "", "abc").Error, UserChangeError::None);
    ASSERT_EQ(insert("cost rate").Error, UserChangeError::None);
    const auto lines = englishLines();
    ASSERT_EQ(lines.size(), 2u);
    const auto second = parseUserEnglishLine(lines[1]);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->BlockLength, 0);
    // "abc" takes 2 + 3 × 4 = 14 bytes at positions 1 to 14, so the next free position is 15. The
    // entry without a description still records that position, with length 0, and adds no bytes to
    // the description file.
    EXPECT_EQ(second->BlockPosition, 1 + 14);
    EXPECT_EQ(bytesOf(data() / "PelmaroC.tbo").size(), 14u);
    EXPECT_TRUE(problems().empty());
}

TEST_F(UserEntryChangesTest, PlacesByKeyAmongDictionaryAndUserEntries)
{
    // The Ids follow the order of insertion, not the order of the list: the two "demand curve"
    // entries get 8 and 11, with "demand deposit" 9 and "demand draft" 10 between them.
    ASSERT_EQ(insert("demand curve").Error, UserChangeError::None);
    // Between "demand" and the user entry anchored to it: after that user entry.
    ASSERT_EQ(insert("demand deposit").Error, UserChangeError::None);
    // Sorting directly behind a user entry: on the next line, with its anchor.
    ASSERT_EQ(insert("demand draft").Error, UserChangeError::None);
    ASSERT_EQ(insert("demand curve").Error, UserChangeError::None) << "the same headword again";
    // Before every key, also an empty key: anchored to the first dictionary entry.
    ASSERT_EQ(insert("aaa").Error, UserChangeError::None);
    ASSERT_EQ(insert("123 ").Error, UserChangeError::None);
    // After every key.
    ASSERT_EQ(insert("zero growth").Error, UserChangeError::None);
    // A user entry is listed behind its anchor, so "aaa" and "123" come after "balance" although
    // their keys sort before it. Among entries with the same anchor the order of the file's lines
    // counts, which is why "123", inserted later, follows "aaa".
    EXPECT_EQ(englishList(),
              (std::vector<std::string>{"balance", "aaa *", "123 *", "cost", "demand", "demand curve *",
                                        "demand curve *", "demand deposit *", "demand draft *", "equity",
                                        "market", "supply", "wage", "zero growth *"}));
    EXPECT_TRUE(problems().empty());
    // The two entries of the same headword: the second inserted is listed second.
    const int first = entryOf("demand curve");
    // entryOf finds the first of the two equal headwords, so the entry after it is the second one.
    // Ids rise with each insertion here, so the smaller Id is the older entry.
    EXPECT_LT(index_.EnglishIndex[static_cast<std::size_t>(first)].Id,
              index_.EnglishIndex[static_cast<std::size_t>(first + 1)].Id);
}

TEST_F(UserEntryChangesTest, HeadwordIsStoredWithoutItsBlanks)
{
    ASSERT_EQ(insert("   cost price  ").Error, UserChangeError::None);
    ASSERT_EQ(englishLines().size(), 1u);
    // The headword field is padded to its fixed width, so a trimmed headword doesn't shorten the
    // line. A line of another length would put the position and length columns in the wrong place.
    EXPECT_EQ(englishLines()[0].size(), UserEnglishLineLength);
    EXPECT_EQ(englishList()[2], "cost price *");
}

TEST_F(UserEntryChangesTest, GreekHeadwordsAreAnchoredToDictionaryGreekHeadwords)
{
    // Before every Greek headword: anchored to the first line of the Greek index.
    ASSERT_EQ(insert("abatement", cp("άβατο"), "").Error, UserChangeError::None);
    // The index has been reloaded by now, but position 1 still holds the dictionary's headword: a
    // user headword goes behind its anchor even when it sorts before it. The expected anchor can
    // therefore be read from the changed index.
    EXPECT_EQ(greekLines(),
              (std::vector<std::string>{formatUserGreekLine(index_.GreekIndex[1].Id, 8, cp("άβατο"))}));
    // After a user Greek headword: anchored to the dictionary one before it, on the next line.
    ASSERT_EQ(insert("abstinence", cp("αβέβαιο"), "").Error, UserChangeError::None);
    const auto lines = greekLines();
    ASSERT_EQ(lines.size(), 2u);
    // Both user headwords share the same anchor, so the order of their lines is what keeps them
    // sorted. The own Id is 9 because the first insertion took 8.
    EXPECT_EQ(lines[1], formatUserGreekLine(index_.GreekIndex[1].Id, 9, cp("αβέβαιο")));
    EXPECT_TRUE(problems().empty());
    // Both are linked to their entries.
    int linked = 0;
    // EnglishPos is a position in EnglishIndex, where 0 means no entry. Testing it first keeps
    // unlinked elements out of the count, and kind 'C' then picks the user entries among the
    // linked ones.
    for (const auto &g : index_.GreekIndex)
        if (g.EnglishPos != 0 && index_.EnglishIndex[g.EnglishPos].Kind == 'C')
            ++linked;
    EXPECT_EQ(linked, 2);
}

// A Greek line names its anchor by Id, and an Id shared by two headwords doesn't say which of them
// is meant. The loader has to place the user headword behind the one it sorts after, not simply
// behind the first with that Id.
TEST_F(UserEntryChangesTest, GreekHeadwordIsListedBehindTheRightHeadwordOfAnEntryWithSeveral)
{
    // "market" has "αγορά" and "χρηματαγορά", both with its Id; "χρυσός" sorts behind the second.
    ASSERT_EQ(insert("gold", cp("χρυσός"), "").Error, UserChangeError::None);
    ASSERT_EQ(insert("agora", cp("αγοραστής"), "").Error, UserChangeError::None);
    std::vector<std::string> greek;
    // Positions start at 1 and the first Id of 0 ends the list. The headwords are converted to
    // UTF-8 so that they compare equal to the literals in this source.
    for (int q = 1; q < IndexCapacity && index_.GreekIndex[static_cast<std::size_t>(q)].Id != 0; ++q)
        greek.push_back(pelrida::Cp1253ToUtf8(index_.GreekIndex[static_cast<std::size_t>(q)].Headword));
    // True only if b comes directly behind the first a. A missing a, or an a at the end of the
    // list, gives false instead of reading past the end.
    const auto after = [&](const std::string &a, const std::string &b) {
        const auto it = std::find(greek.begin(), greek.end(), a);
        return it != greek.end() && it + 1 != greek.end() && *(it + 1) == b;
    };
    EXPECT_TRUE(after("χρηματαγορά", "χρυσός"));
    EXPECT_TRUE(after("αγορά", "αγοραστής"));
    EXPECT_TRUE(problems().empty());
}

TEST_F(UserEntryChangesTest, ChangingAUserEntryMovesItWithANewIdAndItsGreekLine)
{
    ASSERT_EQ(insert("cost price", cp("τιμή κόστους"), "one").Error, UserChangeError::None);
    ASSERT_EQ(insert("market share", cp("μερίδιο αγοράς"), "two").Error, UserChangeError::None);
    // The two insertions took Ids 8 and 9. The change drops entry 8 and inserts again, so the
    // highest Id left is 9 and the new one is 10; the line moves from cost to its new place behind
    // wage.
    ASSERT_EQ(update("cost price", 'C', "wage rate", cp("μισθολογικός συντελεστής"), "three").Error,
              UserChangeError::None);
    EXPECT_EQ(englishList(), (std::vector<std::string>{"balance", "cost", "demand", "equity", "market",
                                                       "market share *", "supply", "wage", "wage rate *"}));
    EXPECT_EQ(idOf("wage rate"), 10) << "one more than the highest Id left";
    // The entry with the highest own Id gets the same Id again.
    ASSERT_EQ(update("wage rate", 'C', "wage rate", "", "four").Error, UserChangeError::None);
    // With "wage rate" taken out the highest Id left is again 9, so the new Id is 10 once more.
    // The replaced entry must not be counted when the next Id is chosen, or it would become 11.
    EXPECT_EQ(idOf("wage rate"), 10);
    EXPECT_EQ(greekLines().size(), 1u) << "the emptied Greek headword is gone";
    UserEntryModel model;
    // The model lists what the user should have after both changes, independent of Ids and
    // positions. Comparing it with the loaded entries also shows that "market share", which was
    // not changed, kept its own text and Greek headword.
    model.Entries = {{"market share", cp("μερίδιο αγοράς"), "two"}, {"wage rate", "", "four"}};
    EXPECT_EQ(loadedUserEntries(index_, state_), model.expected());
    EXPECT_TRUE(problems().empty());
}

// A change must give the same three files, byte for byte, as deleting the entry, reloading and
// inserting the new values. Both routes start from one saved state: the Ids are 8, 9 and 10, entry
// 9 is replaced, and the new entry gets 11 either way.
TEST_F(UserEntryChangesTest, ChangeOfAUserEntryWritesWhatDeletionReloadAndInsertionWrite)
{
    ASSERT_EQ(insert("cost price", cp("τιμή κόστους"), "one").Error, UserChangeError::None);
    ASSERT_EQ(insert("demand curve", cp("καμπύλη ζήτησης"), "two").Error, UserChangeError::None);
    ASSERT_EQ(insert("market share", cp("μερίδιο αγοράς"), "three").Error, UserChangeError::None);
    const fs::path saved = user_.path() / "saved";
    // The copy lies beside the Data folder, not in it, so the changes that follow don't touch it.
    // Without options fs::copy makes the target folder and copies the files directly inside the
    // source.
    fs::copy(data(), saved);
    // The changed entry's literal steps: delete, reload, insert.
    ASSERT_EQ(remove("demand curve").Error, UserChangeError::None);
    ASSERT_EQ(insert("cost rate", cp("ζήτηση χρήματος"), "four").Error, UserChangeError::None);
    const std::string english = bytesOf(data() / "PelmaroIC.tbo"), greek = bytesOf(data() / "PelmaroHIC.tbo"),
                      blocks = bytesOf(data() / "PelmaroC.tbo");
    // The folder is removed before the copy goes back because fs::copy without options fails on
    // files that already exist.
    fs::remove_all(data());
    fs::copy(saved, data());
    // The index in memory still describes the files of the first route. Without this reload the
    // change would work with Ids and positions that no longer match the restored files.
    load();
    ASSERT_EQ(update("demand curve", 'C', "cost rate", cp("ζήτηση χρήματος"), "four").Error,
              UserChangeError::None);
    EXPECT_EQ(bytesOf(data() / "PelmaroIC.tbo"), english);
    EXPECT_EQ(bytesOf(data() / "PelmaroHIC.tbo"), greek);
    EXPECT_EQ(bytesOf(data() / "PelmaroC.tbo"), blocks);
}

TEST_F(UserEntryChangesTest, AdditionsAreAddedReplacedAndRemoved)
{
    ASSERT_EQ(insert("supply curve", "", "curve").Error, UserChangeError::None);
    ASSERT_EQ(insert("wage rate", "", "rate").Error, UserChangeError::None);
    // An addition to an entry with user entries anchored to it goes before their lines.
    ASSERT_EQ(update("supply", 'L', "supply", "", "note").Error, UserChangeError::None);
    const auto lines = englishLines();
    ASSERT_EQ(lines.size(), 3u);
    // An addition line is marked by its anchor and own Id being equal, both the Id of the
    // dictionary entry; with Id 6 the line begins 0000600006. Standing first, it comes before the
    // user entries that share this anchor.
    EXPECT_EQ(lines[0].substr(0, 10), ZeroPad(idOf("supply"), 5) + ZeroPad(idOf("supply"), 5));
    EXPECT_EQ(index_.EnglishIndex[static_cast<std::size_t>(entryOf("supply"))].Kind, 'A');
    EXPECT_TRUE(problems().empty());

    // A longer and a shorter text shift the later blocks; their bytes stay.
    const std::string rateBlock = EncodeDescriptionBlock("rate", "{");
    // The addition's block is an 11-byte prefix, four bytes a character and a closing brace.
    // "note" takes 28 bytes, 500 characters take 2012 and "n" takes 16, so the positions behind it
    // first move up by 1984 and then down by 1996.
    for (const std::string &text : {std::string(500, 'x'), std::string("n")}) {
        ASSERT_EQ(update("supply", 'A', "supply", "", text).Error, UserChangeError::None);
        UserEntryModel model;
        model.Entries = {{"supply curve", "", "curve"}, {"wage rate", "", "rate"}};
        model.Additions["supply"] = text;
        EXPECT_EQ(loadedUserEntries(index_, state_), model.expected());
        EXPECT_TRUE(problems().empty());
    }
    // Emptied: the addition line goes and the entry is a dictionary entry again.
    ASSERT_EQ(update("supply", 'A', "supply", "", "").Error, UserChangeError::None);
    EXPECT_EQ(englishLines().size(), 2u);
    EXPECT_EQ(index_.EnglishIndex[static_cast<std::size_t>(entryOf("supply"))].Kind, 'L');
    // An 'L' entry with an empty text: nothing is written.
    const std::string before = bytesOf(data() / "PelmaroIC.tbo");
    // Nothing to add and nothing to remove is not an error. Changed tells the caller that the
    // files are as they were, while Error stays None, so both have to be looked at.
    const auto result = update("wage", 'L', "wage", "", "");
    EXPECT_EQ(result.Error, UserChangeError::None);
    EXPECT_FALSE(result.Changed);
    EXPECT_EQ(bytesOf(data() / "PelmaroIC.tbo"), before);
}

TEST_F(UserEntryChangesTest, DeletionRenumbersPositionsAndLeavesEmptyFiles)
{
    ASSERT_EQ(insert("cost price", cp("τιμή κόστους"), "one").Error, UserChangeError::None);
    ASSERT_EQ(update("demand", 'L', "demand", "", "addition").Error, UserChangeError::None);
    ASSERT_EQ(insert("market share", "", "three").Error, UserChangeError::None);
    // Blocks of 14, 44 and 22 bytes start at positions 1, 15 and 59. Deleting the first moves the
    // other two down by 14, to 1 and 45, and their index lines must be rewritten to match.
    ASSERT_EQ(remove("cost price").Error, UserChangeError::None);
    EXPECT_TRUE(problems().empty()) << "positions run from 1 without gaps";
    UserEntryModel model;
    model.Entries = {{"market share", "", "three"}};
    model.Additions["demand"] = "addition";
    EXPECT_EQ(loadedUserEntries(index_, state_), model.expected());
    EXPECT_TRUE(greekLines().empty());

    // Only a user entry is deleted; the addition of a dictionary entry stays.
    EXPECT_FALSE(remove("demand").Changed);
    ASSERT_EQ(remove("market share").Error, UserChangeError::None);
    ASSERT_EQ(update("demand", 'A', "demand", "", "").Error, UserChangeError::None);
    // When the last line or block goes, the files stay in place with no bytes. The Greek file is
    // among them because "cost price" was inserted with a Greek headword.
    for (const char *name : {"PelmaroIC.tbo", "PelmaroHIC.tbo", "PelmaroC.tbo"}) {
        ASSERT_TRUE(fs::exists(data() / name)) << name;
        EXPECT_EQ(fs::file_size(data() / name), 0u) << name;
    }
}

TEST_F(UserEntryChangesTest, DeletingWithoutAGreekFileLeavesAnEmptyOne)
{
    ASSERT_EQ(insert("cost price", "", "one").Error, UserChangeError::None);
    // Makes sure that the Greek file found after the deletion was made by the deletion. An
    // insertion without a Greek headword doesn't create it, while a deletion writes it even when
    // there is no Greek line to drop.
    ASSERT_FALSE(fs::exists(data() / "PelmaroHIC.tbo"));
    ASSERT_EQ(remove("cost price").Error, UserChangeError::None);
    ASSERT_TRUE(fs::exists(data() / "PelmaroHIC.tbo"));
    EXPECT_EQ(fs::file_size(data() / "PelmaroHIC.tbo"), 0u);
}

TEST_F(UserEntryChangesTest, RefusedChangesLeaveTheFilesAsTheyWere)
{
    ASSERT_EQ(insert("cost price", cp("τιμή κόστους"), "one").Error, UserChangeError::None);
    // Taken after one successful insertion, so the comparisons below run on files with content and
    // would show a rewrite as well as a loss.
    const std::string english = bytesOf(data() / "PelmaroIC.tbo"), blocks = bytesOf(data() / "PelmaroC.tbo");
    struct Case
    {
        std::string English, Greek, Description;
        UserChangeError Error;
    };
    // Each case breaks one rule and keeps the other fields valid, so the error names the rule
    // under test. The length and control character rules are tried on the English and on the Greek
    // headword, each of which may have 80 bytes.
    const std::vector<Case> cases = {
        {std::string(81, 'a'), "", "", UserChangeError::HeadwordTooLong},
        {"ok", std::string(81, '\xE1'), "", UserChangeError::HeadwordTooLong},
        {"tab\there", "", "", UserChangeError::HeadwordControl},
        {"ok", cp("γραμμή\r\nδύο"), "", UserChangeError::HeadwordControl},
        {"ok", "", std::string(7750, 'x'), UserChangeError::DescriptionTooLong},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(insert(c.English, c.Greek, c.Description).Error, c.Error) << c.English;
        EXPECT_EQ(bytesOf(data() / "PelmaroIC.tbo"), english);
        EXPECT_EQ(bytesOf(data() / "PelmaroC.tbo"), blocks);
    }
    // This one is accepted and changes the files, so it has to come after the comparisons. As a
    // block, 7749 characters take 2 + 7749 × 4 = 30998 bytes; the refused 7750 would take 31002.
    EXPECT_EQ(insert("ok", "", std::string(7749, 'x')).Error, UserChangeError::None)
        << "the longest description shown whole";
}

TEST_F(UserEntryChangesTest, FullOrEmptyIndexesAreRefused)
{
    // The full indexes are built in memory and passed straight to InsertCustomEntry, without going
    // through files. The fillers start behind the seven dictionary entries, and "zz" sorts after
    // "wage", so the index stays in order up to its last usable position.
    DictionaryIndex full = index_;
    for (int p = 8; p <= MaxUsedRecords; ++p) {
        full.EnglishIndex[static_cast<std::size_t>(p)].Id = static_cast<std::uint16_t>(p);
        full.EnglishIndex[static_cast<std::size_t>(p)].Headword = "zz";
        full.EnglishIndex[static_cast<std::size_t>(p)].Kind = 'L';
    }
    // InsertCustomEntry takes the typed values from the state, not as arguments. With the Greek
    // headword empty, the English index is the one that has no room.
    state_.NewEntryEnglish = "new";
    state_.NewEntryGreek.clear();
    EXPECT_EQ(InsertCustomEntry(full, state_, files()).Error, UserChangeError::EnglishIndexFull);

    // Here the English index has room, so the refusal comes from the Greek one. The filler \xF9 is
    // omega in Windows-1253, the last letter, which keeps the index sorted.
    DictionaryIndex fullGreek = index_;
    for (int q = 7; q <= MaxUsedRecords; ++q)
        fullGreek.GreekIndex[static_cast<std::size_t>(q)] = {1, "\xF9", 1};
    state_.NewEntryGreek = cp("νέο");
    EXPECT_EQ(InsertCustomEntry(fullGreek, state_, files()).Error, UserChangeError::GreekIndexFull);

    // Without an entry there is nothing a new line could be anchored to. None of the three refused
    // insertions may have made a file, which the check below relies on.
    const DictionaryIndex empty;
    EXPECT_EQ(InsertCustomEntry(empty, state_, files()).Error, UserChangeError::NoEntries);
    EXPECT_FALSE(fs::exists(data() / "PelmaroIC.tbo"));
}

TEST_F(UserEntryChangesTest, IdsThatWouldPass16BitsTakeTheLowestFreeOne)
{
    DictionaryIndex index = index_;
    auto &e = index.EnglishIndex;
    // Wage moves up one position before its old place is overwritten, so the index stays without
    // gaps. The new entry has Id 65535, the highest 16 bits can hold, so one more than the highest
    // no longer fits.
    e[8] = e[7];
    e[7] = {65535, "top", 1, 0, 'C', 1, 0, 0};
    EXPECT_EQ(NextOwnId(index, 0), 8u) << "7 dictionary entries; 8 is free";
    e[9] = e[8];
    e[8] = {8, "taken", 1, 0, 'C', 1, 0, 0};
    // The second argument is the position of the entry being replaced, 0 for none. With 0, both
    // 65535 and 8 are in use, so the lowest free Id is 9.
    EXPECT_EQ(NextOwnId(index, 0), 9u);
    // Leaving out position 7 removes 65535 from the count; the highest Id is then 8 and the
    // ordinary rule gives 9. Leaving out position 8 instead frees Id 8 but keeps 65535, so the
    // search for the lowest free one gives 8.
    EXPECT_EQ(NextOwnId(index, 7), 9u) << "the replaced entry's Id is not in use";
    EXPECT_EQ(NextOwnId(index, 8), 8u);
}

TEST_F(UserEntryChangesTest, ALineReferringPastTheDescriptionFileIsRefused)
{
    // Written around the engine: the line claims 40 bytes from position 1, but the description
    // file below holds the 7 bytes of "{short}". The damage is in an entry other than the one
    // inserted, and the insertion must still stop instead of carrying a cut block over.
    fixture::writeUserFile(data() / "PelmaroIC.tbo",
                           {fixture::userEnglishLine(3, 50, "demand curve", 1, 40)});
    fixture::writeFile(data() / "PelmaroC.tbo", pelrida::ScrambleUserText("{short}", false));
    load();
    const std::string english = bytesOf(data() / "PelmaroIC.tbo");
    EXPECT_EQ(insert("wage rate", "", "x").Error, UserChangeError::DamagedFile);
    EXPECT_EQ(bytesOf(data() / "PelmaroIC.tbo"), english);
    EXPECT_FALSE(fs::exists(data() / "tempi.tbo")) << "its temporaries are removed";
}

TEST_F(UserEntryChangesTest, MissingDataFolderIsMadeAndUnsetPathsAreRefused)
{
    // The index in memory stays loaded, so the insertion has its anchors although the folder is
    // gone. Clearing the paths afterwards is a different case: there is no place to write to, and
    // the change is refused.
    fs::remove_all(data());
    ASSERT_EQ(insert("cost price").Error, UserChangeError::None);
    EXPECT_TRUE(fs::exists(data() / "PelmaroIC.tbo"));
    ClearUserEntryPaths(state_);
    EXPECT_EQ(insert("cost rate").Error, UserChangeError::PathsUnset);
}

// A link put at one of the temporaries, pointing outside the folder (at a private file, or at
// nothing): the change goes through, the user's files are files of their own, and nothing is
// written outside.
class LinkedTemporaryTest : public UserEntryChangesTest,
                            public ::testing::WithParamInterface<std::tuple<std::string, bool>>
{
};

TEST_P(LinkedTemporaryTest, LinkAtATemporaryIsNeverWrittenThrough)
{
    const auto [temporary, dangling] = GetParam();
    const fs::path outside = user_.path() / "outside";
    const fs::path missing = user_.path() / "missing";
    {
        // The stream is a temporary object, closed at the end of this statement, so the text is on
        // file before the permissions are set and the link is made.
        std::ofstream(outside) << "private";
    }
    // Narrow permissions make a second kind of leak visible: a change that set the mode through
    // the link would alter them, even with the content untouched.
    fs::permissions(outside, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    // The link's target comes first and its own name second. The target needn't exist, which is
    // how the dangling case is made.
    fs::create_symlink(dangling ? missing : outside, data() / temporary);

    ASSERT_EQ(insert("cost price", cp("τιμή κόστους"), "abc").Error, UserChangeError::None);

    EXPECT_EQ(englishLines().size(), 1u);
    EXPECT_EQ(greekLines().size(), 1u);
    // symlink_status looks at the entry itself, where status would follow a link and report the
    // file behind it. A link left under a temporary's name or renamed to one of the user's files
    // therefore fails here.
    for (const auto &entry : fs::directory_iterator(data()))
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(entry.path()))) << entry.path();
    EXPECT_EQ(bytesOf(outside), "private");
    EXPECT_EQ(fs::status(outside).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // Had the change created a file through the dangling link, it would be at this path. Asking
    // for the status of the path itself also notices a link put there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(missing)));
}

// Four temporaries, each with a link to an existing file and a dangling one, give eight runs. The
// values are std::string because the parameter tuple holds strings.
INSTANTIATE_TEST_SUITE_P(Temporaries, LinkedTemporaryTest,
                         ::testing::Combine(::testing::Values(std::string(TempEnglishIndexFileName),
                                                              std::string(TempGreekIndexFileName),
                                                              std::string(TempZizedarFileName),
                                                              std::string(TempCommitRecordFileName)),
                                            ::testing::Bool()));

// The values the change dialog starts with, for a user entry, an addition and a dictionary entry in
// either search language: the description exactly as stored, or, when its block cannot be read,
// what the description pane shows.
struct StartValuesCase
{
    const char *name;
    std::string headword; // of the entry changed
    bool greekMode;
    // The selected row and its counterpart in the other language. In Greek mode rowText is the
    // Greek headword and translation the English one, so the function has to swap them back; a
    // user entry's row also ends in " *", which must not reach the dialog.
    std::string rowText, translation;
    bool descriptionFileGone; // the user description file went after the load
    std::string paneText;
    EditEntryValues expected;
};

// The user entry's description and the addition as the user typed them: blanks at line ends, empty
// lines, RTF specials, what spells a paragraph mark or a line end, Greek bytes.
const std::string UserDescription =
    "  line one \r\n\r\n{\\} \\par \\'0D\\'0A\r\n" + cp("Ελληνικά τέλος") + " \r\n";
const std::string AdditionText = "\r\n my note\t \r\n" + cp("σημείωση");
// The note differs on purpose from AdditionText: no tab and no Greek line. A description taken
// from the pane can thus be told from one read out of the stored block.
const std::string AdditionPane = "body of wage\r\n" + cp("Συμπλήρωση δική σας:") + " \r\n my note \r\n\r\n";

void PrintTo(const StartValuesCase &c, std::ostream *out)
{
    *out << c.name;
}

class EditEntryStartValuesTest : public UserEntryChangesTest,
                                 public ::testing::WithParamInterface<StartValuesCase>
{
};

TEST_P(EditEntryStartValuesTest, AreTheStoredValues)
{
    const StartValuesCase &c = GetParam();
    ASSERT_EQ(insert("equity premium", cp("ασφάλιστρο"), UserDescription).Error, UserChangeError::None);
    ASSERT_EQ(update("wage", 'L', "wage", cp("μισθός"), AdditionText).Error, UserChangeError::None);
    // Removed after the last reload, so the index still lists the entries with their positions and
    // lengths while their blocks can no longer be read. That is the state in which the pane's text
    // is used.
    if (c.descriptionFileGone)
        fs::remove(data() / "PelmaroC.tbo");
    // The position comes from the English headword in both modes; greekMode tells only which
    // language rowText is in.
    const EditEntryValues values = EditEntryStartValues(index_, state_, entryOf(c.headword), c.rowText,
                                                        c.translation, c.greekMode, c.paneText);
    EXPECT_EQ(values.English, c.expected.English);
    EXPECT_EQ(values.Greek, c.expected.Greek);
    EXPECT_EQ(values.Description, c.expected.Description);
    EXPECT_EQ(values.Kind, c.expected.Kind);
}

// For a dictionary entry the expected description is empty, since the pane's body is not the
// user's text. The same holds for an addition whose block and heading are both missing: without
// the heading nothing marks where the user's part begins.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EditEntryStartValuesTest,
    ::testing::Values(StartValuesCase{"UserEntryInEnglish",
                                      "equity premium",
                                      false,
                                      "equity premium *",
                                      cp("ασφάλιστρο"),
                                      false,
                                      "line one \r\n...",
                                      {"equity premium", cp("ασφάλιστρο"), UserDescription, 'C'}},
                      StartValuesCase{"UserEntryInGreek",
                                      "equity premium",
                                      true,
                                      cp("ασφάλιστρο *"),
                                      "equity premium",
                                      false,
                                      "",
                                      {"equity premium", cp("ασφάλιστρο"), UserDescription, 'C'}},
                      StartValuesCase{"Addition",
                                      "wage",
                                      false,
                                      "wage",
                                      cp("μισθός"),
                                      false,
                                      AdditionPane,
                                      {"wage", cp("μισθός"), AdditionText, 'A'}},
                      StartValuesCase{"AdditionInGreek",
                                      "wage",
                                      true,
                                      cp("μισθός"),
                                      "wage",
                                      false,
                                      AdditionPane,
                                      {"wage", cp("μισθός"), AdditionText, 'A'}},
                      StartValuesCase{"DictionaryEntry",
                                      "cost",
                                      false,
                                      "cost",
                                      cp("κόστος"),
                                      false,
                                      "body of cost\r\n",
                                      {"cost", cp("κόστος"), "", 'L'}},
                      // Without the block: the pane's text after its leading blanks, its trailing ones kept.
                      StartValuesCase{"UserEntryWithoutItsBlock",
                                      "equity premium",
                                      false,
                                      "equity premium *",
                                      cp("ασφάλιστρο"),
                                      true,
                                      " \r\n shown text \r\n\r\n",
                                      {"equity premium", cp("ασφάλιστρο"), "shown text \r\n\r\n", 'C'}},
                      // The one character after the heading's colon is skipped, then the leading blanks.
                      StartValuesCase{"AdditionWithoutItsBlock",
                                      "wage",
                                      false,
                                      "wage",
                                      cp("μισθός"),
                                      true,
                                      AdditionPane,
                                      {"wage", cp("μισθός"), "my note \r\n\r\n", 'A'}},
                      StartValuesCase{"AdditionWithoutItsBlockOrHeading",
                                      "wage",
                                      false,
                                      "wage",
                                      cp("μισθός"),
                                      true,
                                      "body of wage\r\n",
                                      {"wage", cp("μισθός"), "", 'A'}}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
} // namespace pelmaro::testing
