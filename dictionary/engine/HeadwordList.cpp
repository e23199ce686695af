#include "HeadwordList.h"

#include "ComparisonKeys.h"

#include <algorithm>

namespace pelmaro {
namespace {

using pelrida::asciiLowerCase;
using pelrida::cp1253LowerCase;
using pelrida::GreekSearchKey;
using pelrida::trimLeadingBlanks;

constexpr std::string_view GreekSmallInitials =
    "\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF1"
    "\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xF2\xDC\xDD\xDE\xDF\xFC\xFD\xFE\xFA\xFB";
constexpr std::string_view GreekCapitalInitials =
    "\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1"
    "\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xA2\xB8\xB9\xBA\xBC\xBE\xBF\xDA\xDB";
static_assert(GreekSmallInitials.size() == 34 && GreekCapitalInitials.size() == 33);

bool validPosition(int p)
{
    return p >= 0 && p < IndexCapacity;
}

char kindOf(const DictionaryIndex &index, int entryNo)
{
    return validPosition(entryNo) ? index.EnglishIndex[entryNo].Kind : '\0';
}

// The part of an English headword key from its 1-based match-start column; 0 counts as 1 and a column
// beyond the end leaves nothing to compare.
std::string_view fromColumn(std::string_view h, int matchStart)
{
    std::size_t from = matchStart <= 1 ? 0 : static_cast<std::size_t>(matchStart - 1);
    return from >= h.size() ? std::string_view{} : h.substr(from);
}

std::size_t commonPrefix(std::string_view a, std::string_view b)
{
    std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

bool endsWith(std::string_view h, std::string_view k)
{
    return h.size() >= k.size() && h.substr(h.size() - k.size()) == k;
}

} // namespace

bool IsGreekInitial(char c)
{
    return GreekSmallInitials.find(c) != std::string_view::npos ||
           GreekCapitalInitials.find(c) != std::string_view::npos;
}

std::string EnglishRowText(const DictionaryIndex &index, int position)
{
    if (!validPosition(position))
        return {};
    const TEnglishIndexEntry &e = index.EnglishIndex[position];
    return e.Kind == 'C' ? e.Headword + " *" : e.Headword;
}

std::string GreekRowText(const DictionaryIndex &index, int position)
{
    if (!validPosition(position))
        return {};
    const TGreekIndexEntry &g = index.GreekIndex[position];
    return kindOf(index, g.EnglishPos) == 'C' ? g.Headword + " *" : g.Headword;
}

bool IsExactMatch(const DictionaryIndex &index, int n, std::string_view typed, bool greek)
{
    if (!validPosition(n))
        return false;
    const TEnglishIndexEntry &entry = index.EnglishIndex[n];
    if (greek) {
        std::string key = pelrida::FoldGreekLetters(pelrida::trimBlanks(GreekSearchKey(typed, 1)));
        const std::string &greekHeadword = index.GreekIndex[entry.GreekPos].Headword;
        return key == GreekSearchKey(greekHeadword, 1);
    }
    return cp1253LowerCase(pelrida::trimBlanks(typed)) ==
           cp1253LowerCase(pelrida::EnglishSearchKey(entry.Headword, 1));
}

HeadwordList::HeadwordList(const DictionaryIndex &index, const LetterStarts &starts)
    : index_(&index), starts_(starts)
{
    auto addKey = [](KeyColumn &column, std::string_view key) {
        column.bytes.append(key);
        column.offsets.push_back(static_cast<std::uint32_t>(column.bytes.size()));
    };
    for (KeyColumn *c : {&englishKeys_, &englishFromMatch_, &greekKeys_, &greekLower_}) {
        c->offsets.reserve(MaxUsedRecords + 2);
        c->offsets.push_back(0);
        addKey(*c, {}); // position 0, the empty record
    }
    const int last = static_cast<int>(index.EnglishIndex.size()) - 1;
    for (int p = 1; p <= last && index.EnglishIndex[p].Id != 0; ++p) {
        const TEnglishIndexEntry &e = index.EnglishIndex[p];
        std::string h = asciiLowerCase(trimLeadingBlanks(e.Headword));
        addKey(englishKeys_, h);
        addKey(englishFromMatch_, fromColumn(h, e.MatchStart));
        englishUsed_ = p;
    }
    const int lastGreek = static_cast<int>(index.GreekIndex.size()) - 1;
    for (int g = 1; g <= lastGreek && index.GreekIndex[g].Id != 0; ++g) {
        std::string key = GreekSearchKey(trimLeadingBlanks(index.GreekIndex[g].Headword), 1);
        addKey(greekLower_, cp1253LowerCase(key));
        addKey(greekKeys_, key);
        greekUsed_ = g;
    }
}

int HeadwordList::startPosition(char first, bool greek) const
{
    auto c = static_cast<unsigned char>(first);
    int p = 1;
    if (!greek && c >= 'a' && c <= 'z')
        p = starts_.English[c - 'a'];
    else if (greek && c >= 0xE1 && c <= 0xF9)
        p = starts_.Greek[c - 0xE1];
    // A key whose first character has no letter range is looked for from the first headword on.
    return std::max(p, 1);
}

bool HeadwordList::rowAllowed(int entryNo, bool customOnly) const
{
    if (!customOnly)
        return true;
    char kind = kindOf(*index_, entryNo);
    return kind == 'C' || kind == 'A';
}

ListRow HeadwordList::rowAt(int position, bool greek) const
{
    if (greek)
        return {GreekRowText(*index_, position), index_->GreekIndex[position].EnglishPos};
    return {EnglishRowText(*index_, position), position};
}

std::vector<ListRow> HeadwordList::Fill(TextMode mode, std::string_view text, bool greek,
                                        bool customOnly) const
{
    const std::string key = greek ? GreekSearchKey(text, 1) : asciiLowerCase(text);
    std::vector<ListRow> rows;
    if (key.empty())
        return rows;
    const int used = greek ? greekUsed_ : englishUsed_;
    auto entryOf = [&](int p) { return greek ? int(index_->GreekIndex[p].EnglishPos) : p; };

    if (mode == TextMode::Start) {
        // One pass finds, for every headword, how much of the key it begins with; the longest such
        // beginning is the key that the shortening search settles on, and its rows are every headword
        // that begins with it, in index order.
        const KeyColumn &column = greek ? greekLower_ : englishFromMatch_;
        const int from = startPosition(key[0], greek);
        std::vector<std::uint32_t> matched(used + 1 > from ? used + 1 - from : 0);
        std::size_t best = 0;
        for (int p = from; p <= used; ++p) {
            if (!rowAllowed(entryOf(p), customOnly))
                continue;
            std::size_t l = commonPrefix(column.at(p), key);
            matched[p - from] = static_cast<std::uint32_t>(l);
            best = std::max(best, l);
        }
        if (best == 0)
            return rows;
        for (int p = from; p <= used && rows.size() < RowLimit; ++p)
            if (matched[p - from] >= best)
                rows.push_back(rowAt(p, greek));
        return rows;
    }

    const KeyColumn &column = greek ? greekKeys_ : englishKeys_;
    for (int p = 1; p <= used && rows.size() < RowLimit; ++p) {
        std::string_view h = column.at(p);
        bool hit = mode == TextMode::Contain ? h.find(key) != std::string_view::npos : endsWith(h, key);
        if (hit && rowAllowed(entryOf(p), customOnly))
            rows.push_back(rowAt(p, greek));
    }
    return rows;
}

ListRow HeadwordList::Specific(int position, bool greek) const
{
    if (!validPosition(position))
        return {{}, position};
    const TEnglishIndexEntry &e = index_->EnglishIndex[position];
    std::string text = greek ? index_->GreekIndex[e.GreekPos].Headword : e.Headword;
    if (e.Kind == 'C')
        text += " *";
    return {text, position};
}

std::vector<ListRow> HeadwordList::CustomEntries(bool greek) const
{
    std::vector<ListRow> rows;
    const int used = greek ? greekUsed_ : englishUsed_;
    for (int p = 1; p <= used && rows.size() < RowLimit; ++p) {
        ListRow row = rowAt(p, greek);
        if (rowAllowed(row.EntryNo, true))
            rows.push_back(std::move(row));
    }
    return rows;
}

bool HeadwordList::MultiIsGreek(std::string_view searchStart, std::string_view searchContain,
                                std::string_view searchEnd)
{
    for (std::string_view f : {searchStart, searchContain, searchEnd})
        if (!f.empty())
            return IsGreekInitial(f[0]);
    return false;
}

std::vector<ListRow> HeadwordList::Multi(std::string_view searchStart, std::string_view searchContain,
                                         std::string_view searchEnd, bool greek) const
{
    std::vector<ListRow> rows;
    if (searchStart.empty() && searchContain.empty() && searchEnd.empty())
        return rows;
    const int used = greek ? greekUsed_ : englishUsed_;
    const KeyColumn &startColumn = greek ? greekLower_ : englishFromMatch_;
    const KeyColumn &column = greek ? greekKeys_ : englishKeys_;
    for (int p = 1; p <= used && rows.size() < RowLimit; ++p) {
        if (!searchStart.empty() && !startColumn.at(p).starts_with(searchStart))
            continue;
        std::string_view h = column.at(p);
        if (!searchContain.empty() && h.find(searchContain) == std::string_view::npos)
            continue;
        if (!searchEnd.empty() && !endsWith(h, searchEnd))
            continue;
        rows.push_back(rowAt(p, greek));
    }
    return rows;
}

} // namespace pelmaro
