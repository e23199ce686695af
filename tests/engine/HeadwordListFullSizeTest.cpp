// The list engine against the literal scans at full size: the shipped dictionary (built from the
// committed authoring text), the shipped dictionary with a few user entries merged, a generated
// dictionary of 19049 English and about 17643 Greek headwords made by the data build, and one that
// fills the index to its capacity with user entries and additions. Every fill mode, both languages,
// with and without the user-entries-only filter, for prefixes of the headwords and for random keys.

#include "DictionaryFixture.h"
#include "FullSizeDictionary.h"
#include "LiteralHeadwordList.h"

#include <ComparisonKeys.h>
#include <DataBuild.h>
#include <DataFiles.h>
#include <DictionaryLoader.h>
#include <Encoding.h>
#include <EntryDisplay.h>
#include <LetterRanges.h>
#include <PelridaState.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <set>

using namespace pelmaro;

namespace {

struct Loaded
{
    std::unique_ptr<fixture::TempDir> Dir; // the user files, or the whole generated dictionary
    DictionaryIndex Index;
    LetterStarts Letters;
    std::vector<std::string> English, Greek; // headwords in index order, user entries included
};

void collectHeadwords(Loaded &d)
{
    for (std::size_t p = 1; d.Index.EnglishIndex[p].Id != 0; ++p)
        d.English.push_back(d.Index.EnglishIndex[p].Headword);
    for (std::size_t g = 1; d.Index.GreekIndex[g].Id != 0; ++g)
        d.Greek.push_back(d.Index.GreekIndex[g].Headword);
}

pelrida::PelridaState shippedState()
{
    pelrida::PelridaState state;
    state.ProgramDir = std::string(PELMARO_MEDIUM_DIR) + "/";
    return state;
}

// New user entries after the entries at the positions anchors of the fixed index, each with a Greek
// headword placed after the Greek headword at the same share of the Greek index, and additions to
// the entries at the positions amended. The user files list their lines in the order of their
// anchors, as the program writes them.
void writeUserEntries(Loaded &d, pelrida::PelridaState &state, const DictionaryIndex &fixed,
                      const std::vector<int> &anchors, const std::vector<int> &amended)
{
    static const char *const English[] = {"market basket", "cost-push inflation", "The shadow price",
                                          "yield curve",   "9 bond ladder",       "quota rent"};
    static const char *const Greek[] = {"καλάθι αγοράς",    "πληθωρισμός κόστους", "σκιώδης τιμή",
                                        "καμπύλη απόδοσης", "Άυλο κεφάλαιο",       "πρόσοδος ποσόστωσης"};
    long long fixedEnglish = 0, fixedGreek = 0;
    while (fixed.EnglishIndex[static_cast<std::size_t>(fixedEnglish + 1)].Id != 0)
        ++fixedEnglish;
    while (fixed.GreekIndex[static_cast<std::size_t>(fixedGreek + 1)].Id != 0)
        ++fixedGreek;
    std::vector<std::pair<int, std::string>> englishLines, greekLines; // anchor position, line
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        const int own = 31000 + static_cast<int>(i);
        const auto p = static_cast<std::size_t>(anchors[i]);
        englishLines.emplace_back(
            anchors[i], fixture::userEnglishLine(fixed.EnglishIndex[p].Id, own, English[i % 6], 1, 5));
        const auto g =
            static_cast<std::size_t>(std::max<long long>(1, anchors[i] * fixedGreek / fixedEnglish));
        greekLines.emplace_back(static_cast<int>(g), fixture::userGreekLine(fixed.GreekIndex[g].Id, own,
                                                                            fixture::cp(Greek[i % 6])));
    }
    for (int p : amended) {
        const int id = fixed.EnglishIndex[static_cast<std::size_t>(p)].Id;
        englishLines.emplace_back(p, fixture::userEnglishLine(id, id, "", 1, 5));
    }
    const auto write = [](std::vector<std::pair<int, std::string>> lines, const std::string &file) {
        std::stable_sort(lines.begin(), lines.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        std::vector<std::string> text;
        for (auto &line : lines)
            text.push_back(std::move(line.second));
        fixture::writeUserFile(file, text);
    };
    state.CustomEnglishIndexFile = (d.Dir->path() / "PelmaroIC.tbo").string();
    state.CustomGreekIndexFile = (d.Dir->path() / "PelmaroHIC.tbo").string();
    write(englishLines, state.CustomEnglishIndexFile);
    write(greekLines, state.CustomGreekIndexFile);
}

const Loaded &shipped()
{
    static const Loaded d = [] {
        Loaded out;
        LoadZizedar(out.Index, shippedState());
        out.Letters = CompiledLetterStarts();
        collectHeadwords(out);
        return out;
    }();
    return d;
}

const Loaded &shippedWithUserEntries()
{
    static const Loaded d = [] {
        Loaded out;
        out.Dir = std::make_unique<fixture::TempDir>();
        const DictionaryIndex &fixed = shipped().Index;
        const auto count = static_cast<int>(shipped().English.size());
        std::vector<int> anchors, amended;
        for (int p = 5; p <= count; p += count / 6)
            anchors.push_back(p);
        for (int p = 11; p <= count; p += count / 5)
            amended.push_back(p);
        pelrida::PelridaState state = shippedState();
        writeUserEntries(out, state, fixed, anchors, amended);
        LoadZizedar(out.Index, state);
        out.Letters = CompiledLetterStarts();
        collectHeadwords(out);
        return out;
    }();
    return d;
}

constexpr int GeneratedEnglish = 19049;
constexpr int GeneratedGreek = 17643;

// The words of the generated fixture, put through the data build: each English headword with the
// Greek headwords that translate it (until GeneratedGreek of them), a short rich-text body each.
// The letter tables come from the built index files, as the developer build computes them.
const Loaded &generated()
{
    static const Loaded d = [] {
        Loaded out;
        out.Dir = std::make_unique<fixture::TempDir>();
        const fixture::GeneratedDictionary words = fixture::GenerateDictionary(GeneratedEnglish);
        std::map<int, std::vector<std::string>> greekOf; // English position -> Greek headwords
        for (std::size_t g = 1; words.Index.GreekIndex[g].Id != 0; ++g)
            greekOf[words.Index.GreekIndex[g].EnglishPos].push_back(words.Index.GreekIndex[g].Headword);
        std::vector<fixture::Entry> entries;
        int greekCount = 0;
        for (std::size_t p = 1; words.Index.EnglishIndex[p].Id != 0; ++p) {
            const TEnglishIndexEntry &e = words.Index.EnglishIndex[p];
            if (e.Kind == 'C')
                continue;
            fixture::Entry entry;
            entry.English = e.Headword;
            for (const std::string &g : greekOf[static_cast<int>(p)]) {
                if (greekCount == GeneratedGreek)
                    break;
                entry.Greek += (entry.Greek.empty() ? "" : ";") + g;
                ++greekCount;
            }
            entry.Body = "{\\b " + e.Headword + "} " + entry.Greek + "\\par an economic term";
            entries.push_back(std::move(entry));
        }
        fixture::buildDictionary(out.Dir->path(), entries);

        pelrida::PelridaState state;
        state.ProgramDir = out.Dir->programDir();
        DictionaryIndex fixed;
        LoadZizedar(fixed, state);
        std::vector<int> anchors, amended;
        for (int p = 700; p <= GeneratedEnglish; p += 2900)
            anchors.push_back(p);
        for (int p = 1500; p <= GeneratedEnglish; p += 3100)
            amended.push_back(p);
        writeUserEntries(out, state, fixed, anchors, amended);
        LoadZizedar(out.Index, state);

        const auto tables = pelrida::computeLetterRanges(dataFilePath(state, pelrida::EnglishIndexFileName),
                                                         dataFilePath(state, pelrida::GreekIndexFileName));
        out.Letters = LetterStartsOf(tables.English, tables.Greek);
        collectHeadwords(out);
        return out;
    }();
    return d;
}

// A generated dictionary that fills the index nearly to its capacity, user entries and additions
// merged, loaded from index texts as the data build writes them.
const Loaded &capacity()
{
    static const Loaded d = [] {
        fixture::GeneratedDictionary words = fixture::GenerateDictionary(MaxUsedRecords - 40);
        Loaded out;
        out.Index = std::move(words.Index);
        out.Letters = words.Letters;
        collectHeadwords(out);
        return out;
    }();
    return d;
}

// Every prefix of every step-th headword, leading blanks left out, as the user types it.
std::vector<std::string> prefixes(const std::vector<std::string> &headwords, std::size_t step)
{
    std::set<std::string> out;
    for (std::size_t i = 0; i < headwords.size(); i += step) {
        const std::string_view h = pelrida::trimLeadingBlanks(headwords[i]);
        for (std::size_t n = 1; n <= h.size(); ++n)
            out.insert(std::string(h.substr(0, n)));
    }
    return {out.begin(), out.end()};
}

// Random keys of 1 to 8 characters: Latin and Greek letters in both cases, accented Greek letters,
// digits and marks; every third one a headword's beginning followed by random characters, so that
// the prefix search shortens it.
std::vector<std::string> randomKeys(unsigned seed, int count, const std::vector<std::string> &headwords)
{
    static const std::string alphabet =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -'.,;()&/" +
        pelrida::Utf8ToCp1253("αβγδεζηθικλμνξοπρστυφχψωςΑΒΓΔΕΘΛΠΣΦΨΩάέήίόύώϊϋΐΰΆΈΉΊΌΎΏΪΫ");
    std::mt19937 rng(seed);
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) {
        std::string k;
        if (i % 3 == 0 && !headwords.empty()) {
            const std::string_view h = pelrida::trimLeadingBlanks(headwords[rng() % headwords.size()]);
            k = std::string(h.substr(0, 1 + rng() % std::max<std::size_t>(h.size(), 1)));
        }
        const int extra = 1 + static_cast<int>(rng() % 8);
        for (int j = 0; j < extra; ++j)
            k += alphabet[rng() % alphabet.size()];
        keys.push_back(k);
    }
    return keys;
}

