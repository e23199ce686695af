/*
 * Turns an insertion, change or deletion of a user's entry, or an edit of the addition to a
 * dictionary entry, into new user files. Each change function passes runChange a callback that
 * makes a plan from the loaded index and the old file lines. runChange first completes an earlier
 * change, then reads the old lines, lets the callback plan, writes whole new temporary files and
 * commits them together. The loaded index is read but not altered here; it supplies the Ids in use
 * and the sorted neighbours that decide where a new line goes. A second path collects the texts an
 * edit starts from, preferring the stored block to the text shown in the pane.
 */
#include "UserEntryChanges.h"

#include "EntryDisplay.h"
#include "UserEntryFiles.h"
#include "UserFileCommit.h"

#include <ComparisonKeys.h>
#include <DataFiles.h>
#include <FileSystem.h>
#include <Scramblers.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace pelmaro {

namespace {

using pelrida::PelridaState;
using pelrida::platform::FileOperations;

// Ids run from 1 to this value; 0 marks an unused index position and is also nextOwnId's answer
// when nothing is free.
constexpr std::uint32_t MaxId = 0xFFFF;

// Counts down from the end, so an unused position between entries does not stop the search: Ids
// {0, 5, 0, 9, 0} give 3. Position 0 is not tested, so 0 means that there are no entries.
int lastUsed(const std::vector<TEnglishIndexEntry> &e)
{
    for (int p = static_cast<int>(e.size()) - 1; p >= 1; --p)
        if (e[static_cast<std::size_t>(p)].Id != 0)
            return p;
    return 0;
}

int lastUsed(const std::vector<TGreekIndexEntry> &g)
{
    for (int p = static_cast<int>(g.size()) - 1; p >= 1; --p)
        if (g[static_cast<std::size_t>(p)].Id != 0)
            return p;
    return 0;
}

// The position must lie inside the vector: there is no range check, and the cast turns a negative
// one into a huge index.
const TEnglishIndexEntry &entryAt(const DictionaryIndex &index, int pos)
{
    return index.EnglishIndex[static_cast<std::size_t>(pos)];
}

// The highest Id among entries that are not the user's own (Kind 'C'). It divides the Id range:
// nextOwnId looks for free Ids above it, and isUserGreek takes unlinked Greek headwords above it
// for the user's.
std::uint32_t dictionaryHighestId(const DictionaryIndex &index)
{
    std::uint32_t highest = 0;
    for (int p = 1, last = lastUsed(index.EnglishIndex); p <= last; ++p)
        if (entryAt(index, p).Kind != 'C')
            highest = std::max<std::uint32_t>(highest, entryAt(index, p).Id);
    return highest;
}

// One more than the highest Id in use, counting both the loaded index and the Ids in alsoUsed, so
// that a line present in the file but not in the index keeps its Id to itself. skipPos and skipId
// both stand for the entry being replaced: with 5001 and 5002 in use and 5002 replaced, the
// highest left is 5001 and the result is 5002 again.
std::uint32_t nextOwnId(const DictionaryIndex &index, int skipPos, const std::vector<std::uint32_t> &alsoUsed,
                        std::uint32_t skipId)
{
    std::vector<bool> used(MaxId + 2, false);
    std::uint32_t highest = 0;
    for (int p = 1, last = lastUsed(index.EnglishIndex); p <= last; ++p) {
        if (p == skipPos)
            continue;
        used[entryAt(index, p).Id] = true;
        highest = std::max<std::uint32_t>(highest, entryAt(index, p).Id);
    }
    for (const std::uint32_t id : alsoUsed) {
        // An Id above MaxId would index past the end of the flags and push the highest beyond the
        // limit.
        if (id == skipId || id > MaxId)
            continue;
        used[id] = true;
        highest = std::max(highest, id);
    }
    // Once 65535 is taken, 65536 fails this test and the gaps left by deleted entries are
    // searched, lowest first.
    if (highest + 1 <= MaxId)
        return highest + 1;
    // An Id above 16 bits would end the index when loaded: take a free one instead.
    for (std::uint32_t id = dictionaryHighestId(index) + 1; id <= MaxId; ++id)
        if (!used[id])
            return id;
    return 0;
}

// A Greek headword of the index that comes from the user's files.
bool isUserGreek(const DictionaryIndex &index, int q, std::uint32_t dictionaryHighest)
{
    const TGreekIndexEntry &g = index.GreekIndex[static_cast<std::size_t>(q)];
    // A linked Greek headword takes its origin from its English entry; one without a link
    // (EnglishPos 0) can be judged by its Id alone.
    if (g.EnglishPos != 0)
        return entryAt(index, g.EnglishPos).Kind == 'C';
    return g.Id > dictionaryHighest;
}

// Where a new English headword belongs. When the neighbour is a user entry, the new line follows
// that entry's line, and DictionaryId serves as the anchor if that line is not found in the file.
struct EnglishAnchor
{
    std::uint32_t Id = 0;           // Id at the anchor position
    bool UserAnchor = false;        // that entry is a user entry
    std::uint32_t DictionaryId = 0; // the dictionary entry the anchor is merged after
};

// The last position, counting down, whose key is not greater than the new headword's (position 1
// when none); the entry at skipPos is taken as absent.
EnglishAnchor englishAnchor(const DictionaryIndex &index, const std::string &key, int skipPos)
{
    // Equal keys stop the countdown, so a new headword goes after existing ones with the same key.
    // A skipPos of 0 excludes nothing, because the loop ends before position 0.
    int p = lastUsed(index.EnglishIndex);
    while (p >= 1 && (p == skipPos || pelrida::EnglishSearchKey(entryAt(index, p).Headword, 1) > key))
        --p;
    // A headword that sorts before all entries is still anchored to the first position, as an
    // anchor has to name an existing entry.
    if (p < 1)
        p = 1;
    EnglishAnchor anchor;
    anchor.Id = entryAt(index, p).Id;
    anchor.UserAnchor = entryAt(index, p).Kind == 'C';
    // Walks back over user entries to the dictionary entry they follow. With a dictionary entry of
    // Id 10 and a user entry of Id 5001 after it, a headword sorting next gets Id 5001, UserAnchor
    // true and DictionaryId 10.
    int d = p;
    while (d > 1 && (entryAt(index, d).Kind == 'C' || d == skipPos))
        --d;
    anchor.DictionaryId = entryAt(index, d).Id;
    return anchor;
}

// The Id of the dictionary Greek headword after which the new Greek headword is merged; the
// headwords of the entry at skipPos are taken as absent.
std::uint32_t greekAnchor(const DictionaryIndex &index, const std::string &key, int skipPos)
{
    const std::uint32_t dictionaryHighest = dictionaryHighestId(index);
    // The test for 0 is needed because unlinked Greek headwords have EnglishPos 0; without it an
    // insertion, whose skipPos is 0, would pass over all of them.
    const auto skipped = [&](int q) {
        return skipPos != 0 && index.GreekIndex[static_cast<std::size_t>(q)].EnglishPos == skipPos;
    };
    int q = lastUsed(index.GreekIndex);
    while (q >= 1 &&
           (skipped(q) ||
            pelrida::GreekSearchKey(
                std::string_view(index.GreekIndex[static_cast<std::size_t>(q)].Headword).substr(0, 80), 1) >
                key))
        --q;
    if (q < 1)
        q = 1;
    // Unlike the English side, the result is moved back to a dictionary headword even when the
    // neighbour is the user's: writeGreek orders the user's lines by key, so no user anchor is
    // needed.
    while (q > 1 && (skipped(q) || isUserGreek(index, q, dictionaryHighest)))
        --q;
    return index.GreekIndex[static_cast<std::size_t>(q)].Id;
}

// The new line of a change and where it goes among the old lines.
struct NewEnglishLine
{
    enum class Place
    {
        None,
        BeforeAnchorGreater, // before the first line whose anchor is greater than PlaceId
        BeforeAnchorAtLeast, // before the first line whose anchor is at least PlaceId
        AfterOwnId,          // right after the line whose own Id is PlaceId, with its anchor
    };
    // Stays None for a deletion and for a replaced addition, which makes planEnglish add no line.
    Place Where = Place::None;
    std::uint32_t PlaceId = 0;
    // Also the anchor of a line placed by BeforeAnchorGreater.
    std::uint32_t FallbackAnchor = 0; // the anchor when it is appended at the end
    // Not used for an addition, which carries its anchor's Id in both Id columns.
    std::uint32_t OwnId = 0;
    bool Addition = false;
    std::string Headword;
    std::string Block;
};

// Left at its defaults, this plan keeps every old line; a change sets the parts it needs, and a
// drop and a new line can go together in one pass.
struct EnglishPlan
{
    std::optional<std::uint32_t> DropOwnId;  // the first user-entry line with this own Id is dropped
    std::optional<std::uint32_t> AdditionOf; // this entry's addition line gets ReplacementBlock
    std::string ReplacementBlock;            // empty: the addition line is dropped
    NewEnglishLine New;
};

struct GreekPlan
{
    std::optional<std::uint32_t> DropOwnId; // every line with this own Id is dropped
    std::optional<std::string> NewLine;     // placed by NewKey
    std::string NewKey;
};

// One line of the new English file: its columns without the position, and its block.
struct OutLine
{
    // Columns 91-98, between Head and Tail, hold the block position. writeEnglish fills them in,
    // since one dropped or resized block moves all the blocks after it.
    std::string Head;  // columns 1-90
    std::string Tail;  // columns 99 onwards
    int OldBlock = -1; // index of the old line whose block it keeps
    // Not owned: points to a block inside the EnglishPlan, which must outlive the OutLine and stay
    // unchanged.
    const std::string *NewBlock = nullptr;
};

// The parsed lines in file order. The order of English is also the order of the blocks in the
// description file, which writeEnglish relies on. Greek stays empty when the change does not touch
// it.
struct OldFiles
{
    std::vector<UserEnglishLine> English;
    std::vector<UserGreekLine> Greek;
};

// The flag is set on failure but not reset, so the caller has to start it at false.
std::optional<std::string> readWhole(FileOperations &files, const std::string &path, bool &damagedOrFailed)
{
    FileReader reader(files, path);
    auto text = reader.readRest();
    // close comes first in the condition, so the file is closed even when reading it failed.
    if (!reader.close() || !text) {
        damagedOrFailed = true;
        return std::nullopt;
    }
    return text;
}

UserChangeError readIndexes(FileOperations &files, const PelridaState &state, bool withGreek, OldFiles &old)
{
    bool failed = false;
    const auto englishText =
        readWhole(files, pelrida::platform::resolvePath(state.CustomEnglishIndexFile), failed);
    if (failed)
        return UserChangeError::ReadFailed;
    pelrida::TextLineReader lines(*englishText);
    std::string_view raw;
    while (lines.next(raw)) {
        auto line = parseUserEnglishLine(pelrida::ScrambleUserText(raw, true));
        // One line that cannot be parsed stops the whole change: the new file is built from the
        // parsed lines, so going on would lose that line.
        if (!line)
            return UserChangeError::DamagedFile;
        old.English.push_back(std::move(*line));
    }
    if (!withGreek)
        return UserChangeError::None;
    const auto greekText =
        readWhole(files, pelrida::platform::resolvePath(state.CustomGreekIndexFile), failed);
    if (failed)
        return UserChangeError::ReadFailed;
    pelrida::TextLineReader greekLines(*greekText);
    while (greekLines.next(raw)) {
        auto line = parseUserGreekLine(pelrida::ScrambleUserText(raw, true));
        if (!line)
            return UserChangeError::DamagedFile;
        old.Greek.push_back(std::move(*line));
    }
    return UserChangeError::None;
}

// Builds the new line order in one pass, keeping the old lines in their sequence. Nothing is
// written here.
std::vector<OutLine> planEnglish(const EnglishPlan &plan, const std::vector<UserEnglishLine> &old)
{
    using Place = NewEnglishLine::Place;
    std::vector<OutLine> out;
    out.reserve(old.size() + 1);
    const NewEnglishLine &n = plan.New;
    bool placed = n.Where == Place::None;
    const auto emitNew = [&](std::uint32_t anchor) {
        // The zeros passed for position and length fall after column 90 and are cut off; the real
        // length comes from the block, the real position from writeEnglish.
        out.push_back(
            {formatUserEnglishLine(anchor, n.Addition ? anchor : n.OwnId, n.Headword, 0, 0).substr(0, 90),
             ZeroPad(n.Block.size(), UserLengthWidth), -1, &n.Block});
        placed = true;
    };
    bool dropped = false, additionDone = false;
    for (std::size_t i = 0; i < old.size(); ++i) {
        const UserEnglishLine &line = old[i];
        // Tested before the drops, so a line about to be dropped can still mark the place. With
        // old anchors 10, 10, 25 and PlaceId 10, BeforeAnchorGreater puts the new line before 25,
        // while BeforeAnchorAtLeast puts it before the first 10.
        if (!placed && ((n.Where == Place::BeforeAnchorGreater && line.AnchorId > n.PlaceId) ||
                        (n.Where == Place::BeforeAnchorAtLeast && line.AnchorId >= n.PlaceId)))
            emitNew(n.Where == Place::BeforeAnchorAtLeast ? n.PlaceId : n.FallbackAnchor);
        // Additions are left out because their own-Id column may hold a dictionary entry's Id.
        if (plan.DropOwnId && !dropped && !line.Addition && line.OwnId == *plan.DropOwnId) {
            dropped = true;
            continue;
        }
        if (plan.AdditionOf && !additionDone && line.Addition && line.AnchorId == *plan.AdditionOf) {
            additionDone = true;
            // The replaced line keeps its Head, and with it its anchor and place; its length and
            // block are new.
            if (!plan.ReplacementBlock.empty())
                out.push_back({line.Head, ZeroPad(plan.ReplacementBlock.size(), UserLengthWidth), -1,
                               &plan.ReplacementBlock});
            continue;
        }
        out.push_back({line.Head, line.Tail, static_cast<int>(i), nullptr});
        // Tested after the old line is put out, so the new one stands directly behind it and takes
        // over its anchor, not its Id.
        if (!placed && n.Where == Place::AfterOwnId && !line.Addition && line.OwnId == n.PlaceId)
            emitNew(line.AnchorId);
    }
    // Reached with an empty old file, when no anchor is large enough, or when the user entry to
    // follow has no line in the file.
    if (!placed)
        emitNew(n.FallbackAnchor);
    return out;
}

// Writes the new English index and description files: every line with the running block position,
// its block copied from the old description file, or the new one.
UserChangeError writeEnglish(FileOperations &files, const PelridaState &state,
                             const std::vector<OutLine> &out, const std::vector<UserEnglishLine> &old)
{
    FileReader blocks(files, pelrida::platform::resolvePath(state.CustomZizedarFile));
    if (!blocks.ok())
        return UserChangeError::ReadFailed;
    FileWriter index(files, pelrida::platform::resolvePath(state.TempEnglishIndexFile));
    FileWriter descriptions(files, pelrida::platform::resolvePath(state.TempZizedarFile));
    // Positions are 1-based: blocks of 40 and 25 bytes start at 1 and 41, and the next one at 66.
    std::int64_t running = 1;
    std::size_t nextOld = 0;
    std::string block;
    for (const OutLine &line : out) {
        // Applies to a block's start: the last block may end beyond the limit as long as it begins
        // within it.
        if (running > pelrida::MaxOffsetColumn)
            return UserChangeError::PositionTooLarge;
        // The line is scrambled as a whole once its position is in; the line end is written plain
        // so that the file can still be split into lines.
        index.append(pelrida::ScrambleUserText(
            line.Head + ZeroPad(static_cast<std::uint64_t>(running), 8) + line.Tail, false));
        index.append("\r\n");
        if (line.OldBlock >= 0) {
            // Blocks lie in the order of the lines: those of dropped or replaced lines are passed over.
            for (; nextOld < static_cast<std::size_t>(line.OldBlock); ++nextOld)
                if (!blocks.readExactly(old[nextOld].BlockLength, nullptr))
                    return blocks.ok() ? UserChangeError::DamagedFile : UserChangeError::ReadFailed;
            if (!blocks.readExactly(old[nextOld].BlockLength, &block))
                return blocks.ok() ? UserChangeError::DamagedFile : UserChangeError::ReadFailed;
            ++nextOld;
            // Copied as stored, already scrambled; scrambling it again would garble it.
            descriptions.append(block);
            running += static_cast<std::int64_t>(block.size());
        } else if (line.NewBlock) {
            descriptions.append(pelrida::ScrambleUserText(*line.NewBlock, false));
            // Counts the block before scrambling, so the positions hold only as long as
            // ScrambleUserText keeps the length.
            running += static_cast<std::int64_t>(line.NewBlock->size());
        }
    }
    // Both writers are finished before either result is looked at; joining the calls with && would
    // leave the second unfinished after a failure of the first.
    const bool indexWritten = index.finish();
    const bool descriptionsWritten = descriptions.finish();
    if (!blocks.close())
        return UserChangeError::ReadFailed;
    return indexWritten && descriptionsWritten ? UserChangeError::None : UserChangeError::WriteFailed;
}

// Copies the Greek lines without those of the dropped Id and merges the new line in by search key.
UserChangeError writeGreek(FileOperations &files, const PelridaState &state, const GreekPlan &plan,
                           const std::vector<UserGreekLine> &old)
{
    FileWriter out(files, pelrida::platform::resolvePath(state.TempGreekIndexFile));
    bool placed = !plan.NewLine;
    const auto put = [&out](const std::string &line) {
        out.append(pelrida::ScrambleUserText(line, false));
        out.append("\r\n");
    };
    for (const UserGreekLine &line : old) {
        if (plan.DropOwnId && line.OwnId == *plan.DropOwnId)
            continue;
        // Strictly greater, so the new line goes after old ones with an equal key.
        if (!placed && pelrida::GreekSearchKey(userHeadword(line.Text), 1) > plan.NewKey) {
            put(*plan.NewLine);
            placed = true;
        }
        put(line.Text);
    }
    if (!placed)
        put(*plan.NewLine);
    return out.finish() ? UserChangeError::None : UserChangeError::WriteFailed;
}

// The false tells the caller that the user's files were not replaced.
UserChangeResult failed(UserChangeError error)
{
    return {error, false};
}

// Runs a change: the earlier change completed first, the files read, the plan made from them by
// makePlans, the new files written and committed together.
template <typename MakePlans>
UserChangeResult runChange(const PelridaState &state, FileOperations &files, bool touchesGreek,
                           MakePlans makePlans)
{
    if (state.CustomEnglishIndexFile.empty() || state.TempEnglishIndexFile.empty())
        return failed(UserChangeError::PathsUnset);
    const std::string folder = userFileFolder(state);
    if (!pelrida::platform::directoryExists(folder))
        pelrida::platform::createDirectory(folder);
    // Has to come before the reading and writing: after a half-finished commit the index and
    // description files may not match, and the writers below reuse the same temporary paths.
    if (RecoverUserEntryFiles(state, files) != CommitOutcome::Done)
        return failed(UserChangeError::Pending);

    OldFiles old;
    if (const auto error = readIndexes(files, state, touchesGreek, old); error != UserChangeError::None)
        return failed(error);
    EnglishPlan english;
    GreekPlan greek;
    bool nothingToDo = false;
    if (const auto error = makePlans(old, english, greek, nothingToDo); error != UserChangeError::None)
        return failed(error);
    if (nothingToDo)
        return {};

    // The lines point into the plan and index into old.English, so both must stay unchanged until
    // writeEnglish has returned.
    const std::vector<OutLine> out = planEnglish(english, old.English);
    UserChangeError error = writeEnglish(files, state, out, old.English);
    if (error == UserChangeError::None && touchesGreek)
        error = writeGreek(files, state, greek, old.Greek);
    // Nothing has been committed yet, so the files in use are still the old ones. The first error
    // is reported whatever the recovery returns.
    if (error != UserChangeError::None) {
        RecoverUserEntryFiles(state, files);
        return failed(error);
    }
    // Index and descriptions must change together, because the positions and lengths in one
    // describe the bytes of the other.
    std::vector<FileReplacement> replacements{
        {pelrida::platform::resolvePath(state.TempEnglishIndexFile),
         pelrida::platform::resolvePath(state.CustomEnglishIndexFile)},
        {pelrida::platform::resolvePath(state.TempZizedarFile),
         pelrida::platform::resolvePath(state.CustomZizedarFile)},
    };
    if (touchesGreek)
        replacements.push_back({pelrida::platform::resolvePath(state.TempGreekIndexFile),
                                pelrida::platform::resolvePath(state.CustomGreekIndexFile)});
    switch (CommitReplacements(state, replacements, files)) {
    case CommitOutcome::Done:
        return {UserChangeError::None, true};
    // No recovery is tried here; the next change starts with one and is refused while the commit
    // is still pending.
    case CommitOutcome::Pending:
        return failed(UserChangeError::Pending);
    case CommitOutcome::NotWritten:
        break;
    }
    RecoverUserEntryFiles(state, files);
    return failed(UserChangeError::WriteFailed);
}

// Additions are skipped because they belong to a dictionary entry and have no Id of their own.
std::vector<std::uint32_t> ownIdsOf(const OldFiles &old)
{
    std::vector<std::uint32_t> ids;
    for (const UserEnglishLine &line : old.English)
        if (!line.Addition)
            ids.push_back(line.OwnId);
    return ids;
}

// The insertion part of an insertion or a change of a user entry: the new lines and their places.
// replacedPos is the entry a change replaces (0 for an insertion).
UserChangeError planInsertion(const DictionaryIndex &index, const std::string &englishHeadword,
                              const std::string &greekHeadword, const std::string &description,
                              int replacedPos, const OldFiles &old, EnglishPlan &english, GreekPlan &greek)
{
    const int usedEnglish = lastUsed(index.EnglishIndex);
    const int usedGreek = lastUsed(index.GreekIndex);
    // A new line is placed relative to an existing entry, so an empty index offers nothing to
    // anchor it to.
    if (usedEnglish == 0 || (!greekHeadword.empty() && usedGreek == 0))
        return UserChangeError::NoEntries;
    if (const auto e = CheckHeadword(pelrida::trimBlanks(englishHeadword)); e != UserChangeError::None)
        return e;
    if (const auto e = CheckHeadword(greekHeadword); e != UserChangeError::None)
        return e;
    // A replacement reuses the position it frees, so a full index stops insertions only.
    if (replacedPos == 0 && usedEnglish >= MaxUsedRecords)
        return UserChangeError::EnglishIndexFull;
    // For the Greek index the position is freed only if the replaced entry had a Greek headword;
    // giving one to an entry without it needs room.
    const bool replacedHasGreek =
        replacedPos != 0 &&
        std::any_of(index.GreekIndex.begin(), index.GreekIndex.end(),
                    [&](const TGreekIndexEntry &g) { return g.EnglishPos == replacedPos; });
    if (!greekHeadword.empty() && usedGreek >= MaxUsedRecords && !replacedHasGreek)
        return UserChangeError::GreekIndexFull;
    NewEnglishLine &n = english.New;
    n.Block = EncodeDescriptionBlock(description, NewEntryBlockPrefix);
    // The limit applies to the encoded block, not to the typed text.
    if (n.Block.size() > MaxDescriptionBlock)
        return UserChangeError::DescriptionTooLong;
    const std::uint32_t replacedId = replacedPos != 0 ? entryAt(index, replacedPos).Id : 0;
    // The replaced entry's Id is left out twice, in the index and in the old file, where its line
    // still stands. A change can still alter the Id: if 5001 is replaced while 5002 exists, the
    // entry becomes 5003.
    n.OwnId = nextOwnId(index, replacedPos, ownIdsOf(old), replacedId);
    if (n.OwnId == 0)
        return UserChangeError::NoFreeId;
    n.Headword = englishHeadword;
    const EnglishAnchor anchor =
        englishAnchor(index, pelrida::EnglishSearchKey(englishHeadword, 1), replacedPos);
    // A user entry's Id stands in the own-Id column, not the anchor column, so its line is found
    // by own Id; a dictionary entry is found by comparing anchors.
    n.Where =
        anchor.UserAnchor ? NewEnglishLine::Place::AfterOwnId : NewEnglishLine::Place::BeforeAnchorGreater;
    n.PlaceId = anchor.Id;
    n.FallbackAnchor = anchor.DictionaryId;
    if (!greekHeadword.empty()) {
        greek.NewKey = pelrida::GreekSearchKey(greekHeadword, 1);
        // The Greek line carries the same own Id as the English one, which lets a later change or
        // deletion drop both by one Id.
        greek.NewLine =
            formatUserGreekLine(greekAnchor(index, greek.NewKey, replacedPos), n.OwnId, greekHeadword);
    }
    return UserChangeError::None;
}

// "Συμπλήρωση δική σας:", the heading the display puts before the user's addition.
constexpr std::string_view AdditionHeadingText = "\xD3\xF5\xEC\xF0\xEB\xDE\xF1\xF9\xF3\xE7 "
                                                 "\xE4\xE9\xEA\xDE \xF3\xE1\xF2:";

// The typed text of the block of length bytes at the 1-based position of the user description
// file; nothing when it cannot be read whole or is not a block that the encoding makes.
std::optional<std::string> storedText(const PelridaState &state, std::int64_t position, std::int64_t length,
                                      std::string_view prefix)
{
    // An empty text is a valid answer and needs no file; it differs from nothing, which sends the
    // caller to the pane's text.
    if (length == 0)
        return std::string();
    if (state.CustomZizedarFile.empty())
        return std::nullopt;
    const auto block = pelrida::ReadUserDescriptionBlock(
        pelrida::platform::resolvePath(state.CustomZizedarFile), position, length);
    // A shorter block is refused, so that a text cut off in the middle does not reach the editor
    // as if it were whole.
    if (!block || static_cast<std::int64_t>(block->size()) != length)
        return std::nullopt;
    return DecodeDescriptionBlock(*block, prefix);
}

} // namespace

