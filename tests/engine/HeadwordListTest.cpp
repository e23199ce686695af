/*
 * Checks headword searching by building small dictionary indexes in memory and comparing the rows
 * a search returns with expected ones. IndexBuilder fills the index, startsOf derives the letter
 * starts from it, and both go into a HeadwordList. The fixture's fill and the random tests also
 * run the same query through the literal namespace, a plain second implementation, so a fault in
 * the list shows even where no rows were written by hand. Text goes in as CP1253 bytes and is
 * turned back to UTF-8 for comparing and for failure messages.
 */
#include "HeadwordList.h"
#include "ComparisonKeys.h"
#include "Encoding.h"
#include "EnginePrinters.h"
#include "LiteralHeadwordList.h"

#include <gtest/gtest.h>

#include <random>

using namespace pelmaro;

namespace {

// CP1253 holds a Greek letter in one byte. The tests rely on that when they take G("ς")[0] as a
// whole letter or pick a random position in a Greek alphabet; in UTF-8 both would cut a letter in
// half.
std::string G(std::string_view utf8)
{
    return pelrida::Utf8ToCp1253(utf8);
}

// Builds an index by hand: English entries in order, Greek headwords linked by entry number.
class IndexBuilder
{
public:
    IndexBuilder &english(std::string headword, char kind = 'L', int matchStart = 1)
    {
        // Counting before use makes the first entry number 1. Slot 0 stays empty, which lets 0
        // stand for "no entry" in the links.
        int p = ++english_;
        auto &e = index.EnglishIndex[p];
        e.Id = static_cast<std::uint16_t>(p);
        e.Headword = std::move(headword);
        e.Kind = kind;
        e.MatchStart = static_cast<std::uint8_t>(matchStart);
        return *this;
    }
    IndexBuilder &greek(std::string headword, int entryNo)
    {
        int g = ++greek_;
        auto &r = index.GreekIndex[g];
        // The scans in startsOf end at the first Id of 0. An unlinked headword therefore gets a
        // nonzero Id, 9999, while its EnglishPos of 0 records the missing link.
        r.Id = static_cast<std::uint16_t>(entryNo == 0 ? 9999 : entryNo);
        r.Headword = std::move(headword);
        r.EnglishPos = static_cast<std::uint16_t>(entryNo);
        // The link is kept in both directions. When several Greek headwords name the same entry,
        // each keeps its EnglishPos but GreekPos holds the last one added. Without the test an
        // unlinked headword would write into slot 0.
        if (entryNo != 0)
            index.EnglishIndex[entryNo].GreekPos = static_cast<std::uint16_t>(g);
        return *this;
    }
    // Open to the tests, which cut links in it. Those that do so build a new HeadwordList from the
    // changed index before asking again.
    DictionaryIndex index;

private:
    int english_ = 0;
    int greek_ = 0;
};

// Letter starts computed from the index itself, as the data build computes them.
LetterStarts startsOf(const DictionaryIndex &index)
{
    LetterStarts s;
    // A letter that begins no headword keeps start 1, so a search for it runs from the first row.
    // In the fixture that holds for "q", while "c" gets 2 and "m" gets 6.
    s.English.fill(1);
    s.Greek.fill(1);
    std::array<bool, 26> seenE{};
    std::array<bool, 25> seenG{};
    // Needs an unused slot with Id 0 behind the last entry, or the loop would run on past the
    // filled part.
    for (int p = 1; index.EnglishIndex[p].Id != 0; ++p) {
        auto c = static_cast<unsigned char>(
            pelrida::asciiLowerCase(index.EnglishIndex[p].Headword.substr(0, 1))[0]);
        // The first headword of a letter wins; later ones must not move the start. Headwords
        // beginning with a digit, blank or sign set no start.
        if (c >= 'a' && c <= 'z' && !seenE[c - 'a']) {
            seenE[c - 'a'] = true;
            s.English[c - 'a'] = static_cast<std::uint16_t>(p);
        }
    }
    for (int g = 1; index.GreekIndex[g].Id != 0; ++g) {
        std::string key = pelrida::GreekSearchKey(index.GreekIndex[g].Headword, 1);
        // The folded key puts accented and capital initials under their plain letter. Slots run
        // from α at 0xE1 to ω at 0xF9, which makes 25 with ς included: κ is 0xEA and lands in slot
        // 9. An empty key becomes 0, falls outside the range and is skipped.
        auto c = key.empty() ? 0u : static_cast<unsigned char>(key[0]);
        if (c >= 0xE1 && c <= 0xF9 && !seenG[c - 0xE1]) {
            seenG[c - 0xE1] = true;
            s.Greek[c - 0xE1] = static_cast<std::uint16_t>(g);
        }
    }
    return s;
}

std::vector<std::string> texts(const std::vector<ListRow> &rows)
{
    std::vector<std::string> out;
    for (const ListRow &r : rows)
        out.push_back(pelrida::Cp1253ToUtf8(r.Text));
    return out;
}

// Each test gets its own index and list, so one that cuts links does not disturb the next.
class HeadwordListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        b.english("absorption")             // 1
            .english("cost")                // 2
            .english("cost accounting")     // 3
            .english("cost-push inflation") // 4
            .english("costing")             // 5
            .english("my costs", 'C')       // 6 user entry
            .english("demand", 'A')         // 7 with an addition
            .english("the market", 'L', 5)  // 8 compared from "market"
            .english("3-D printing")        // 9
            .english("zloty");              // 10
        // Greek rows have their own numbering: "κόστος" is row 3 and points to entry 2. Entry 6
        // and its Greek headword both happen to be number 6, which the tests that unlink them use.
        b.greek(G("απορρόφηση"), 1)
            .greek(G("ζήτηση"), 7)
            .greek(G("κόστος"), 2)
            .greek(G("κόστος λογιστικής"), 3)
            .greek(G("κοστολόγηση"), 5)
            .greek(G("κόστη μου"), 6)
            .greek(G("σοφός"), 10)
            .greek(G("ορφανό"), 0); // links to no entry
        list = std::make_unique<HeadwordList>(b.index, startsOf(b.index));
    }
    std::vector<std::string> fill(TextMode mode, std::string_view text, bool greek)
    {
        auto rows = list->Fill(mode, text, greek, false);
        // Whole rows are compared here, entry numbers included, since the texts returned below no
        // longer carry them. The check does not stop the test, so the caller's comparison with the
        // expected rows still runs.
        EXPECT_EQ(rows, literal::Fill(b.index, startsOf(b.index), mode, text, greek, false)) << text;
        return texts(rows);
    }
    IndexBuilder b;
    std::unique_ptr<HeadwordList> list;
};

