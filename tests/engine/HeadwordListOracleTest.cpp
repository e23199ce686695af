// The list engine against the literal algorithm on the shipped dictionary and on a generated one of
// the design's capacity.

#include "FullSizeDictionary.h"
#include "LiteralHeadwordList.h"

#include <ComparisonKeys.h>
#include <DictionaryLoader.h>
#include <Encoding.h>
#include <EntryDisplay.h>
#include <PelridaState.h>

#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace pelmaro;

namespace {

// An index with what the checks need around it: the letter starts, and the headwords copied out in
// index order so that search keys can be made from them.
struct Dictionary
{
    DictionaryIndex Index;
    LetterStarts Letters;
    std::vector<std::string> English, Greek;
};

const Dictionary &shipped()
{
    // Built on the first call and shared by the tests of the shipped dictionary, so the loading is
    // done once per run.
    static const Dictionary d = [] {
        Dictionary out;
        pelrida::PelridaState state;
        state.ProgramDir = std::string(PELMARO_MEDIUM_DIR) + "/";
        LoadZizedar(out.Index, state);
        out.Letters = CompiledLetterStarts();
        // Records count from 1 and the first one with Id 0 ends the list, so both loops rely on
        // such a record behind the last headword.
        for (int p = 1; out.Index.EnglishIndex[static_cast<std::size_t>(p)].Id != 0; ++p)
            out.English.push_back(out.Index.EnglishIndex[static_cast<std::size_t>(p)].Headword);
        for (int g = 1; out.Index.GreekIndex[static_cast<std::size_t>(g)].Id != 0; ++g)
            out.Greek.push_back(out.Index.GreekIndex[static_cast<std::size_t>(g)].Headword);
        return out;
    }();
    return d;
}

const fixture::GeneratedDictionary &generated()
{
    static const fixture::GeneratedDictionary d = fixture::GenerateDictionary(MaxUsedRecords - 40);
    return d;
}

// Every prefix of the headwords (every step-th of them), as the user types them.
std::set<std::string> prefixes(const std::vector<std::string> &headwords, std::size_t step)
{
    // A set, because neighbouring headwords share beginnings: "cost" and "costing" have four
    // prefixes in common, and each is compared once.
    std::set<std::string> out;
    for (std::size_t i = 0; i < headwords.size(); i += step) {
        const std::string_view h = pelrida::trimLeadingBlanks(headwords[i]);
        // Starting at 1 keeps the empty key out, and a headword of blanks alone adds nothing. Code
        // page 1253 has one byte per character, so a cut cannot split a Greek letter.
        for (std::size_t n = 1; n <= h.size(); ++n)
            out.insert(std::string(h.substr(0, n)));
    }
    return out;
}

void expectSameRows(const DictionaryIndex &index, const LetterStarts &letters,
                    const std::set<std::string> &keys, bool greek, bool allModes)
{
    // One list answers all the keys in turn, so an answer that depended on the key before it would
    // show up as a difference.
    const HeadwordList list(index, letters);
    for (const std::string &key : keys) {
        // ASSERT leaves this helper at the first difference but not the test that called it, so a
        // test with two calls still runs the second.
        ASSERT_EQ(list.Fill(TextMode::Start, key, greek, false),
                  literal::Fill(index, letters, TextMode::Start, key, greek, false))
            << pelrida::Cp1253ToUtf8(key);
        if (!allModes)
            continue;
        for (TextMode mode : {TextMode::Contain, TextMode::End})
            for (bool customOnly : {false, true})
                ASSERT_EQ(list.Fill(mode, key, greek, customOnly),
                          literal::Fill(index, letters, mode, key, greek, customOnly))
                    << pelrida::Cp1253ToUtf8(key);
    }
}

std::set<std::string> randomKeys(unsigned seed, const std::string &alphabet, int count)
{
    // A fixed seed repeats the same keys on every run. The loop counts distinct keys, so count has
    // to stay below the number of strings of 1 to 6 characters the alphabet can form.
    std::mt19937 rng(seed);
    std::set<std::string> keys;
    while (static_cast<int>(keys.size()) < count) {
        std::string k;
        const int n = 1 + static_cast<int>(rng() % 6);
        for (int i = 0; i < n; ++i)
            k += alphabet[rng() % alphabet.size()];
        keys.insert(k);
    }
    return keys;
}

// Capitals, accents, blanks and punctuation are mixed in so that the keys exercise folding and the
// treatment of hyphens, not just plain letters.
const std::string LatinAlphabet = "abcdeimnoprstuwxyzACM -'.2";
const std::string GreekAlphabet = pelrida::Utf8ToCp1253("αβγεικλμνοπρστυφχωςάέόίΑΚΣΫΐ-( ");

} // namespace

TEST(HeadwordListOracleTest, ShippedEveryEnglishPrefix)
{
    // Without headwords there would be no keys, and the comparison would pass without having
    // compared anything.
    ASSERT_FALSE(shipped().English.empty());
    expectSameRows(shipped().Index, shipped().Letters, prefixes(shipped().English, 1), false, false);
}

TEST(HeadwordListOracleTest, ShippedEveryGreekPrefix)
{
    ASSERT_FALSE(shipped().Greek.empty());
    expectSameRows(shipped().Index, shipped().Letters, prefixes(shipped().Greek, 1), true, false);
}

TEST(HeadwordListOracleTest, ShippedRandomKeys)
{
    expectSameRows(shipped().Index, shipped().Letters, randomKeys(1, LatinAlphabet, 300), false, true);
    expectSameRows(shipped().Index, shipped().Letters, randomKeys(2, GreekAlphabet, 300), true, true);
}

// At full size the literal scans take about a millisecond each, so the prefixes come from a spread
// of the headwords.
TEST(HeadwordListOracleTest, FullSizeEnglishPrefixes)
{
    // Checks the test data itself: the index must really be filled almost to its limit and hold
    // amendments, or the run would prove less than its name says.
    ASSERT_NE(generated().Index.EnglishIndex[MaxUsedRecords - 20].Id, 0);
    ASSERT_FALSE(generated().Index.AmendmentRefs.empty());
    expectSameRows(generated().Index, generated().Letters, prefixes(generated().EnglishHeadwords, 211), false,
                   false);
}

TEST(HeadwordListOracleTest, FullSizeGreekPrefixes)
{
    ASSERT_NE(generated().Index.GreekIndex[generated().GreekHeadwords.size()].Id, 0);
    expectSameRows(generated().Index, generated().Letters, prefixes(generated().GreekHeadwords, 211), true,
                   false);
}

TEST(HeadwordListOracleTest, FullSizeRandomKeys)
{
    expectSameRows(generated().Index, generated().Letters, randomKeys(3, LatinAlphabet, 60), false, true);
    expectSameRows(generated().Index, generated().Letters, randomKeys(4, GreekAlphabet, 60), true, true);
}
