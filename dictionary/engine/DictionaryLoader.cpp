#include "DictionaryLoader.h"

#include <DataFiles.h>
#include <FileSystem.h>
#include <Scramblers.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace pelmaro {

namespace {

using pelrida::columns;
using pelrida::parseDecimalColumn;
using pelrida::TextLineReader;

// An anchor that no Id has: the user file is at its end (or missing).
constexpr std::int64_t NoAnchor = -1;

std::string_view trimRightBlanks(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32)
        s.remove_suffix(1);
    return s;
}

// Empties both arrays (keeping the capacity of their headwords, so a reload allocates little) and
// the amendment references.
void resetIndex(DictionaryIndex &index)
{
    if (index.EnglishIndex.size() != IndexCapacity)
        index.EnglishIndex.assign(IndexCapacity, TEnglishIndexEntry{});
    if (index.GreekIndex.size() != IndexCapacity)
        index.GreekIndex.assign(IndexCapacity, TGreekIndexEntry{});
    for (auto &e : index.EnglishIndex) {
        e.Id = 0;
        e.Headword.clear();
        e.DescrOffset = 0;
        e.DescrLength = 0;
        e.Kind = '\0';
        e.MatchStart = 0;
        e.AmendSlot = 0;
        e.GreekPos = 0;
    }
    for (auto &g : index.GreekIndex) {
        g.Id = 0;
        g.Headword.clear();
        g.EnglishPos = 0;
    }
    index.AmendmentRefs.clear();
}

// Reads the lines of a user index file one at a time, restoring each, and keeps the anchor Id of
// the current line.
class UserLineReader
{
public:
    explicit UserLineReader(std::optional<std::string_view> text) : lines_(text.value_or(std::string_view{}))
    {
    }

    // Reads the next line and its anchor Id; at the end the anchor becomes NoAnchor. False when the
    // anchor column is not a decimal number.
    bool advance()
    {
        std::string_view raw;
        if (!lines_.next(raw)) {
            anchor_ = NoAnchor;
            line_.clear();
            return true;
        }
        line_ = pelrida::ScrambleUserText(raw, true);
        const auto anchor = parseDecimalColumn(columns(line_, 1, 5), 99999);
        if (!anchor)
            return false;
        anchor_ = *anchor;
        return true;
    }

    std::int64_t anchor() const { return anchor_; }
    const std::string &line() const { return line_; }

private:
    TextLineReader lines_;
    std::string line_;
    std::int64_t anchor_ = NoAnchor;
};

// The English pass; false when a line ended the load.
bool loadEnglish(DictionaryIndex &index, std::string_view english, std::optional<std::string_view> custom)
{
    auto &E = index.EnglishIndex;
    UserLineReader user(custom);
    if (!user.advance())
        return false;

    TextLineReader lines(english);
    std::string_view raw;
    int pos = 0;
    std::int32_t lineNo = 0;
    while (lines.next(raw)) {
        if (pos >= MaxUsedRecords)
            return true;
        ++lineNo;
        const std::string restored = pelrida::UnscrambleIndexLine(lineNo, raw);
        pelrida::EnglishIndexLine fields;
        if (!pelrida::parseEnglishIndexLine(restored, fields))
            return false;
        const int fixedPos = ++pos;
        TEnglishIndexEntry &entry = E[static_cast<std::size_t>(pos)];
        entry.Id = fields.Id;
        entry.Headword.assign(fields.Headword);
        entry.DescrOffset = fields.DescrOffset;
        entry.DescrLength = fields.DescrLength;
        entry.Kind = 'L';
        entry.MatchStart = fields.MatchStart;

        while (user.anchor() == fields.Id) {
            const std::string &line = user.line();
            if (columns(line, 1, 5) == columns(line, 6, 5)) {
                // An addition line: the dictionary entry just read gets the user's addition.
                TEnglishIndexEntry &fixed = E[static_cast<std::size_t>(fixedPos)];
                index.AmendmentRefs.emplace_back(columns(line, 91, 13));
                fixed.Kind = 'A';
                fixed.AmendSlot = static_cast<std::int32_t>(index.AmendmentRefs.size() - 1);
            } else {
                if (pos >= MaxUsedRecords)
                    return true;
                const auto ownId = parseDecimalColumn(columns(line, 6, 5), 0xFFFF);
                const auto position = parseDecimalColumn(columns(line, 91, 8), pelrida::MaxOffsetColumn);
                const auto length = parseDecimalColumn(columns(line, 99, 5), 0xFFFF);
                if (!ownId || !position || !length)
                    return false;
                TEnglishIndexEntry &added = E[static_cast<std::size_t>(++pos)];
                added.Id = static_cast<std::uint16_t>(*ownId);
                added.Headword.assign(trimRightBlanks(columns(line, 11, 80)));
                added.DescrOffset = static_cast<std::int32_t>(*position);
                added.DescrLength = static_cast<std::uint16_t>(*length);
                added.Kind = 'C';
                added.MatchStart = 1;
            }
            if (!user.advance())
                return false;
        }
    }
    return true;
}

