#include "DictionaryLoader.h"

#include "IndexLineRestore.h"
#include "UserEntryFiles.h"

#include <ComparisonKeys.h>
#include <DataFiles.h>
#include <FileSystem.h>
#include <Scramblers.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace pelmaro {

namespace {

using pelrida::TextLineReader;

// An anchor that no Id has: the user file is at its end (or missing).
constexpr std::int64_t NoAnchor = -1;

// Buffers that every load on this thread reuses, so that a reload neither allocates nor faults in
// megabytes of fresh memory.
struct Workspace
{
    std::string English, Greek, CustomEnglish, CustomGreek; // file contents
    std::string Line;                                       // one restored English line
    std::string RestoredGreek;                              // the restored Greek lines
    std::vector<pelrida::GreekIndexLine> GreekLines;
    std::vector<int> FirstOfId, NextOfId;
    std::vector<int> IdStart, IdPositions, IdNext, Zeros;
    IndexLineRestorer Restorer;
};

Workspace &workspace()
{
    thread_local Workspace w;
    return w;
}

// Empties the records that the last load wrote (all of them the first time, or when the arrays do
// not have their capacity) and the amendment references; the rest of both arrays is empty already.
void resetIndex(DictionaryIndex &index)
{
    if (index.EnglishIndex.size() != IndexCapacity) {
        index.EnglishIndex.assign(IndexCapacity, TEnglishIndexEntry{});
        index.EnglishWritten = 0;
    }
    if (index.GreekIndex.size() != IndexCapacity) {
        index.GreekIndex.assign(IndexCapacity, TGreekIndexEntry{});
        index.GreekWritten = 0;
    }
    const auto english = std::min<std::size_t>(index.EnglishWritten, IndexCapacity - 1);
    for (std::size_t p = 0; p <= english; ++p) {
        TEnglishIndexEntry &e = index.EnglishIndex[p];
        e.Id = 0;
        e.Headword.clear();
        e.DescrOffset = 0;
        e.DescrLength = 0;
        e.Kind = '\0';
        e.MatchStart = 0;
        e.AmendSlot = 0;
        e.GreekPos = 0;
    }
    const auto greek = std::min<std::size_t>(index.GreekWritten, IndexCapacity - 1);
    for (std::size_t g = 0; g <= greek; ++g) {
        TGreekIndexEntry &r = index.GreekIndex[g];
        r.Id = 0;
        r.Headword.clear();
        r.EnglishPos = 0;
    }
    index.EnglishWritten = 0;
    index.GreekWritten = 0;
    index.AmendmentRefs.clear();
}

// Reads the lines of a user index file one at a time, restoring each, and keeps the anchor Id of
// the current line. A line that cannot be read ends the file there, as if the file ended, and
// marks it damaged: the lines before it stay merged.
template <typename Columns, std::optional<Columns> (*Parse)(std::string_view)> class UserLineReader
{
public:
    explicit UserLineReader(std::optional<std::string_view> text) : lines_(text.value_or(std::string_view{}))
    {
    }

    // Reads the next line and its columns; at the end, or at a line that cannot be read, the anchor
    // becomes NoAnchor.
    void advance()
    {
        std::string_view raw;
        if (!lines_.next(raw)) {
            end();
            return;
        }
        line_ = pelrida::ScrambleUserText(raw, true);
        auto parsed = Parse(line_);
        if (!parsed) {
            damaged_ = true;
            end();
            return;
        }
        columns_ = std::move(*parsed);
        anchor_ = columns_.AnchorId;
    }

    std::int64_t anchor() const { return anchor_; }
    const std::string &line() const { return line_; }
    const Columns &columns() const { return columns_; }
    bool damaged() const { return damaged_; }

private:
    void end()
    {
        anchor_ = NoAnchor;
        line_.clear();
        lines_ = TextLineReader(std::string_view{});
    }

    TextLineReader lines_;
    std::string line_;
    Columns columns_;
    std::int64_t anchor_ = NoAnchor;
    bool damaged_ = false;
};

using UserEnglishReader = UserLineReader<UserEnglishNumbers, parseUserEnglishNumbers>;
using UserGreekReader = UserLineReader<UserGreekNumbers, parseUserGreekNumbers>;

// Restores the lines of a fixed index file one at a time into one reused buffer.
class FixedLineReader
{
public:
    explicit FixedLineReader(std::string_view text)
        : lines_(text), mayHoldNul_(text.find('\0') != std::string_view::npos)
    {
    }