// Collects what an edit starts from; an entry number out of range gives the default values.
EditEntryValues EditEntryStartValues(const DictionaryIndex &index, const PelridaState &state, int entryNo,
                                     std::string_view rowText, std::string_view translation, bool greekMode,
                                     std::string_view paneText)
{
    EditEntryValues values;
    if (entryNo < 1 || entryNo >= IndexCapacity)
        return values;
    const TEnglishIndexEntry &entry = entryAt(index, entryNo);
    values.Kind = entry.Kind;
    std::string_view row = rowText;
    // A user entry's row ends in the two-character marker " *", which is not part of the headword.
    // The min is needed because remove_suffix must not take more than the row holds.
    if (entry.Kind == 'C')
        row.remove_suffix(std::min<std::size_t>(2, row.size()));
    // In Greek mode the list shows the Greek headwords, so row and translation change sides.
    values.English = greekMode ? translation : row;
    values.Greek = greekMode ? row : translation;

    std::optional<std::string> stored;
    if (entry.Kind == 'C') {
        stored = storedText(state, entry.DescrOffset, entry.DescrLength, NewEntryBlockPrefix);
        // The pane is used only when the stored block cannot be had; a stored text that is empty
        // stays empty.
        if (!stored)
            stored = std::string(pelrida::trimLeadingBlanks(paneText));
    } else if (entry.Kind == 'A') {
        // A negative slot becomes a huge number in this cast, so the sign is tested on the
        // original value below.
        const auto slot = static_cast<std::size_t>(entry.AmendSlot);
        if (entry.AmendSlot >= 0 && slot < index.AmendmentRefs.size())
            if (const auto reference = ParseAdditionReference(index.AmendmentRefs[slot]))
                stored = storedText(state, reference->Position, reference->Length, AdditionBlockPrefix);
        if (!stored) {
            // The heading is followed by one character (a blank) that is not the user's.
            const auto p = paneText.find(AdditionHeadingText);
            // The min keeps substr from throwing when the pane ends right after the heading.
            stored = p == std::string_view::npos
                         ? std::string()
                         : std::string(pelrida::trimLeadingBlanks(paneText.substr(
                               std::min(paneText.size(), p + AdditionHeadingText.size() + 1))));
        }
    }
    // An entry that is neither 'C' nor 'A' has no user text yet and starts with an empty
    // description.
    values.Description = stored.value_or(std::string());
    return values;
}

