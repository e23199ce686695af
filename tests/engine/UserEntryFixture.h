/*
 * Gives engine tests a built sample dictionary and an empty user folder, and lets them change user
 * entries and look at the outcome. The dictionary is built once for a suite, while the user
 * folder, the state and the index belong to a single test. A change goes through state_ to the
 * engine function, then load() reads everything again, so the index that entryOf() and
 * englishList() walk reflects the stored files. Entry numbers found before a change must be looked
 * up again after it.
 */
#pragma once

#include <DictionaryFixture.h>
#include <DictionaryIndex.h>
#include <DictionaryLoader.h>
#include <FileOperations.h>
#include <PelridaState.h>
#include <UserEntryChanges.h>
#include <UserEntryFiles.h>
#include <UserEntryModel.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pelmaro::testing {

// A small dictionary whose English headwords stand in key order, each with a Greek headword (one
// without, one with two far apart), and the user's folder beside it.
inline std::vector<fixture::Entry> userEntrySampleEntries()
{
    using fixture::cp;
    return {
        {"balance", cp("ισοζύγιο"), "body of balance"},
        {"cost", cp("κόστος"), "body of cost"},
        {"demand", cp("ζήτηση"), "body of demand"},
        {"equity", "", "body of equity"},
        {"market", cp("αγορά; χρηματαγορά"), "body of market"},
        {"supply", cp("προσφορά"), "body of supply"},
        {"wage", cp("μισθός"), "body of wage"},
    };
}

class UserEntryTest : public ::testing::Test
{
protected:
    // Building the dictionary once keeps the tests quick. That works because the user's files go
    // to a separate folder made for each test.
    static void SetUpTestSuite()
    {
        dictionary_ = std::make_unique<fixture::TempDir>();
        fixture::buildDictionary(dictionary_->path(), userEntrySampleEntries());
    }
    static void TearDownTestSuite() { dictionary_.reset(); }

    void SetUp() override
    {
        // Both folders have to be in state_ before load(), which gets them from nowhere else.
        state_.ProgramDir = dictionary_->programDir();
        std::filesystem::create_directories(data());
        SetUserEntryPaths(state_, data().string());
        load();
    }

    std::filesystem::path data() const { return user_.path() / "Data"; }
    void load() { LoadZizedar(index_, state_); }

    // The entry number of the headword in the loaded index; 0 when it is missing.
    int entryOf(const std::string &headword) const
    {
        // Entry numbers start at 1 and a zero Id ends the list. The capacity check comes first so
        // that a full index is not read past its end.
        for (int p = 1; p < IndexCapacity && index_.EnglishIndex[static_cast<std::size_t>(p)].Id != 0; ++p)
            if (index_.EnglishIndex[static_cast<std::size_t>(p)].Headword == headword)
                return p;
        return 0;
    }

    UserChangeResult insert(const std::string &english, const std::string &greek = {},
                            const std::string &description = {})
    {
        state_.NewEntryEnglish = english;
        state_.NewEntryGreek = greek;
        state_.NewEntryDescription = description;
        // The index is loaded again even when the insertion reports an error, so a test can check
        // that a failed change left the dictionary as it was.
        const auto result = InsertCustomEntry(index_, state_, files());
        load();
        return result;
    }
    UserChangeResult update(const std::string &headword, char kind, const std::string &english,
                            const std::string &greek, const std::string &description)
    {
        state_.EditEntryKind = kind;
        state_.EditEntryEnglish = english;
        state_.EditEntryGreek = greek;
        state_.EditEntryDescription = description;
        // With duplicate headwords, entryOf() picks the first. A missing headword passes 0 on to
        // the engine, which lets a test see how that is answered.
        const auto result = UpdateCustomEntry(index_, state_, entryOf(headword), files());
        load();
        return result;
    }
    UserChangeResult remove(const std::string &headword)
    {
        const auto result = DeleteCustomEntry(index_, state_, entryOf(headword), files());
        load();
        return result;
    }

    // Insertions, changes and deletions fetch their file operations here, so a derived fixture can
    // override this one method to put its own in their place.
    virtual pelrida::platform::FileOperations &files() { return pelrida::platform::systemFileOperations(); }

    // The English headwords of the loaded index in order, user entries marked with " *".
    std::vector<std::string> englishList() const
    {
        std::vector<std::string> out;
        for (int p = 1; p < IndexCapacity && index_.EnglishIndex[static_cast<std::size_t>(p)].Id != 0; ++p) {
            const auto &e = index_.EnglishIndex[static_cast<std::size_t>(p)];
            out.push_back(e.Headword + (e.Kind == 'C' ? " *" : ""));
        }
        return out;
    }

    std::vector<std::string> problems() const { return userFileProblems(state_, loadDictionaryOnly(state_)); }

    // Static members are shared with derived fixtures too, so the next suite's setup puts its own
    // dictionary here.
    static inline std::unique_ptr<fixture::TempDir> dictionary_;
    fixture::TempDir user_;
    pelrida::PelridaState state_;
    DictionaryIndex index_;
};

} // namespace pelmaro::testing