enum class Source
{
    Shipped,
    ShippedWithUserEntries,
    Generated,
    Capacity
};

const Loaded &dictionary(Source s)
{
    switch (s) {
    case Source::Shipped:
        return shipped();
    case Source::ShippedWithUserEntries:
        return shippedWithUserEntries();
    case Source::Generated:
        break;
    case Source::Capacity:
        return capacity();
    }
    return generated();
}

const char *modeName(TextMode m)
{
    return m == TextMode::Start ? "Start" : m == TextMode::Contain ? "Contain" : "End";
}

// Fills the engine and the literal scans for each key and stops at the first difference.
void expectSameRows(const Loaded &d, TextMode mode, bool greek, bool customOnly,
                    const std::vector<std::string> &keys)
{
    const HeadwordList list(d.Index, d.Letters);
    for (const std::string &key : keys)
        ASSERT_EQ(list.Fill(mode, key, greek, customOnly),
                  literal::Fill(d.Index, d.Letters, mode, key, greek, customOnly))
            << modeName(mode) << (greek ? " greek" : " english") << (customOnly ? " user only" : "")
            << " key \"" << pelrida::Cp1253ToUtf8(key) << "\"";
}

// One case: the dictionary, the fill, and which headwords' prefixes are typed (every step-th; the
// literal scans are slow in a debug build, so the large cases sample).
struct Case
{
    const char *Name;
    Source Dictionary;
    TextMode Mode;
    bool Greek;
    bool CustomOnly;
    std::size_t Step;
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.Name;
}

