// Random sequences of insertions, changes and deletions: after each step the loaded dictionary holds
// exactly the user entries and additions that a plain model of them predicts, and the files keep
// their invariants.

#include "UserEntryFixture.h"

#include <ComparisonKeys.h>

#include <random>

namespace pelmaro::testing {
namespace {

using fixture::cp;

// The parameter seeds the generator, so a failing sequence can be run again with the same standard
// library. The numbers from mt19937 are fixed by the standard, but the way
// uniform_int_distribution maps them is not, so another library may draw a different sequence.
class UserEntryPropertyTest : public UserEntryTest, public ::testing::WithParamInterface<unsigned>
{
protected:
    // GetParam() can be used in a member initializer because the framework sets the parameter
    // before it constructs the fixture.
    std::mt19937 random_{GetParam()};

    // Gives 0 to n - 1. n must be at least 1, since the distribution is undefined for an empty
    // range.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    // The vector must not be empty, and the result refers into it. With a temporary vector the
    // value has to be copied within the same statement, as the callers here do.
    template <typename T> const T &pickOf(const std::vector<T> &v)
    {
        return v[static_cast<std::size_t>(pick(int(v.size())))];
    }

    std::string englishHeadword()
    {
        static const std::vector<std::string> words = {
            "cost", "price", "demand", "market",           "wage",   "zeta",    "abc",
            "2nd",  "100",   "σ",      cp("ελαστικότητα"), "Supply", "e-money", "owner's",
            "a.b",  "curve", "rate",   "balance"};
        // Three of the twelve draws are edge cases: a headword of 80 equal letters, one of blanks
        // alone, and one with blanks around it. The other nine join one to three words.
        switch (pick(12)) {
        case 0:
            return std::string(80, static_cast<char>('a' + pick(26)));
        case 1:
            return "   ";
        case 2:
            return "  " + pickOf(words) + " ";
        default: {
            std::string s = pickOf(words);
            for (int n = pick(3); n > 0; --n)
                s += " " + pickOf(words);
            return s.substr(0, 80);
        }
        }
    }

    std::string greekHeadword()
    {
        static const std::vector<std::string> words = {
            cp("κόστος"), cp("τιμή"), cp("ζήτηση"), cp("Άλφα"),   cp("ωμέγα"),  cp("ς"),   cp("σς"),
            cp("ΐ"),      "12",       cp("αγορά"),  cp("μισθός"), cp("ΈΨΙΛΟΝ"), cp("βήτα")};
        // Two draws in eight give no Greek headword, so entries without one occur often in a
        // sequence.
        switch (pick(8)) {
        case 0:
        case 1:
            return {};
        case 2:
            return std::string(80, '\xE1');
        case 3:
            return pickOf(words) + "  ";
        default: {
            std::string s = pickOf(words);
            for (int n = pick(2); n > 0; --n)
                s += " " + pickOf(words);
            return s.substr(0, 80);
        }
        }
    }

    std::string description()
    {
        // The empty text is listed twice to make it more frequent. The others vary the line ends,
        // and the last holds backslashes and quotes that look like escape codes but must come back
        // as plain text.
        static const std::vector<std::string> texts = {"",
                                                       "",
                                                       "one line",
                                                       "two\r\nlines",
                                                       "\r\n",
                                                       "lone\nfeed",
                                                       cp("Ελληνικό κείμενο με τόνους"),
                                                       "a\\'0D\\'0Ab"};
        std::string s = pickOf(texts);
        // One draw in six adds up to 2999 further characters, so long descriptions occur as well.
        if (pick(6) == 0)
            s += std::string(static_cast<std::size_t>(pick(3000)), 'x');
        return s;
    }

    // The numbers hold until the next load(), so the test collects them afresh at the start of
    // each step.
    std::vector<int> userPositions() const
    {
        std::vector<int> out;
        for (int p = 1; p < IndexCapacity && index_.EnglishIndex[static_cast<std::size_t>(p)].Id != 0; ++p)
            if (index_.EnglishIndex[static_cast<std::size_t>(p)].Kind == 'C')
                out.push_back(p);
        return out;
    }

    std::vector<int> dictionaryPositions() const
    {
        std::vector<int> out;
        for (int p = 1; p < IndexCapacity && index_.EnglishIndex[static_cast<std::size_t>(p)].Id != 0; ++p)
            if (index_.EnglishIndex[static_cast<std::size_t>(p)].Kind != 'C')
                out.push_back(p);
        return out;
    }