    // The next restored line, valid until the next call; false at the end of the file.
    bool next(std::string_view &restored)
    {
        std::string_view raw;
        if (!lines_.next(raw))
            return false;
        ++lineNo_;
        std::string &buffer = workspace().Line;
        if (buffer.size() < raw.size())
            buffer.resize(raw.size());
        restored = std::string_view(buffer.data(),
                                    workspace().Restorer.Restore(lineNo_, raw, buffer.data(), mayHoldNul_));
        return true;
    }

private:
    TextLineReader lines_;
    bool mayHoldNul_;
    std::int32_t lineNo_ = 0;
};

// How a pass ended: whether a line of the dictionary's own file ended it, and whether the user
// file held a line that cannot be read.
struct PassEnd
{
    bool FixedLineStopped = false;
    bool UserFileDamaged = false;
};

PassEnd loadEnglish(DictionaryIndex &index, std::string_view english, std::optional<std::string_view> custom)
{
    auto &E = index.EnglishIndex;
    UserEnglishReader user(custom);
    user.advance();
    PassEnd end;

    FixedLineReader lines(english);
    std::string_view restored;
    int pos = 0;
    while (lines.next(restored)) {
        if (pos >= MaxUsedRecords)
            break;
        pelrida::EnglishIndexLine fields;
        if (!pelrida::parseEnglishIndexLine(restored, fields)) {
            end.FixedLineStopped = true;
            break;
        }
        const int fixedPos = ++pos;
        index.EnglishWritten = static_cast<std::size_t>(pos);
        TEnglishIndexEntry &entry = E[static_cast<std::size_t>(pos)];
        entry.Id = fields.Id;
        entry.Headword.assign(fields.Headword);
        entry.DescrOffset = fields.DescrOffset;
        entry.DescrLength = fields.DescrLength;
        entry.Kind = 'L';
        entry.MatchStart = fields.MatchStart;

        while (user.anchor() == fields.Id) {
            const UserEnglishNumbers &numbers = user.columns();
            if (numbers.Addition) {
                // An addition line: the dictionary entry just read gets the user's addition.
                TEnglishIndexEntry &fixed = E[static_cast<std::size_t>(fixedPos)];
                index.AmendmentRefs.emplace_back(userAdditionReference(user.line()));
                fixed.Kind = 'A';
                fixed.AmendSlot = static_cast<std::int32_t>(index.AmendmentRefs.size() - 1);
            } else {
                if (pos >= MaxUsedRecords)
                    break;
                TEnglishIndexEntry &added = E[static_cast<std::size_t>(++pos)];
                index.EnglishWritten = static_cast<std::size_t>(pos);
                added.Id = static_cast<std::uint16_t>(numbers.OwnId);
                added.Headword.assign(userHeadword(user.line()));
                added.DescrOffset = static_cast<std::int32_t>(numbers.BlockPosition);
                added.DescrLength = static_cast<std::uint16_t>(numbers.BlockLength);
                added.Kind = 'C';
                added.MatchStart = 1;
            }
            user.advance();
        }
    }
    end.UserFileDamaged = user.damaged();
    return end;
}

// Finds, for a Greek headword, the English entry that the walk over EnglishIndex finds: the first
// position from the start position upward whose Id equals the headword's Id, the walk ending at
// the first record whose Id is 0. Positions are grouped by Id once, so each link is a binary search.
class EnglishIdLookup
{
public:
    explicit EnglishIdLookup(const DictionaryIndex &index)
        : start_(workspace().IdStart), positions_(workspace().IdPositions), zeros_(workspace().Zeros)
    {
        start_.assign(0x10002, 0);
        zeros_.clear();
        const auto &english = index.EnglishIndex;
        int last = 0;
        const int written = static_cast<int>(std::min<std::size_t>(index.EnglishWritten, english.size() - 1));
        for (int q = 1; q <= written; ++q) {
            if (english[static_cast<std::size_t>(q)].Id != 0)
                last = q;
        }
        for (int q = 1; q <= last; ++q) {
            const std::uint16_t id = english[static_cast<std::size_t>(q)].Id;
            if (id == 0)
                zeros_.push_back(q);
            else
                ++start_[id + 1u];
        }
        // Past the last used record every Id is 0.
        zeros_.push_back(last + 1);
        for (std::size_t id = 1; id < start_.size(); ++id)
            start_[id] += start_[id - 1];
        positions_.resize(static_cast<std::size_t>(start_.back()));
        std::vector<int> &next = workspace().IdNext;
        next.assign(start_.begin(), start_.end() - 1);
        for (int q = 1; q <= last; ++q) {
            const std::uint16_t id = english[static_cast<std::size_t>(q)].Id;
            if (id != 0)
                positions_[static_cast<std::size_t>(next[id]++)] = q;
        }
    }

