/*
 * Turns the user's entries into sorted text signatures, once from a loaded index and its
 * description file and once from the model, so that a test can compare the two lists directly.
 * Both sides must build the signature in the same format: a kind letter, the headword, any Greek
 * headwords and the description block. userFileProblems checks the user files themselves against
 * the fixed dictionary, which loadDictionaryOnly supplies, and returns a message for each broken
 * rule.
 */
#include "UserEntryModel.h"

#include <ComparisonKeys.h>
#include <DataFiles.h>
#include <DictionaryLoader.h>
#include <FileOperations.h>
#include <FileSystem.h>
#include <Scramblers.h>
#include <UserEntryFiles.h>
#include <UserFileCommit.h>

#include <algorithm>
#include <set>

namespace pelmaro::testing {

namespace {

// The cast matters: where char is signed, Greek bytes from 0x80 up are negative and would be cut
// off as if they were blanks.
std::string trimRight(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32)
        s.remove_suffix(1);
    return std::string(s);
}

// A block that cannot be read becomes a marker text, so it shows up as a difference in the
// comparison instead of stopping the test.
std::string block(const pelrida::PelridaState &state, std::int64_t position, std::int64_t length)
{
    if (length == 0)
        return {};
    return pelrida::ReadUserDescriptionBlock(state.CustomZizedarFile, position, length)
        .value_or("<unreadable>");
}

// A missing file gives no lines, the same as an empty one.
std::vector<std::string> restoredLines(const std::string &path)
{
    std::vector<std::string> out;
    const auto text = pelrida::readWholeFile(path);
    if (!text)
        return out;
    pelrida::TextLineReader lines(*text);
    std::string_view raw;
    while (lines.next(raw))
        out.push_back(pelrida::ScrambleUserText(raw, true));
    return out;
}

} // namespace

std::string loadedSignature(const DictionaryIndex &index, const pelrida::PelridaState &state, int p)
{
    const TEnglishIndexEntry &e = index.EnglishIndex[static_cast<std::size_t>(p)];
    std::vector<std::string> greek;
    for (const TGreekIndexEntry &g : index.GreekIndex)
        if (g.EnglishPos == p)
            greek.push_back("G:" + g.Headword);
    // Sorted so that the order of the Greek index has no effect on the signature.
    std::sort(greek.begin(), greek.end());
    std::string text = "C|" + e.Headword + "|";
    for (const std::string &g : greek)
        text += g;
    return text + "|" + block(state, e.DescrOffset, e.DescrLength);
}

