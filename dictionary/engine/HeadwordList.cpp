/*
 * Answers the searches of the headword list from keys computed once per loaded dictionary. The
 * constructor turns each used English and Greek record into key columns and sorts the prefix keys
 * of both languages; after that the index is read only for row texts, entry kinds and the links
 * between the languages. A fill reduces the typed text to a key, then either narrows ranges of the
 * sorted keys (prefix search over all entries) or walks a key column from front to back (the other
 * modes, and fills limited to user entries). Both ways yield positions in index order, which RowAt
 * turns into rows. Prefix searches keep their ranges and a bit buffer in mutable members, so even
 * const calls change shared state.
 */
#include "HeadwordList.h"

#include "ComparisonKeys.h"

#include <algorithm>
#include <bit>

namespace pelmaro {
namespace {

using pelrida::asciiLowerCase;
using pelrida::cp1253LowerCase;
using pelrida::GreekSearchKey;
using pelrida::trimLeadingBlanks;

// Windows-1253 codes: the letters without accent first, then final sigma (0xF2), the seven vowels
// with tonos, and the two letters with dialytika.
constexpr std::string_view GreekSmallInitials =
    "\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF1"
    "\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xF2\xDC\xDD\xDE\xDF\xFC\xFD\xFE\xFA\xFB";
// One letter fewer than the small ones, since final sigma has no capital and 0xD2 is skipped.
constexpr std::string_view GreekCapitalInitials =
    "\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1"
    "\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xA2\xB8\xB9\xBA\xBC\xBE\xBF\xDA\xDB";
static_assert(GreekSmallInitials.size() == 34 && GreekCapitalInitials.size() == 33);

// Position 0 passes: it is the empty record, which the scans leave out by starting at 1.
bool validPosition(int p)
{
    return p >= 0 && p < IndexCapacity;
}

// An entry number out of range gives '\0', which equals neither 'C' nor 'A', so callers need no
// range check of their own.
char kindOf(const DictionaryIndex &index, int entryNo)
{
    return validPosition(entryNo) ? index.EnglishIndex[entryNo].Kind : '\0';
}

// The part of an English headword key from its 1-based match-start column; 0 counts as 1 and a column
// beyond the end leaves nothing to compare.
std::string_view fromColumn(std::string_view h, int matchStart)
{
    // For the key "to go" and match start 4, from is 3 and "go" remains.
    std::size_t from = matchStart <= 1 ? 0 : static_cast<std::size_t>(matchStart - 1);
    // The test must come before substr, which throws when the start lies beyond the end.
    return from >= h.size() ? std::string_view{} : h.substr(from);
}

// Counts bytes: "going" and "gone" share 2.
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
    // The size test guards the subtraction, which would wrap around for a k longer than h. An
    // empty k ends every h.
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
    // The mark depends on the kind of the linked English entry, so the Greek row follows
    // EnglishPos to find it.
    return kindOf(index, g.EnglishPos) == 'C' ? g.Headword + " *" : g.Headword;
}

bool IsExactMatch(const DictionaryIndex &index, int n, std::string_view typed, bool greek)
{
    if (!validPosition(n))
        return false;
    const TEnglishIndexEntry &entry = index.EnglishIndex[n];
    if (greek) {
        // Only the typed side is trimmed and folded; the headword's key is compared just as
        // GreekSearchKey returns it.
        std::string key = pelrida::FoldGreekLetters(pelrida::trimBlanks(GreekSearchKey(typed, 1)));
        // GreekPos is used as an index without a check, so the loaded index has to keep it in
        // range.
        const std::string &greekHeadword = index.GreekIndex[entry.GreekPos].Headword;
        return key == GreekSearchKey(greekHeadword, 1);
    }
    return cp1253LowerCase(pelrida::trimBlanks(typed)) ==
           cp1253LowerCase(pelrida::EnglishSearchKey(entry.Headword, 1));
}

// Keeps a pointer to index, not a copy, so the index must outlive this object and stay unchanged
// while it is in use.
HeadwordList::HeadwordList(const DictionaryIndex &index, const LetterStarts &starts)
    : index_(&index), starts_(starts)
{
    // Each call adds the end offset of its key, which is also the start of the next one. With the
    // first 0 and the empty key of position 0, a first key "abc" gives offsets 0, 0, 3, so at(1)
    // reads bytes 0 to 3.
    auto addKey = [](KeyColumn &column, std::string_view key) {
        column.bytes.append(key);
        column.offsets.push_back(static_cast<std::uint32_t>(column.bytes.size()));
    };
    for (KeyColumn *c : {&englishKeys_, &englishFromMatch_, &greekKeys_, &greekLower_}) {
        // Room for one end offset per record, one for position 0 and the leading 0.
        c->offsets.reserve(MaxUsedRecords + 2);
        c->offsets.push_back(0);
        addKey(*c, {}); // position 0, the empty record
    }
    const int last = static_cast<int>(index.EnglishIndex.size()) - 1;
    // The first Id of 0 ends the used part, so the used records have to lie without gaps from
    // position 1 on.
    for (int p = 1; p <= last && index.EnglishIndex[p].Id != 0; ++p) {
        const TEnglishIndexEntry &e = index.EnglishIndex[p];
        std::string h = asciiLowerCase(trimLeadingBlanks(e.Headword));
        // Both columns get a key for every position, even an empty one; skipping one would shift
        // all later positions.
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
    // The sort reads whole columns and the final counts, so it has to follow both loops.
    englishSorted_.build(englishFromMatch_, englishUsed_);
    greekSorted_.build(greekLower_, greekUsed_);
    // One bit for each position from 0 to the larger count: 30000 records need 30000 / 64 + 1 =
    // 469 words. startPositions relies on every word being 0 between calls.
    marks_.assign(static_cast<std::size_t>(std::max(englishUsed_, greekUsed_)) / 64 + 1, 0);
}

// Keeps the address of column, which narrow reads later, so the column must neither move nor
// change afterwards.
void HeadwordList::SortedKeys::build(const KeyColumn &column, int used)
{
    keys = &column;
    // string_view compares char as unsigned codes, the same order as the prefix numbers and the
    // bytes in narrow. Binary search works only while all three agree.
    const auto less = [&column](std::uint16_t a, std::uint16_t b) {
        const int c = column.at(a).compare(column.at(b));
        return c < 0 || (c == 0 && a < b);
    };
    // Sorted by the first eight bytes of the key as one number (shorter keys padded with zeros), then
    // the few runs that share those bytes by the whole key.
    struct Item
    {
        std::uint64_t prefix;
        std::uint16_t position;
    };
    std::vector<Item> items(static_cast<std::size_t>(used));
    for (int p = 1; p <= used; ++p) {
        const std::string_view key = column.at(p);
        std::uint64_t prefix = 0;
        // The first byte lands in the highest bits, so comparing numbers compares bytes from the
        // left: "ab" becomes 0x6162000000000000.
        for (std::size_t i = 0; i < 8; ++i)
            prefix = prefix << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
        items[static_cast<std::size_t>(p - 1)] = {prefix, static_cast<std::uint16_t>(p)};
    }
    std::sort(items.begin(), items.end(), [](const Item &a, const Item &b) {
        return a.prefix < b.prefix || (a.prefix == b.prefix && a.position < b.position);
    });
    positions.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        positions[i] = items[i].position;
    // Finds each run [i, j) of equal prefixes; a run of one is already in place.
    for (std::size_t i = 0; i < items.size();) {
        std::size_t j = i + 1;
        while (j < items.size() && items[j].prefix == items[i].prefix)
            ++j;
        if (j - i > 1)
            std::sort(positions.begin() + static_cast<std::ptrdiff_t>(i),
                      positions.begin() + static_cast<std::ptrdiff_t>(j), less);
        i = j;
    }

    // Running count of places where the next position is smaller. Positions 5, 2, 7 give 0, 1, 1:
    // equal counts at places 1 and 2 show that 2, 7 ascends, while 0 against 1 shows that the
    // whole does not.
    descents.assign(positions.size() + 1, 0);
    for (std::size_t i = 0; i + 1 < positions.size(); ++i)
        descents[i + 1] = descents[i] + (positions[i] > positions[i + 1] ? 1 : 0);
    // Rounded up so that a last, partly filled block has its maximum too: 130 positions make 3
    // blocks.
    blockMaxima.assign((positions.size() + BlockSize - 1) / BlockSize, 0);
    for (std::size_t i = 0; i < positions.size(); ++i)
        blockMaxima[i / BlockSize] = std::max(blockMaxima[i / BlockSize], positions[i]);
}

// Two binary searches. With the keys "a", "ab", "ac", "ad" in [0, 4), n = 1 and c = 'c', the bytes
// read are -1, 'b', 'c', 'd' and the result is {2, 3}. When no key fits, both ends are equal and
// the range is empty.
std::pair<std::uint32_t, std::uint32_t> HeadwordList::SortedKeys::narrow(std::uint32_t lo, std::uint32_t hi,
                                                                         std::size_t n, unsigned char c) const
{
    // Keys of exactly n bytes come first; the others are in the order of their byte at column n.
    const auto byteAt = [&](std::uint32_t i) {
        const std::string_view key = keys->at(positions[i]);
        // -1 is below every byte value, so a key that ends at column n is passed over whatever c
        // is.
        return key.size() > n ? static_cast<int>(static_cast<unsigned char>(key[n])) : -1;
    };
    // Finds the first place whose byte is not less than c.
    std::uint32_t first = lo, count = hi - lo;
    while (count > 0) {
        const std::uint32_t half = count / 2;
        if (byteAt(first + half) < c) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    // Finds the first place whose byte is greater than c, starting from the place just found.
    std::uint32_t last = first;
    count = hi - first;
    while (count > 0) {
        const std::uint32_t half = count / 2;
        if (byteAt(last + half) <= c) {
            last += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return {first, last};
}

// Returns 0 for an empty range, which is less than any start position. For [60, 200) it reads
// places 60 to 63, the maxima of blocks 1 and 2, then places 192 to 199.
int HeadwordList::SortedKeys::largestPosition(std::uint32_t lo, std::uint32_t hi) const
{
    int largest = 0;
    std::uint32_t i = lo;
    for (; i < hi && i % BlockSize != 0; ++i)
        largest = std::max<int>(largest, positions[i]);
    for (; i + BlockSize <= hi; i += BlockSize)
        largest = std::max<int>(largest, blockMaxima[i / BlockSize]);
    for (; i < hi; ++i)
        largest = std::max<int>(largest, positions[i]);
    return largest;
}

// Expects a character in lower case: 'b' reads English[1], 0xE2 reads Greek[1]. A table value of 0
// is raised to 1 to keep the empty record out.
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
    // 'A' counts as well, since such an entry carries an addition by the user.
    char kind = kindOf(*index_, entryNo);
    return kind == 'C' || kind == 'A';
}

ListRow HeadwordList::RowAt(int position, bool greek) const
{
    if (!validPosition(position))
        return {{}, 0};
    if (greek)
        return {GreekRowText(*index_, position), index_->GreekIndex[position].EnglishPos};
    // In English the position is itself the entry number.
    return {EnglishRowText(*index_, position), position};
}

int HeadwordList::EntryNumberAt(int position, bool greek) const
{
    if (!validPosition(position))
        return 0;
    return greek ? int(index_->GreekIndex[position].EnglishPos) : position;
}

std::vector<ListRow> HeadwordList::Fill(TextMode mode, std::string_view text, bool greek,
                                        bool customOnly) const
{
    std::vector<ListRow> rows;
    const std::vector<int> positions = FillPositions(mode, text, greek, customOnly);
    rows.reserve(positions.size());
    for (const int p : positions)
        rows.push_back(RowAt(p, greek));
    return rows;
}

std::vector<int> HeadwordList::FillPositions(TextMode mode, std::string_view text, bool greek,
                                             bool customOnly) const
{
    const std::string key = greek ? GreekSearchKey(text, 1) : asciiLowerCase(text);
    // Both searches read key[0], so an empty key has to stop here.
    if (key.empty())
        return {};
    // The sorted ranges know nothing of entry kinds. With customOnly they could settle on a
    // beginning that only excluded entries have, so that case takes the scan.
    if (mode == TextMode::Start && !customOnly)
        return startPositions(key, greek);
    return scanPositions(mode, key, greek, customOnly);
}

std::vector<int> HeadwordList::startPositions(const std::string &key, bool greek) const
{
    // The shortening search settles on the longest beginning of the key that some headword from the
    // letter's start on begins with; its rows are every such headword, in index order. The headwords
    // that begin with the first n bytes of the key are one range of the sorted keys, and each range
    // lies inside the one before it.
    const SortedKeys &sorted = greek ? greekSorted_ : englishSorted_;
    auto &ranges = last_.ranges;
    std::size_t kept = 0;
    // Ranges belong to one language, so a change of language starts over.
    if (last_.greek == greek && !ranges.empty()) {
        while (kept < last_.key.size() && kept < key.size() && last_.key[kept] == key[kept])
            ++kept;
        // The previous search may have stopped at an empty range before the end of its key, so
        // fewer ranges may exist than bytes agree.
        kept = std::min(kept, ranges.size() - 1);
    }
    // Going from "go" to "god" keeps the ranges for 0, 1 and 2 bytes and narrows once, for 'd'.
    // Going from "god" to "got" drops the last range and narrows once.
    ranges.resize(kept + 1);
    ranges[0] = {0, static_cast<std::uint32_t>(sorted.positions.size())};
    for (std::size_t n = kept; n < key.size() && ranges[n].first < ranges[n].second; ++n)
        ranges.push_back(
            sorted.narrow(ranges[n].first, ranges[n].second, n, static_cast<unsigned char>(key[n])));
    last_.greek = greek;
    last_.key = key;

    const int from = startPosition(key[0], greek);
    std::size_t best = 0;
    // Tries the longest beginning first. A range counts only if its largest position reaches from,
    // that is, if at least one row would remain. An empty range gives 0 and never counts, so the
    // chosen one has hi greater than lo and hi - 1 below is a valid place.
    for (std::size_t n = ranges.size() - 1; n >= 1 && best == 0; --n) {
        if (sorted.largestPosition(ranges[n].first, ranges[n].second) >= from)
            best = n;
    }
    std::vector<int> rows;
    if (best == 0)
        return rows;
    const auto [lo, hi] = ranges[best];
    const auto first = sorted.positions.begin() + lo;
    const auto last = sorted.positions.begin() + hi;
    // No descent between neighbours inside the range means that it ascends, which lower_bound
    // needs.
    if (sorted.descents[hi - 1] == sorted.descents[lo]) {
        // The range is in index order already: its part from the letter's start on, copied at once.
        const auto begin = std::lower_bound(first, last, from);
        rows.assign(begin, begin + std::min<std::ptrdiff_t>(last - begin, RowLimit));
        return rows;
    }
    // A short range is cheaper to filter and sort than to mark in bits.
    if (hi - lo <= 256) {
        for (auto it = first; it != last; ++it)
            if (*it >= from)
                rows.push_back(*it);
        std::sort(rows.begin(), rows.end());
    } else {
        // A long range out of order: its positions as bits, read back in order.
        int largest = 0;
        for (auto it = first; it != last; ++it) {
            if (*it >= from) {
                // Position 130 sets bit 2 of word 2. Positions do not repeat, so each bit stands
                // for one row.
                marks_[*it / 64u] |= std::uint64_t{1} << (*it % 64u);
                largest = std::max<int>(largest, *it);
            }
        }
        rows.reserve(hi - lo);
        // All marked positions lie between from and largest, so only the words that hold them are
        // visited.
        for (std::size_t w = static_cast<std::size_t>(from) / 64; w <= static_cast<std::size_t>(largest) / 64;
             ++w) {
            // countr_zero gives the lowest set bit and bits & (bits - 1) removes it, so positions
            // come out ascending.
            for (std::uint64_t bits = marks_[w]; bits != 0; bits &= bits - 1)
                rows.push_back(static_cast<int>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
            // Cleared for the next call, whose rows would otherwise include these positions.
            marks_[w] = 0;
        }
    }
    // The cut comes after ordering so that the rows kept are the first ones in index order.
    if (rows.size() > RowLimit)
        rows.resize(RowLimit);
    return rows;
}

std::vector<int> HeadwordList::scanPositions(TextMode mode, const std::string &key, bool greek,
                                             bool customOnly) const
{
    std::vector<int> rows;
    const int used = greek ? greekUsed_ : englishUsed_;
    // Kinds are stored with the English entries, so a Greek position is first mapped to its entry
    // number.
    auto entryOf = [&](int p) { return greek ? int(index_->GreekIndex[p].EnglishPos) : p; };

    if (mode == TextMode::Start) {
        // One pass finds, for every headword, how much of the key it begins with; the longest such
        // beginning is the key that the shortening search settles on, and its rows are every headword
        // that begins with it, in index order.
        const KeyColumn &column = greek ? greekLower_ : englishFromMatch_;
        const int from = startPosition(key[0], greek);
        // One slot for each position from from to used: with used 10 and from 8 there are 3. No
        // slots when the start lies past the last record.
        std::vector<std::uint32_t> matched(used + 1 > from ? used + 1 - from : 0);
        std::size_t best = 0;
        for (int p = from; p <= used; ++p) {
            // A skipped entry keeps the length 0 and so cannot be listed below, where best is at
            // least 1.
            if (!rowAllowed(entryOf(p), customOnly))
                continue;
            std::size_t l = commonPrefix(column.at(p), key);
            matched[p - from] = static_cast<std::uint32_t>(l);
            best = std::max(best, l);
        }
        if (best == 0)
            return rows;
        // For the key "gox" the headwords "go", "gone" and "gap" match 2, 2 and 1 bytes; best is 2
        // and the first two are listed.
        for (int p = from; p <= used && rows.size() < RowLimit; ++p)
            if (matched[p - from] >= best)
                rows.push_back(p);
        return rows;
    }

    // These modes look at the whole headword, including what stands before its match-start column.
    const KeyColumn &column = greek ? greekKeys_ : englishKeys_;
    // The letter tables tell nothing about text inside or at the end of a headword, so the scan
    // starts at the first record.
    for (int p = 1; p <= used && rows.size() < RowLimit; ++p) {
        std::string_view h = column.at(p);
        bool hit = mode == TextMode::Contain ? h.find(key) != std::string_view::npos : endsWith(h, key);
        if (hit && rowAllowed(entryOf(p), customOnly))
            rows.push_back(p);
    }
    return rows;
}

// Unlike in RowAt, position is an entry number in both languages; the Greek headword is reached
// through the entry's GreekPos. A number out of range comes back with an empty text.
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
        ListRow row = RowAt(p, greek);
        // For Greek rows EntryNo is the linked English entry, so several headwords of one user
        // entry each give a row.
        if (rowAllowed(row.EntryNo, true))
            rows.push_back(std::move(row));
    }
    return rows;
}

bool HeadwordList::MultiIsGreek(std::string_view searchStart, std::string_view searchContain,
                                std::string_view searchEnd)
{
    // Later criteria are not looked at, even if they are in the other language.
    for (std::string_view f : {searchStart, searchContain, searchEnd})
        if (!f.empty())
            return IsGreekInitial(f[0]);
    return false;
}

std::vector<ListRow> HeadwordList::Multi(std::string_view searchStart, std::string_view searchContain,
                                         std::string_view searchEnd, bool greek) const
{
    std::vector<ListRow> rows;
    // Without this test every headword would pass, since an empty criterion is skipped below.
    if (searchStart.empty() && searchContain.empty() && searchEnd.empty())
        return rows;
    const int used = greek ? greekUsed_ : englishUsed_;
    // The start criterion is tested from the match-start column, the other two on the whole key.
    // For "to go" with match start 4, the start "go" fits, and so does the contained text "to".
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
        rows.push_back(RowAt(p, greek));
    }
    return rows;
}

} // namespace pelmaro