    // The position found from startPos, or 0 when the walk finds none.
    int find(std::uint16_t id, int startPos) const
    {
        if (id == 0)
            return 0;
        const auto first = positions_.begin() + start_[id];
        const auto last = positions_.begin() + start_[id + 1u];
        const auto it = std::lower_bound(first, last, startPos);
        if (it == last)
            return 0;
        // The walk ends at the first record with Id 0 at or after its start.
        const int stop = *std::lower_bound(zeros_.begin(), zeros_.end(), startPos);
        return *it < stop ? *it : 0;
    }

private:
    std::vector<int> &start_;
    std::vector<int> &positions_;
    std::vector<int> &zeros_;
};

void link(DictionaryIndex &index, const EnglishIdLookup &lookup, int g, int startPos)
{
    TGreekIndexEntry &greek = index.GreekIndex[static_cast<std::size_t>(g)];
    const int q = lookup.find(greek.Id, startPos);
    if (q == 0)
        return;
    greek.EnglishPos = static_cast<std::uint16_t>(q);
    index.EnglishIndex[static_cast<std::size_t>(q)].GreekPos = static_cast<std::uint16_t>(g);
}

// The fixed Greek lines of the file, restored into one buffer, up to the first line that does not
// read (or as many as a pass can take), with the lines of each Id chained in file order.
struct FixedGreekLines
{
    std::string &Restored = workspace().RestoredGreek;
    std::vector<pelrida::GreekIndexLine> &Lines = workspace().GreekLines;
    std::vector<int> &FirstOfId = workspace().FirstOfId;
    std::vector<int> &NextOfId = workspace().NextOfId;
    bool Stopped = false; // a line that does not read ended them

    explicit FixedGreekLines(std::string_view text)
    {
        if (Restored.size() < text.size())
            Restored.resize(text.size());
        Lines.clear();
        FirstOfId.assign(0x10000, -1);
        TextLineReader lines(text);
        const bool mayHoldNul = text.find('\0') != std::string_view::npos;
        std::string_view raw;
        std::size_t at = 0;
        std::int32_t lineNo = 0;
        while (Lines.size() < static_cast<std::size_t>(MaxUsedRecords) && lines.next(raw)) {
            const std::size_t n =
                workspace().Restorer.Restore(++lineNo, raw, Restored.data() + at, mayHoldNul);
            pelrida::GreekIndexLine fields;
            if (!pelrida::parseGreekIndexLine(std::string_view(Restored.data() + at, n), fields)) {
                Stopped = true;
                break;
            }
            Lines.push_back(fields);
            at += n;
        }
        NextOfId.assign(Lines.size(), -1);
        for (std::size_t i = Lines.size(); i-- > 0;) {
            NextOfId[i] = FirstOfId[Lines[i].Id];
            FirstOfId[Lines[i].Id] = static_cast<int>(i);
        }
    }

