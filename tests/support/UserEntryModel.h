#pragma once

#include <DictionaryIndex.h>
#include <PelridaState.h>

#include <map>
#include <string>
#include <vector>

// What the user's files hold, seen two ways: as the loader gives it (the user entries and additions
// of a loaded index) and as a plain model of the entries predicts it; and the invariants that the
// files must keep, checked on the files themselves.
namespace pelmaro::testing {

// The user entries and additions of a loaded index, one text each, sorted: "C|English|G:greek...|block"
// for a user entry with its linked Greek headwords, "A|English|block" for an addition.
std::vector<std::string> loadedUserEntries(const DictionaryIndex &index, const pelrida::PelridaState &state);

// The text loadedUserEntries gives for the user entry at position p.
std::string loadedSignature(const DictionaryIndex &index, const pelrida::PelridaState &state, int p);

// The recovery that a load runs, then the load, then loadedUserEntries.
std::vector<std::string> recoverAndLoad(const pelrida::PelridaState &state, DictionaryIndex &index);

// The entries as the user gave them.
struct UserEntryModel
{
    struct Entry
    {
        std::string English, Greek, Description;
    };
    std::vector<Entry> Entries;
    std::map<std::string, std::string> Additions; // dictionary headword -> addition text

    // What loadedUserEntries must give for these entries, and for one of them.
    std::vector<std::string> expected() const;
    static std::string signature(const Entry &entry);
};

// Every way in which the user files break the invariants of their layout (anchor order, own Ids,
// block order, Greek order and anchors, Greek Ids) or a change left a temporary or record behind;
// empty when they hold. dictionary is the index loaded without user files.
std::vector<std::string> userFileProblems(const pelrida::PelridaState &state,
                                          const DictionaryIndex &dictionary);

// The dictionary of state.ProgramDir loaded without the user's files.
DictionaryIndex loadDictionaryOnly(const pelrida::PelridaState &state);

} // namespace pelmaro::testing