UserChangeError CheckHeadword(std::string_view headword)
{
    if (headword.size() > UserHeadwordWidth)
        return UserChangeError::HeadwordTooLong;
    // Greek letters in Windows-1253 lie above 127 and would be negative as signed chars: without
    // the cast 0xE1 would count as less than 32 and be refused.
    for (const char c : headword)
        if (static_cast<unsigned char>(c) < 32)
            return UserChangeError::HeadwordControl;
    return UserChangeError::None;
}

std::size_t DescriptionBlockLength(std::string_view text, bool addition)
{
    // Encodes the text in full, so the result is the very size the changes compare with
    // MaxDescriptionBlock.
    return EncodeDescriptionBlock(text, addition ? AdditionBlockPrefix : NewEntryBlockPrefix).size();
}

std::uint32_t NextOwnId(const DictionaryIndex &index, int skipPos)
{
    // Looks at the loaded index alone; an insertion also counts the Ids in the user's file and can
    // arrive at a higher one.
    return nextOwnId(index, skipPos, {}, 0);
}

UserChangeResult InsertCustomEntry(const DictionaryIndex &index, const PelridaState &state,
                                   FileOperations &files)
{
    if (state.NewEntryEnglish.empty())
        return {};
    // Without a Greek headword the Greek file is neither read nor rewritten.
    return runChange(state, files, !state.NewEntryGreek.empty(),
                     [&](const OldFiles &old, EnglishPlan &english, GreekPlan &greek, bool &) {
                         return planInsertion(index, state.NewEntryEnglish, state.NewEntryGreek,
                                              state.NewEntryDescription, 0, old, english, greek);
                     });
}