class HeadwordListFullSize : public testing::TestWithParam<Case>
{
};

TEST_P(HeadwordListFullSize, PrefixesOfTheHeadwordsGiveTheLiteralRows)
{
    const Case &c = GetParam();
    const Loaded &d = dictionary(c.Dictionary);
    const auto &headwords = c.Greek ? d.Greek : d.English;
    ASSERT_GT(headwords.size(), 400u);
    const auto keys = prefixes(headwords, c.Step);
    ASSERT_GT(keys.size(), 40u);
    expectSameRows(d, c.Mode, c.Greek, c.CustomOnly, keys);
}

TEST_P(HeadwordListFullSize, RandomKeysGiveTheLiteralRows)
{
    const Case &c = GetParam();
    const Loaded &d = dictionary(c.Dictionary);
    // With the user filter nearly every key shortens to its first letter: fewer keys there.
    const int count = c.Step == 1 ? 400 : c.CustomOnly && c.Mode == TextMode::Start ? 16 : 32;
    // Keys drawn from the other language's headwords too: the field's language need not match.
    expectSameRows(
        d, c.Mode, c.Greek, c.CustomOnly,
        randomKeys(static_cast<unsigned>(c.Step * 7 + c.Greek), count, c.Greek ? d.Greek : d.English));
    expectSameRows(
        d, c.Mode, c.Greek, c.CustomOnly,
        randomKeys(static_cast<unsigned>(c.Step * 7 + 3), count / 4, c.Greek ? d.English : d.Greek));
}