using Rows = std::vector<std::string>;

// A key without a match loses characters from its end until some row fits: "costx" becomes "cost".
// "the" stays empty even when cut to "t", because entry 8 is compared from column 5, as "market".
// The search for "market" begins at entry 6, where "m" first occurs, and reaches entry 8 from
// there.
TEST_F(HeadwordListTest, EnglishPrefixSearch)
{
    struct Case
    {
        const char *typed;
        Rows rows;
    } cases[] = {
        {"cost", {"cost", "cost accounting", "cost-push inflation", "costing"}},
        {"COST", {"cost", "cost accounting", "cost-push inflation", "costing"}},
        {"cost ", {"cost accounting"}},                                              // trailing blank counts
        {"costx", {"cost", "cost accounting", "cost-push inflation", "costing"}},    // shortened to "cost"
        {"costpush", {"cost", "cost accounting", "cost-push inflation", "costing"}}, // hyphen must be typed
        {"cost-p", {"cost-push inflation"}},
        {"market", {"the market"}}, // from its match-start column
        {"the", {}},                // not through its beginning
        {"q", {}},                  // nothing from the letter's start on
        {"3", {"3-D printing"}},    // no letter range: looked for from the first headword
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(fill(TextMode::Start, c.typed, false), c.rows);
    }
}

TEST_F(HeadwordListTest, GreekPrefixSearchFoldsAccentsAndCase)
{
    const Rows kostos = {"κόστος", "κόστος λογιστικής"};
    EXPECT_EQ(fill(TextMode::Start, G("Κόστος"), true), kostos);
    EXPECT_EQ(fill(TextMode::Start, G("κοστος"), true), kostos);
    // The last capital sigma folds to σ, not ς: the full key fails and the list is that of "κοστο".
    EXPECT_EQ(fill(TextMode::Start, G("ΚΟΣΤΟΣ"), true), fill(TextMode::Start, G("κοστο"), true));
    EXPECT_EQ(fill(TextMode::Start, G("κοστο"), true), (Rows{"κόστος", "κόστος λογιστικής", "κοστολόγηση"}));
    // A key beginning with ς scans from position 1 and, shortened to ς, finds nothing.
    EXPECT_EQ(fill(TextMode::Start, G("ςα"), true), Rows{});
}