    // The line (0-based) after which a user Greek line with this anchor Id and headword is merged;
    // -1 when no line carries the anchor Id.
    int mergeLine(std::int64_t anchor, std::string_view headword) const
    {
        if (anchor < 0 || anchor > 0xFFFF || FirstOfId[static_cast<std::size_t>(anchor)] < 0)
            return -1;
        const int first = FirstOfId[static_cast<std::size_t>(anchor)];
        if (NextOfId[static_cast<std::size_t>(first)] < 0)
            return first;
        std::vector<std::string> keys;
        std::vector<int> lines;
        for (int i = first; i >= 0; i = NextOfId[static_cast<std::size_t>(i)]) {
            keys.push_back(pelrida::GreekSearchKey(Lines[static_cast<std::size_t>(i)].Headword, 1));
            lines.push_back(i);
        }
        return lines[GreekMergeOccurrence(keys, pelrida::GreekSearchKey(headword, 1))];
    }
};

// The Greek pass; the fixed lines are read first, so that a user line can be merged after the one
// of the lines carrying its anchor Id that its key sorts behind.
PassEnd loadGreek(DictionaryIndex &index, std::string_view greekText, std::optional<std::string_view> custom)
{
    auto &G = index.GreekIndex;
    const EnglishIdLookup lookup(index);
    const FixedGreekLines fixed(greekText);
    UserGreekReader user(custom);
    auto headword = [&] { return userHeadword(user.line()); };
    int target = -1; // the fixed line after which the current user line goes
    auto nextUser = [&] {
        user.advance();
        target = fixed.mergeLine(user.anchor(), headword());
    };
    nextUser();

    int pos = 0;
    for (std::size_t i = 0; i < fixed.Lines.size() && pos < MaxUsedRecords; ++i) {
        const pelrida::GreekIndexLine &fields = fixed.Lines[i];
        ++pos;
        index.GreekWritten = static_cast<std::size_t>(pos);
        G[static_cast<std::size_t>(pos)].Id = fields.Id;
        G[static_cast<std::size_t>(pos)].Headword.assign(fields.Headword);
        link(index, lookup, pos, std::max(static_cast<int>(fields.Id) - 5, 1));

        while (user.anchor() == fields.Id && target == static_cast<int>(i) && pos < MaxUsedRecords) {
            ++pos;
            index.GreekWritten = static_cast<std::size_t>(pos);
            G[static_cast<std::size_t>(pos)].Id = static_cast<std::uint16_t>(user.columns().OwnId);
            G[static_cast<std::size_t>(pos)].Headword.assign(headword());
            link(index, lookup, pos, 1);
            nextUser();
        }
    }
    return {fixed.Stopped, user.damaged()};
}

// The file's path with its components resolved case-insensitively where the exact name is missing.
std::string resolved(const std::string &path)
{
    return path.empty() ? path : pelrida::platform::resolvePath(path);
}

// Reads a file for a load into content; text is nothing unless the read is Ok. An empty path reads
// as a missing file.
pelrida::FileRead readForLoad(const std::string &path, std::string &content,
                              std::optional<std::string_view> &text)
{
    text.reset();
    if (path.empty())
        return pelrida::FileRead::Missing;
    const auto read = pelrida::readRegularFile(path, MaxIndexFileSize, content);
    if (read == pelrida::FileRead::Ok)
        text = content;
    return read;
}

UserFileState damagedIf(bool damaged)
{
    return damaged ? UserFileState::Damaged : UserFileState::Fine;
}

} // namespace

std::size_t GreekMergeOccurrence(const std::vector<std::string> &keys, std::string_view lineKey)
{
    std::size_t chosen = 0;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (keys[k] <= lineKey)
            chosen = k;
    }
    return chosen;
}

std::string dataFilePath(const pelrida::PelridaState &state, std::string_view name)
{
    return resolved(pelrida::platform::joinPath(state.ProgramDir, std::string(name)));
}