// The prefix search without the user filter rarely shortens a typed prefix; with it nearly every
// prefix shortens to its first letter, so those cases sample more sparsely. Each test runs in its own
// process and the generated cases first build their dictionary (some seconds under the sanitizers),
// so they type a sparse sample.
const Case Cases[] = {
    {"ShippedStartEnglish", Source::Shipped, TextMode::Start, false, false, 1},
    {"ShippedStartGreek", Source::Shipped, TextMode::Start, true, false, 1},
    {"ShippedContainEnglish", Source::Shipped, TextMode::Contain, false, false, 1},
    {"ShippedContainGreek", Source::Shipped, TextMode::Contain, true, false, 1},
    {"ShippedEndEnglish", Source::Shipped, TextMode::End, false, false, 1},
    {"ShippedEndGreek", Source::Shipped, TextMode::End, true, false, 1},
    {"ShippedUserStartEnglish", Source::ShippedWithUserEntries, TextMode::Start, false, false, 1},
    {"ShippedUserStartGreek", Source::ShippedWithUserEntries, TextMode::Start, true, false, 1},
    {"ShippedUserOnlyStartEnglish", Source::ShippedWithUserEntries, TextMode::Start, false, true, 4},
    {"ShippedUserOnlyStartGreek", Source::ShippedWithUserEntries, TextMode::Start, true, true, 9},
    {"ShippedUserOnlyContainEnglish", Source::ShippedWithUserEntries, TextMode::Contain, false, true, 1},
    {"ShippedUserOnlyContainGreek", Source::ShippedWithUserEntries, TextMode::Contain, true, true, 1},
    {"ShippedUserOnlyEndEnglish", Source::ShippedWithUserEntries, TextMode::End, false, true, 1},
    {"ShippedUserOnlyEndGreek", Source::ShippedWithUserEntries, TextMode::End, true, true, 1},
    {"GeneratedStartEnglish", Source::Generated, TextMode::Start, false, false, 797},
    {"GeneratedStartGreek", Source::Generated, TextMode::Start, true, false, 797},
    {"GeneratedContainEnglish", Source::Generated, TextMode::Contain, false, false, 1499},
    {"GeneratedContainGreek", Source::Generated, TextMode::Contain, true, false, 1499},
    {"GeneratedEndEnglish", Source::Generated, TextMode::End, false, false, 1499},
    {"GeneratedEndGreek", Source::Generated, TextMode::End, true, false, 1499},
    {"GeneratedUserOnlyStartEnglish", Source::Generated, TextMode::Start, false, true, 2999},
    {"GeneratedUserOnlyStartGreek", Source::Generated, TextMode::Start, true, true, 1999},
    {"GeneratedUserOnlyContainEnglish", Source::Generated, TextMode::Contain, false, true, 1499},
    {"GeneratedUserOnlyContainGreek", Source::Generated, TextMode::Contain, true, true, 1499},
    {"GeneratedUserOnlyEndEnglish", Source::Generated, TextMode::End, false, true, 1499},
    {"GeneratedUserOnlyEndGreek", Source::Generated, TextMode::End, true, true, 1499},
    {"CapacityStartEnglish", Source::Capacity, TextMode::Start, false, false, 499},
    {"CapacityStartGreek", Source::Capacity, TextMode::Start, true, false, 499},
    {"CapacityContainEnglish", Source::Capacity, TextMode::Contain, false, false, 5999},
    {"CapacityEndGreek", Source::Capacity, TextMode::End, true, false, 2999},
    {"CapacityUserOnlyStartEnglish", Source::Capacity, TextMode::Start, false, true, 5999},
    {"CapacityUserOnlyContainGreek", Source::Capacity, TextMode::Contain, true, true, 2999},
};

INSTANTIATE_TEST_SUITE_P(Cases, HeadwordListFullSize, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case> &param) {
                             return std::string(param.param.Name);
                         });