// Rows come in index order, and the capitals ΣΤ match στ inside a word. The 42-character key is
// longer than any headword in the fixture, so a comparison that subtracts its length from the
// headword's must cope with a negative result.
TEST_F(HeadwordListTest, ContainAndEnd)
{
    EXPECT_EQ(fill(TextMode::Contain, "cost", false),
              (Rows{"cost", "cost accounting", "cost-push inflation", "costing", "my costs *"}));
    EXPECT_EQ(fill(TextMode::End, "ing", false), (Rows{"cost accounting", "costing", "3-D printing"}));
    EXPECT_EQ(fill(TextMode::End, "a very long key that no headword ends with", false), Rows{});
    EXPECT_EQ(fill(TextMode::Contain, G("ΣΤ"), true),
              (Rows{"κόστος", "κόστος λογιστικής", "κοστολόγηση", "κόστη μου *"}));
}

// Kind 'C' adds " *" to the text and kind 'A' does not. The Greek row has no kind of its own in
// the builder, so its mark comes from the English entry it links to.
TEST_F(HeadwordListTest, UserEntriesAreMarkedAdditionsAreNot)
{
    EXPECT_EQ(fill(TextMode::Start, "my", false), Rows{"my costs *"});
    EXPECT_EQ(fill(TextMode::Start, G("κόστη"), true), Rows{"κόστη μου *"});
    EXPECT_EQ(fill(TextMode::Start, "demand", false), Rows{"demand"});
}

TEST_F(HeadwordListTest, GreekRowsNameTheirEnglishEntry)
{
    auto rows = list->Fill(TextMode::Start, G("ζήτηση"), true, false);
    // Stops the test on a wrong count, because the next line reads the first row.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].EntryNo, 7);
}

// The number given is that of the English entry in both languages; for Greek the text is found
// through GreekPos, so entry 3 leads to Greek row 4.
TEST_F(HeadwordListTest, SpecificRow)
{
    EXPECT_EQ(list->Specific(3, false), (ListRow{"cost accounting", 3}));
    EXPECT_EQ(list->Specific(3, true), (ListRow{G("κόστος λογιστικής"), 3}));
    // An entry without a Greek headword gives an empty row in Greek, " *" alone for a user entry.
    EXPECT_EQ(list->Specific(8, true), (ListRow{"", 8}));
    b.index.EnglishIndex[6].GreekPos = 0;
    HeadwordList relisted(b.index, startsOf(b.index));
    EXPECT_EQ(relisted.Specific(6, true), (ListRow{" *", 6}));
}

TEST_F(HeadwordListTest, UserEntriesOnly)
{
    // Additions are listed along with user entries, though without a mark. The order is that of
    // the index asked: entry 6 precedes 7 in English, but Greek row 2 ("ζήτηση") precedes row 6.
    EXPECT_EQ(texts(list->CustomEntries(false)), (Rows{"my costs *", "demand"}));
    EXPECT_EQ(texts(list->CustomEntries(true)), (Rows{"ζήτηση", "κόστη μου *"}));
    // Both directions of the link are cut, so neither side can still lead to the other.
    b.index.EnglishIndex[6].GreekPos = 0;
    b.index.GreekIndex[6].EnglishPos = 0;
    HeadwordList relisted(b.index, startsOf(b.index));
    EXPECT_EQ(texts(relisted.CustomEntries(true)), (Rows{"ζήτηση"})); // no Greek headword, not listed
    EXPECT_EQ(texts(relisted.CustomEntries(false)), (Rows{"my costs *", "demand"}));
}