    // Takes out of the model the entry the loaded entry at p stands for.
    void forget(UserEntryModel &model, int p)
    {
        // Call this before the change is made, while p still names the old entry in the loaded
        // index.
        const std::string signature = loadedSignature(index_, state_, p);
        for (auto it = model.Entries.begin(); it != model.Entries.end(); ++it) {
            if (UserEntryModel::signature(*it) == signature) {
                // One match is removed even if several are equal. Entries with the same signature
                // are interchangeable, so it does not matter which of them goes.
                model.Entries.erase(it);
                return;
            }
        }
        FAIL() << "no model entry for " << signature;
    }
};

TEST_P(UserEntryPropertyTest, LoadingGivesWhatTheModelPredicts)
{
    UserEntryModel model;
    for (int step = 0; step < 60; ++step) {
        const auto users = userPositions();
        // Without user entries there is nothing to change or delete, so pick(2) * 3 gives 0
        // (insert) or 3 (addition). Otherwise 0 and 1 insert, 2 changes, 3 makes an addition, and
        // 4 and 5 delete.
        const int kind = users.empty() ? pick(2) * 3 : pick(6);
        std::string what;
        if (kind <= 1) {
            UserEntryModel::Entry e{englishHeadword(), greekHeadword(), description()};
            what = "insert " + e.English;
            ASSERT_EQ(insert(e.English, e.Greek, e.Description).Error, UserChangeError::None) << what;
            model.Entries.push_back(e);
        } else if (kind == 2) {
            const int p = pickOf(users);
            UserEntryModel::Entry e{englishHeadword(), greekHeadword(), description()};
            // The old headword is put into the message now, because after load() the number p may
            // stand for another entry.
            what = "change " + index_.EnglishIndex[static_cast<std::size_t>(p)].Headword + " to " + e.English;
            forget(model, p);
            // The fields are filled here rather than through update(), which looks the entry up by
            // headword and could hit a different one when random headwords repeat.
            state_.EditEntryKind = 'C';
            state_.EditEntryEnglish = e.English;
            state_.EditEntryGreek = e.Greek;
            state_.EditEntryDescription = e.Description;
            ASSERT_EQ(UpdateCustomEntry(index_, state_, p, files()).Error, UserChangeError::None) << what;
            load();
            model.Entries.push_back(e);
        } else if (kind == 3) {
            const int p = pickOf(dictionaryPositions());
            const auto &entry = index_.EnglishIndex[static_cast<std::size_t>(p)];
            // The headword is copied because entry refers into index_, which load() fills again
            // before the model is updated.
            const std::string headword = entry.Headword, text = pick(3) == 0 ? std::string() : description();
            what = "addition to " + headword;
            state_.EditEntryKind = entry.Kind;
            state_.EditEntryEnglish = headword;
            state_.EditEntryDescription = text;
            ASSERT_EQ(UpdateCustomEntry(index_, state_, p, files()).Error, UserChangeError::None) << what;
            load();
            // An empty text takes the addition away, so the model drops the key. Erasing a key
            // that was never there does nothing, which covers an empty text for a headword without
            // an addition.
            if (text.empty())
                model.Additions.erase(headword);
            else
                model.Additions[headword] = text;
        } else {
            const int p = pickOf(users);
            what = "delete " + index_.EnglishIndex[static_cast<std::size_t>(p)].Headword;
            forget(model, p);
            ASSERT_EQ(DeleteCustomEntry(index_, state_, p, files()).Error, UserChangeError::None) << what;
            load();
        }
        // Comparing after every step, not just at the end, makes the message name the first step
        // that went wrong.
        ASSERT_EQ(loadedUserEntries(index_, state_), model.expected())
            << "after step " << step << ": " << what;
        ASSERT_EQ(problems(), std::vector<std::string>{}) << what;
        // The Greek list stays in key order around every user headword that sorts after the first.
        const auto key = [this](int q) {
            // Keys are built from the first 80 bytes of the headword at most; substr() accepts
            // shorter ones as they are.
            return pelrida::GreekSearchKey(
                std::string_view(index_.GreekIndex[static_cast<std::size_t>(q)].Headword).substr(0, 80), 1);
        };
        // The walk starts at 2 and stops before the last slot because the body reads both
        // neighbours, q - 1 and q + 1.
        for (int q = 2; q < IndexCapacity - 1 && index_.GreekIndex[static_cast<std::size_t>(q)].Id != 0;
             ++q) {
            const int e = index_.GreekIndex[static_cast<std::size_t>(q)].EnglishPos;
            if (index_.EnglishIndex[static_cast<std::size_t>(e)].Kind != 'C' || key(q) < key(1))
                continue;
            // Equal keys are allowed, since the same Greek headword can be drawn more than once.
            ASSERT_LE(key(q - 1), key(q)) << "Greek list out of order after " << what;
            // A zero Id in the next slot is the end of the list, not a headword to compare with.
            if (index_.GreekIndex[static_cast<std::size_t>(q + 1)].Id != 0) {
                ASSERT_LE(key(q), key(q + 1)) << "Greek list out of order after " << what;
            }
        }
    }
}

// Each seed is a test of its own with 60 steps, starting from an empty user folder.
INSTANTIATE_TEST_SUITE_P(Seeds, UserEntryPropertyTest, ::testing::Values(1u, 2u, 3u, 20261221u));

} // namespace
} // namespace pelmaro::testing