std::vector<std::string> loadedUserEntries(const DictionaryIndex &index, const pelrida::PelridaState &state)
{
    std::vector<std::string> out;
    for (int p = 1; p < IndexCapacity && index.EnglishIndex[static_cast<std::size_t>(p)].Id != 0; ++p) {
        const TEnglishIndexEntry &e = index.EnglishIndex[static_cast<std::size_t>(p)];
        if (e.Kind == 'C') {
            out.push_back(loadedSignature(index, state, p));
        } else if (e.Kind == 'A') {
            // An addition belongs to a dictionary entry whose own description stays in the main
            // file, so its block is found through the reference: eight digits of position and five
            // of length. A slot outside the list makes at() throw.
            const std::string &ref = index.AmendmentRefs.at(static_cast<std::size_t>(e.AmendSlot));
            out.push_back("A|" + e.Headword + "|" +
                          block(state, std::stoll(ref.substr(0, 8)), std::stoll(ref.substr(8, 5))));
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> recoverAndLoad(const pelrida::PelridaState &state, DictionaryIndex &index)
{
    // Recovery goes first so that the index is loaded from the user files as recovery leaves them.
    RecoverUserEntryFiles(state, pelrida::platform::systemFileOperations());
    LoadZizedar(index, state);
    return loadedUserEntries(index, state);
}

std::vector<std::string> UserEntryModel::expected() const
{
    std::vector<std::string> out;
    for (const Entry &e : Entries)
        out.push_back(signature(e));
    // An addition with empty text counts as no addition and is not expected after loading.
    for (const auto &[headword, text] : Additions)
        if (!text.empty())
            out.push_back("A|" + headword + "|" + EncodeDescriptionBlock(text, AdditionBlockPrefix));
    std::sort(out.begin(), out.end());
    return out;
}

// The model holds at most one Greek headword for an entry, so a second one in the loaded index
// makes the signatures differ.
std::string UserEntryModel::signature(const Entry &e)
{
    std::string text = "C|" + std::string(pelrida::trimBlanks(e.English)) + "|";
    if (!e.Greek.empty())
        text += "G:" + trimRight(e.Greek);
    return text + "|" + EncodeDescriptionBlock(e.Description, NewEntryBlockPrefix);
}

DictionaryIndex loadDictionaryOnly(const pelrida::PelridaState &state)
{
    // Only the program folder is carried over; the user file paths keep their defaults, so the
    // user's entries named in state stay out of the index.
    pelrida::PelridaState bare;
    bare.ProgramDir = state.ProgramDir;
    DictionaryIndex index;
    LoadZizedar(index, bare);
    return index;
}

// An empty result means that all the checks passed. The English file must be read before the Greek
// one, as it supplies the own Ids that the Greek lines are checked against.
std::vector<std::string> userFileProblems(const pelrida::PelridaState &state,
                                          const DictionaryIndex &dictionary)
{
    std::vector<std::string> problems;
    std::map<std::uint32_t, int> dictionaryIds;
    std::uint32_t highest = 0;
    for (int p = 1; p < IndexCapacity && dictionary.EnglishIndex[static_cast<std::size_t>(p)].Id != 0; ++p) {
        dictionaryIds[dictionary.EnglishIndex[static_cast<std::size_t>(p)].Id] = p;
        highest = std::max<std::uint32_t>(highest, dictionary.EnglishIndex[static_cast<std::size_t>(p)].Id);
    }

    // 1, 3, 4: anchors, own Ids and blocks of the English file.
    std::uint32_t lastAnchor = 0;
    // The position where the next block must begin, counted from 1. Blocks of 10 and 5 bytes stand
    // at 1 and 11 and leave 16 here, so the description file must have 15 bytes.
    std::int64_t running = 1;
    std::set<std::uint32_t> ownIds;
    for (const std::string &text : restoredLines(state.CustomEnglishIndexFile)) {
        const auto line = parseUserEnglishLine(text);
        if (!line || text.size() != UserEnglishLineLength) {
            problems.push_back("malformed English line: " + text);
            // The block of a malformed line is not counted, so position messages for later lines
            // may follow from this one.
            continue;
        }
        // Equal anchors are allowed, since several user lines may belong to the same dictionary
        // entry.
        if (line->AnchorId < lastAnchor)
            problems.push_back("anchor order broken at " + text);
        lastAnchor = line->AnchorId;
        if (!dictionaryIds.count(line->AnchorId))
            problems.push_back("anchor names no dictionary entry: " + text);
        if (!line->Addition) {
            // Own Ids must lie above those of the dictionary and fit in 16 bits. Additions are
            // exempt from this and from the test for duplicates.
            if (line->OwnId <= highest || line->OwnId > 0xFFFF)
                problems.push_back("own Id out of range: " + text);
            if (!ownIds.insert(line->OwnId).second)
                problems.push_back("own Id twice: " + text);
        }
        if (line->BlockPosition != running)
            problems.push_back("block position not running: " + text);
        running += line->BlockLength;
    }
    // A missing description file reads as empty, which is right when there are no blocks.
    const auto descriptions = pelrida::readWholeFile(state.CustomZizedarFile).value_or("");
    if (static_cast<std::int64_t>(descriptions.size()) != running - 1)
        problems.push_back("description file of " + std::to_string(descriptions.size()) +
                           " bytes, blocks of " + std::to_string(running - 1));

    // 5, 6: Greek order, anchors and Ids.
    std::string lastKey;
    bool first = true;
    for (const std::string &text : restoredLines(state.CustomGreekIndexFile)) {
        const auto line = parseUserGreekLine(text);
        if (!line) {
            problems.push_back("malformed Greek line");
            continue;
        }
        const std::string key = pelrida::GreekSearchKey(pelrida::columns(text, 11, 80), 1);
        if (!first && key < lastKey)
            problems.push_back("Greek order broken at " + text);
        first = false;
        lastKey = key;
        // The anchor is the last dictionary headword whose key is not above this one, or the first
        // headword if there is none. With keys a, c and e, a new key d is anchored to c, and one
        // that sorts before a is anchored to a.
        std::uint32_t anchor = dictionary.GreekIndex[1].Id;
        for (int q = 1; q < IndexCapacity && dictionary.GreekIndex[static_cast<std::size_t>(q)].Id != 0;
             ++q) {
            const auto &g = dictionary.GreekIndex[static_cast<std::size_t>(q)];
            // Cut to 80 characters, the width taken from the user's line, so both keys are made
            // from equal lengths.
            if (pelrida::GreekSearchKey(std::string_view(g.Headword).substr(0, 80), 1) <= key)
                anchor = g.Id;
        }
        if (line->AnchorId != anchor)
            problems.push_back("Greek anchor " + std::to_string(line->AnchorId) + " instead of " +
                               std::to_string(anchor));
        if (!ownIds.count(line->OwnId))
            problems.push_back("Greek line of no user entry: " + std::to_string(line->OwnId));
    }

    // Neither temporary files nor a commit record may remain in the folder of the user files.
    const std::string folder = userFileFolder(state);
    for (const char *name : {TempEnglishIndexFileName, TempGreekIndexFileName, TempZizedarFileName,
                             CommitRecordFileName, TempCommitRecordFileName})
        if (pelrida::platform::pathExists(pelrida::platform::joinPath(folder, name)))
            problems.push_back(std::string("left behind: ") + name);
    return problems;
}

} // namespace pelmaro::testing