// Unlike a prefix search, a criterion is neither folded nor shortened, and an empty one sets no
// condition. Headwords are still compared in folded form: "κοσ" finds "κόστος" but "κόσ" does not.
// "ost" with "ing" leaves entries 3 and 5, as "cost" fails the ending.
TEST_F(HeadwordListTest, MultiCriteriaAreComparedAsTyped)
{
    struct Case
    {
        const char *start, *contain, *end;
        Rows rows;
    } cases[] = {
        {"cost", "", "", {"cost", "cost accounting", "cost-push inflation", "costing"}},
        {"Cost", "", "", {}}, // a capital matches no headword
        {"", "ost", "ing", {"cost accounting", "costing"}},
        {"", "", "tion", {"absorption", "cost-push inflation"}},
        {"market", "", "", {"the market"}},
        {"the", "", "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start + std::string("|") + c.contain + "|" + c.end);
        auto rows = list->Multi(c.start, c.contain, c.end, false);
        EXPECT_EQ(rows, literal::Multi(b.index, c.start, c.contain, c.end, false));
        EXPECT_EQ(texts(rows), c.rows);
    }
    EXPECT_EQ(texts(list->Multi(G("κοσ"), "", G("ος"), true)), Rows{"κόστος"});
    EXPECT_EQ(texts(list->Multi(G("Κοσ"), "", "", true)), Rows{});
    EXPECT_EQ(texts(list->Multi(G("κόσ"), "", "", true)), Rows{}); // accented criterion
}

TEST(HeadwordListLanguage, MultiLanguageFollowsFirstNonEmptyCriterion)
{
    EXPECT_TRUE(HeadwordList::MultiIsGreek("", G("κόστος"), "cost"));
    EXPECT_FALSE(HeadwordList::MultiIsGreek("", "cost", G("κόστος")));
    EXPECT_FALSE(HeadwordList::MultiIsGreek("", "", ""));
    // ΐ and ΰ are 0xC0 and 0xE0, the bytes just before Α and α. A range that begins one too low
    // would let them in.
    EXPECT_TRUE(IsGreekInitial(G("Ϋ")[0]));
    EXPECT_FALSE(IsGreekInitial(G("ΐ")[0]));
    EXPECT_FALSE(IsGreekInitial(G("ΰ")[0]));
    EXPECT_TRUE(IsGreekInitial(G("ς")[0]));
}

// Outer blanks and case do not count, but the whole key must agree: "κόστο" is a mere prefix of
// entry 2. In English the typed hyphen stays while the headword's is dropped, so "costpush
// inflation" is the exact form of entry 4. In Greek the typed hyphen is dropped too.
TEST_F(HeadwordListTest, ExactMatch)
{
    struct Case
    {
        std::string typed;
        int entry;
        bool greek;
        bool exact;
    } cases[] = {
        {"cost", 2, false, true},
        {"COST", 2, false, true},
        {"  cost  ", 2, false, true},
        {"cost-push inflation", 4, false, false}, // the headword's key has lost its hyphen
        {"costpush inflation", 4, false, true},
        {"3-D printing", 9, false, false},
        {G("κόστος"), 2, true, true},
        {G("Κόστος"), 2, true, true},
        {G("κοστος"), 2, true, true},
        {G("κό-στος"), 2, true, true}, // a typed hyphen makes no difference
        {G("κόστο"), 2, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(pelrida::Cp1253ToUtf8(c.typed));
        EXPECT_EQ(IsExactMatch(b.index, c.entry, c.typed, c.greek), c.exact);
    }
}

// Random dictionaries and keys: the engine's one-pass scans give the rows of the literal algorithm.
TEST(HeadwordListOracle, RandomDictionariesGiveTheLiteralRows)
{
    // A fixed seed repeats the same dictionaries and keys on the next run, so a failing round and
    // key can be found again.
    std::mt19937 rng(1253);
    const std::string latin = "abcdefz -'.";
    const std::string greek = G("αβγκοσςάόΑΚΣΫ-(");
    auto word = [&](const std::string &alphabet, int maxLen) {
        std::string w;
        int n = 1 + int(rng() % maxLen);
        for (int i = 0; i < n; ++i)
            w += alphabet[rng() % alphabet.size()];
        return w;
    };
    for (int round = 0; round < 10; ++round) {
        IndexBuilder b;
        std::vector<std::string> heads;
        for (int i = 0; i < 300; ++i)
            heads.push_back(word(latin, 8));
        std::sort(heads.begin(), heads.end());
        // About one entry in ten gets a match start from 0 to 3. Headwords are 1 to 8 characters
        // long, so a start of 0 and one beyond the headword's end both occur.
        for (int i = 0; i < 300; ++i)
            b.english(heads[i], "LLLLCA"[rng() % 6], rng() % 10 == 0 ? int(rng() % 4) : 1);
        // Greek rows are unsorted and linked at random, so some entries get several Greek
        // headwords and others none.
        for (int i = 0; i < 300; ++i)
            b.greek(word(greek, 8), 1 + int(rng() % 300));
        LetterStarts starts = startsOf(b.index);
        // Odd rounds replace the English starts with numbers from 0 to 49 that have nothing to do
        // with the letters. The list must then give the literal rows for whatever starts it is
        // handed, so this has to come before it is built.
        if (round % 2)
            for (auto &s : starts.English)
                s = static_cast<std::uint16_t>(rng() % 50);
        HeadwordList list(b.index, starts);
        for (int k = 0; k < 100; ++k) {
            bool inGreek = k % 2;
            std::string key = word(inGreek ? greek : latin, 5);
            bool customOnly = k % 7 == 0;
            for (TextMode mode : {TextMode::Start, TextMode::Contain, TextMode::End}) {
                // An assertion that ends the test at the first difference, instead of reporting
                // thousands of them.
                ASSERT_EQ(list.Fill(mode, key, inGreek, customOnly),
                          literal::Fill(b.index, starts, mode, key, inGreek, customOnly))
                    << "round " << round << " key " << pelrida::Cp1253ToUtf8(key);
            }
        }
        // Random keys often miss, so every beginning of each seventh headword is typed as well.
        for (int p = 1; p <= 300; p += 7) {
            const std::string &h = b.index.EnglishIndex[p].Headword;
            for (std::size_t n = 1; n <= h.size(); ++n)
                ASSERT_EQ(list.Fill(TextMode::Start, h.substr(0, n), false, false),
                          literal::Fill(b.index, starts, TextMode::Start, h.substr(0, n), false, false));
        }
    }
}

// One list kept over a session of typing, erasing, retyping and switching language, on a dictionary
// whose keys are far from index order (match starts above 1, user entries out of order) and whose
// letters list hundreds of rows: every keystroke gives the literal rows, in index order.
TEST(HeadwordListOracle, ATypingSessionGivesTheLiteralRowsAtEveryKeystroke)
{
    std::mt19937 rng(2000);
    // Five characters for 2000 headwords make many of them share a beginning, which gives the long
    // lists checked at the end.
    const std::string latin = "abc -";
    const std::string greek = G("αβγάΑ");
    auto word = [&](const std::string &alphabet, int maxLen) {
        std::string w;
        for (int i = 0, n = 1 + int(rng() % maxLen); i < n; ++i)
            w += alphabet[rng() % alphabet.size()];
        return w;
    };
    IndexBuilder b;
    std::vector<std::string> heads;
    for (int i = 0; i < 2000; ++i)
        heads.push_back(word(latin, 7));
    std::sort(heads.begin(), heads.end());
    for (int i = 0; i < 2000; ++i) {
        // Every fifth row is out of order, as user entries merged behind their anchor can be.
        const std::string h = i % 5 == 4 ? word(latin, 7) : heads[static_cast<std::size_t>(i)];
        b.english(h, "LLLCA"[rng() % 5], rng() % 8 == 0 ? 2 + int(rng() % 3) : 1);
    }
    for (int i = 0; i < 2000; ++i)
        b.greek(word(greek, 7), 1 + int(rng() % 2000));
    const LetterStarts starts = startsOf(b.index);
    // Built once, outside the loop. A new list for each key would hide errors carried over from
    // one keystroke to the next.
    const HeadwordList list(b.index, starts);
    std::string typed;
    bool inGreek = false;
    std::size_t longest = 0;
    for (int k = 0; k < 1500; ++k) {
        const unsigned action = rng() % 10;
        // Six in ten steps type, three erase and one switches language. An empty key is always
        // typed into, so pop_back never meets an empty string; erasing the last character still
        // sends an empty key to Fill.
        if (action < 6 || typed.empty())
            typed += (inGreek ? greek : latin)[rng() % (inGreek ? greek.size() : latin.size())];
        else if (action < 9)
            typed.pop_back();
        else {
            // The key is dropped with the language, and no search is made in this step.
            inGreek = !inGreek;
            typed.clear();
            continue;
        }
        const auto rows = list.Fill(TextMode::Start, typed, inGreek, false);
        ASSERT_EQ(rows, literal::Fill(b.index, starts, TextMode::Start, typed, inGreek, false))
            << "keystroke " << k << " key " << pelrida::Cp1253ToUtf8(typed);
        longest = std::max(longest, rows.size());
    }
    EXPECT_GT(longest, 300u); // long lists out of index order were among them
}

} // namespace
