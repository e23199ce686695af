#pragma once

#include "DictionaryFixture.h"

#include <DictionaryIndex.h>
#include <DictionaryLoader.h>
#include <PelridaState.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace pelmaro::fixture {

// A test suite on a dictionary that the data build makes once for the suite from Entries(), with a
// folder of its own for the user's files in every test: state_ names the dictionary's folder as the
// program folder and the user files in user_ (which a test writes or leaves out).
template <std::vector<Entry> (*Entries)()> class BuiltDictionaryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        dictionary_ = std::make_unique<TempDir>();
        buildDictionary(dictionary_->path(), Entries());
    }
    static void TearDownTestSuite() { dictionary_.reset(); }

    void SetUp() override
    {
        state_.ProgramDir = dictionary_->programDir();
        state_.CustomEnglishIndexFile = (user_.path() / "PelmaroIC.tbo").string();
        state_.CustomGreekIndexFile = (user_.path() / "PelmaroHIC.tbo").string();
        state_.CustomZizedarFile = (user_.path() / "PelmaroC.tbo").string();
    }

    // Loads both indexes with the user's files.
    void loadIndex() { LoadZizedar(index_, state_); }
    // Loads both indexes and the RTF header, as the program does at start-up.
    void load()
    {
        loadIndex();
        LoadRtfHeader(state_);
    }

    static inline std::unique_ptr<TempDir> dictionary_;
    TempDir user_;
    pelrida::PelridaState state_;
    DictionaryIndex index_;
};

} // namespace pelmaro::fixture