LoadReport loadIndexFromText(DictionaryIndex &index, const IndexFileTexts &files)
{
    LoadReport report;
    resetIndex(index);
    if (!files.English) {
        report.EnglishIndexDamaged = true;
        return report;
    }
    const PassEnd english = loadEnglish(index, *files.English, files.CustomEnglish);
    report.CustomEnglishIndex = damagedIf(english.UserFileDamaged);
    if (english.FixedLineStopped) {
        report.EnglishIndexDamaged = true;
        return report;
    }
    if (!files.Greek) {
        report.GreekIndexDamaged = true;
        return report;
    }
    const PassEnd greek = loadGreek(index, *files.Greek, files.CustomGreek);
    report.GreekIndexDamaged = greek.FixedLineStopped;
    report.CustomGreekIndex = damagedIf(greek.UserFileDamaged);
    return report;
}

LoadReport LoadZizedar(DictionaryIndex &index, const pelrida::PelridaState &state)
{
    Workspace &w = workspace();
    IndexFileTexts files;
    readForLoad(dataFilePath(state, pelrida::EnglishIndexFileName), w.English, files.English);
    const auto customEnglish =
        readForLoad(resolved(state.CustomEnglishIndexFile), w.CustomEnglish, files.CustomEnglish);
    readForLoad(dataFilePath(state, pelrida::GreekIndexFileName), w.Greek, files.Greek);
    const auto customGreek =
        readForLoad(resolved(state.CustomGreekIndexFile), w.CustomGreek, files.CustomGreek);
    LoadReport report = loadIndexFromText(index, files);
    // A user file that cannot be read is merged as a missing one, and said so.
    if (customEnglish == pelrida::FileRead::Unreadable)
        report.CustomEnglishIndex = UserFileState::Unreadable;
    if (customGreek == pelrida::FileRead::Unreadable)
        report.CustomGreekIndex = UserFileState::Unreadable;
    return report;
}

bool LoadRtfHeader(pelrida::PelridaState &state)
{
    const auto header = pelrida::readZizedarHeader(dataFilePath(state, pelrida::ZizedarFileName));
    if (header)
        state.RtfHeader = "{" + *header;
    return header.has_value();
}

std::vector<std::string> DamagedDictionaryFiles(const pelrida::PelridaState &state, const LoadReport &report,
                                                bool headerRead)
{
    std::vector<std::string> files;
    if (report.EnglishIndexDamaged)
        files.push_back(dataFilePath(state, pelrida::EnglishIndexFileName));
    if (report.GreekIndexDamaged)
        files.push_back(dataFilePath(state, pelrida::GreekIndexFileName));
    if (!headerRead)
        files.push_back(dataFilePath(state, pelrida::ZizedarFileName));
    return files;
}

std::string DamagedDictionaryMessage(const std::vector<std::string> &files)
{
    if (files.empty())
        return {};
    std::string names;
    for (const std::string &f : files)
        names += (names.empty() ? "«" : ", «") + f + "»";
    if (files.size() == 1)
        return "Το αρχείο του λεξικού " + names +
               " λείπει ή είναι κατεστραμμένο. Εγκαταστήστε ξανά το λεξικό από το μέσο διανομής.";
    return "Τα αρχεία του λεξικού " + names +
           " λείπουν ή είναι κατεστραμμένα. Εγκαταστήστε ξανά το λεξικό από το μέσο διανομής.";
}

std::string DamagedUserFilesMessage(const pelrida::PelridaState &state, const LoadReport &report)
{
    std::string message;
    const auto add = [&message](UserFileState fileState, const std::string &path) {
        if (fileState == UserFileState::Fine)
            return;
        if (!message.empty())
            message += "\n";
        if (fileState == UserFileState::Unreadable)
            message += "Το αρχείο των επεξεργασμένων λημμάτων «" + path +
                       "» δεν μπορεί να διαβαστεί, οπότε τα λήμματά σας που περιέχει δεν εμφανίζονται.";
        else
            message += "Το αρχείο των επεξεργασμένων λημμάτων «" + path +
                       "» είναι κατεστραμμένο, οπότε τα λήμματά σας που περιέχει δεν εμφανίζονται όλα.";
    };
    add(report.CustomEnglishIndex, state.CustomEnglishIndexFile);
    add(report.CustomGreekIndex, state.CustomGreekIndexFile);
    return message;
}

} // namespace pelmaro