TEST(HeadwordListFullSizeDictionary, GeneratedHasTheSizeOfTheShippedOne)
{
    const Loaded &d = generated();
    std::size_t fixedEnglish = 0, custom = 0, amended = 0;
    for (std::size_t p = 1; p <= d.English.size(); ++p) {
        const char kind = d.Index.EnglishIndex[p].Kind;
        fixedEnglish += kind != 'C';
        custom += kind == 'C';
        amended += kind == 'A';
    }
    EXPECT_EQ(fixedEnglish, static_cast<std::size_t>(GeneratedEnglish));
    EXPECT_EQ(d.Greek.size(), static_cast<std::size_t>(GeneratedGreek) + custom);
    EXPECT_GT(custom, 3u);
    EXPECT_GT(amended, 3u);
}

TEST(HeadwordListFullSizeDictionary, CapacityFillsTheIndexWithUserEntriesAndAdditions)
{
    const Loaded &d = capacity();
    EXPECT_NE(d.Index.EnglishIndex[MaxUsedRecords - 20].Id, 0);
    EXPECT_FALSE(d.Index.AmendmentRefs.empty());
    std::size_t custom = 0;
    for (std::size_t p = 1; p <= d.English.size(); ++p)
        custom += d.Index.EnglishIndex[p].Kind == 'C';
    EXPECT_GT(custom, 3u);
    EXPECT_GT(d.Greek.size(), 400u);
}

TEST(HeadwordListFullSizeDictionary, ShippedTakesTheUserEntries)
{
    const Loaded &d = shippedWithUserEntries();
    std::size_t custom = 0, amended = 0;
    for (std::size_t p = 1; p <= d.English.size(); ++p) {
        custom += d.Index.EnglishIndex[p].Kind == 'C';
        amended += d.Index.EnglishIndex[p].Kind == 'A';
    }
    EXPECT_EQ(d.English.size(), shipped().English.size() + custom);
    EXPECT_EQ(d.Greek.size(), shipped().Greek.size() + custom);
    EXPECT_GE(custom, 6u);
    EXPECT_GE(amended, 4u);
}

// The compiled letter tables describe the shipped index: a one-letter prefix search starts at the
// letter's First line and lists the first headword of that letter first.
TEST(HeadwordListFullSizeDictionary, CompiledFirstLinesStartEachLetterOnTheShippedDictionary)
{
    const Loaded &d = shipped();
    const HeadwordList list(d.Index, d.Letters);
    int lettersSeen = 0;
    for (int i = 0; i < pelrida::EnglishLetterCount; ++i) {
        const char letter = static_cast<char>('a' + i);
        int first = 0;
        for (std::size_t p = 1; p <= d.English.size() && first == 0; ++p)
            if (pelrida::englishHeadwordLetter(d.Index.EnglishIndex[p].Headword,
                                               d.Index.EnglishIndex[p].MatchStart) == letter)
                first = static_cast<int>(p);
        if (first == 0)
            continue;
        ++lettersSeen;
        EXPECT_EQ(pelrida::EnglishLetterRanges[static_cast<std::size_t>(i)].First, first) << letter;
        const auto rows = list.Fill(TextMode::Start, std::string(1, letter), false, false);
        ASSERT_FALSE(rows.empty()) << letter;
        EXPECT_EQ(rows.front().EntryNo, first) << letter;
        EXPECT_EQ(rows.front().Text, EnglishRowText(d.Index, first)) << letter;
    }
    EXPECT_GT(lettersSeen, 15);

    lettersSeen = 0;
    for (int i = 0; i < pelrida::GreekLetterCount; ++i) {
        const char letter = static_cast<char>(pelrida::GreekFirstLetter + i);
        int first = 0;
        for (std::size_t g = 1; g <= d.Greek.size() && first == 0; ++g)
            if (pelrida::greekHeadwordLetter(d.Index.GreekIndex[g].Headword) == letter)
                first = static_cast<int>(g);
        if (first == 0)
            continue;
        ++lettersSeen;
        const std::string utf8 = pelrida::Cp1253ToUtf8(std::string(1, letter));
        EXPECT_EQ(pelrida::GreekLetterRanges[static_cast<std::size_t>(i)].First, first) << utf8;
        const auto rows = list.Fill(TextMode::Start, std::string(1, letter), true, false);
        ASSERT_FALSE(rows.empty()) << utf8;
        EXPECT_EQ(rows.front().EntryNo, d.Index.GreekIndex[static_cast<std::size_t>(first)].EnglishPos)
            << utf8;
        EXPECT_EQ(rows.front().Text, GreekRowText(d.Index, first)) << utf8;
    }
    EXPECT_GT(lettersSeen, 15);
}

} // namespace