UserChangeResult UpdateCustomEntry(const DictionaryIndex &index, const PelridaState &state, int entryNo,
                                   FileOperations &files)
{
    if (state.EditEntryEnglish.empty() || entryNo < 1 || entryNo > lastUsed(index.EnglishIndex))
        return {};
    const TEnglishIndexEntry &entry = entryAt(index, entryNo);
    // The kind the edit began with must agree with the index's present kind; otherwise nothing is
    // changed.
    if (state.EditEntryKind == 'C') {
        if (entry.Kind != 'C')
            return {};
        // The Greek file is included even when the new Greek headword is empty, as the old entry's
        // Greek lines have to go.
        return runChange(state, files, true,
                         [&](const OldFiles &old, EnglishPlan &english, GreekPlan &greek, bool &) {
                             english.DropOwnId = entry.Id;
                             greek.DropOwnId = entry.Id;
                             return planInsertion(index, state.EditEntryEnglish, state.EditEntryGreek,
                                                  state.EditEntryDescription, entryNo, old, english, greek);
                         });
    }
    if ((state.EditEntryKind != 'A' && state.EditEntryKind != 'L') ||
        (entry.Kind != 'A' && entry.Kind != 'L'))
        return {};
    const std::string block = EncodeDescriptionBlock(state.EditEntryDescription, AdditionBlockPrefix);
    // Checked before runChange, so a description that is too long leaves all files untouched.
    if (block.size() > MaxDescriptionBlock)
        return failed(UserChangeError::DescriptionTooLong);
    if (entry.Kind == 'L' && block.empty())
        return {};
    return runChange(state, files, false, [&](const OldFiles &, EnglishPlan &english, GreekPlan &, bool &) {
        if (entry.Kind == 'A') {
            // The entry already has an addition line: its block is exchanged, or the line is
            // dropped when the new block is empty.
            english.AdditionOf = entry.Id;
            english.ReplacementBlock = block;
        } else {
            NewEnglishLine &n = english.New;
            // Puts the first addition of this entry ahead of user entries anchored to the same Id
            // and keeps the anchors in rising order.
            n.Where = NewEnglishLine::Place::BeforeAnchorAtLeast;
            n.PlaceId = entry.Id;
            n.FallbackAnchor = entry.Id;
            n.Addition = true;
            n.Block = block;
        }
        return UserChangeError::None;
    });
}

UserChangeResult DeleteCustomEntry(const DictionaryIndex &index, const PelridaState &state, int entryNo,
                                   FileOperations &files)
{
    // Accepts the user's own entries only; an addition is removed through UpdateCustomEntry with a
    // description whose block is empty.
    if (entryNo < 1 || entryNo > lastUsed(index.EnglishIndex) || entryAt(index, entryNo).Kind != 'C')
        return {};
    const std::uint32_t id = entryAt(index, entryNo).Id;
    return runChange(state, files, true,
                     [&](const OldFiles &, EnglishPlan &english, GreekPlan &greek, bool &) {
                         // No new line is planned, so the remaining lines keep their order and
                         // writeEnglish recomputes their positions.
                         english.DropOwnId = id;
                         greek.DropOwnId = id;
                         return UserChangeError::None;
                     });
}

} // namespace pelmaro