// Finds, for a Greek headword, the English entry that the walk over EnglishIndex finds: the first
// position from the start position upward whose Id equals the headword's Id, the walk ending at
// the first record whose Id is 0. Positions are grouped by Id once, so each link is a binary search.
class EnglishIdLookup
{
public:
    explicit EnglishIdLookup(const std::vector<TEnglishIndexEntry> &english) : start_(0x10002, 0)
    {
        int last = 0;
        for (int q = 1; q < static_cast<int>(english.size()); ++q) {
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
        std::vector<int> next(start_.begin(), start_.end() - 1);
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
    std::vector<int> start_;
    std::vector<int> positions_;
    std::vector<int> zeros_;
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

void loadGreek(DictionaryIndex &index, std::string_view greekText, std::optional<std::string_view> custom)
{
    auto &G = index.GreekIndex;
    const EnglishIdLookup lookup(index.EnglishIndex);
    UserLineReader user(custom);
    if (!user.advance())
        return;

    TextLineReader lines(greekText);
    std::string_view raw;
    int pos = 0;
    std::int32_t lineNo = 0;
    while (lines.next(raw)) {
        if (pos >= MaxUsedRecords)
            return;
        ++lineNo;
        const std::string restored = pelrida::UnscrambleIndexLine(lineNo, raw);
        pelrida::GreekIndexLine fields;
        if (!pelrida::parseGreekIndexLine(restored, fields))
            return;
        ++pos;
        G[static_cast<std::size_t>(pos)].Id = fields.Id;
        G[static_cast<std::size_t>(pos)].Headword.assign(fields.Headword);
        link(index, lookup, pos, std::max(static_cast<int>(fields.Id) - 5, 1));

        while (user.anchor() == fields.Id) {
            if (pos >= MaxUsedRecords)
                return;
            const auto ownId = parseDecimalColumn(columns(user.line(), 6, 5), 0xFFFF);
            if (!ownId)
                return;
            ++pos;
            G[static_cast<std::size_t>(pos)].Id = static_cast<std::uint16_t>(*ownId);
            G[static_cast<std::size_t>(pos)].Headword.assign(trimRightBlanks(columns(user.line(), 11, 80)));
            link(index, lookup, pos, 1);
            if (!user.advance())
                return;
        }
    }
}

// The file's path with its components resolved case-insensitively where the exact name is missing.
std::string resolved(const std::string &path)
{
    return path.empty() ? path : pelrida::platform::resolvePath(path);
}

// Reads an optional file: nothing when it does not exist; false when it exists but cannot be read.
bool readOptional(const std::string &path, std::optional<std::string> &content)
{
    content.reset();
    if (path.empty() || !pelrida::platform::fileExists(path))
        return true;
    content = pelrida::readWholeFile(path);
    return content.has_value();
}

std::optional<std::string_view> view(const std::optional<std::string> &s)
{
    return s ? std::optional<std::string_view>(*s) : std::nullopt;
}

} // namespace

std::string dataFilePath(const pelrida::PelridaState &state, std::string_view name)
{
    return resolved(pelrida::platform::joinPath(state.ProgramDir, std::string(name)));
}

void loadIndexFromText(DictionaryIndex &index, const IndexFileTexts &files)
{
    resetIndex(index);
    if (!files.English || !loadEnglish(index, *files.English, files.CustomEnglish))
        return;
    if (files.Greek)
        loadGreek(index, *files.Greek, files.CustomGreek);
}

void LoadZizedar(DictionaryIndex &index, const pelrida::PelridaState &state)
{
    resetIndex(index);
    const auto english = pelrida::readWholeFile(dataFilePath(state, pelrida::EnglishIndexFileName));
    std::optional<std::string> customEnglish;
    if (!english || !readOptional(resolved(state.CustomEnglishIndexFile), customEnglish))
        return;
    if (!loadEnglish(index, *english, view(customEnglish)))
        return;

    const auto greek = pelrida::readWholeFile(dataFilePath(state, pelrida::GreekIndexFileName));
    std::optional<std::string> customGreek;
    if (!greek || !readOptional(resolved(state.CustomGreekIndexFile), customGreek))
        return;
    loadGreek(index, *greek, view(customGreek));
}

void LoadRtfHeader(pelrida::PelridaState &state)
{
    const auto header = pelrida::readZizedarHeader(dataFilePath(state, pelrida::ZizedarFileName));
    if (header)
        state.RtfHeader = "{" + *header;
}

} // namespace pelmaro
