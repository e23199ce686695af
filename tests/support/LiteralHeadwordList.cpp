/*
 * Scans the index of one language from a starting position and collects the rows whose freshly
 * made key passes a test. Fill chooses the test by mode and Multi combines up to three tests,
 * while Scan holds what they share: the end of the index, the row limit and the user-entry filter.
 * English keys are lower-cased headwords and Greek ones come from GreekSearchKey; both lose their
 * leading blanks first.
 */
#include "LiteralHeadwordList.h"

#include "ComparisonKeys.h"

namespace pelmaro::literal {
namespace {

using namespace pelrida;

std::string englishH(const TEnglishIndexEntry &e)
{
    return asciiLowerCase(trimLeadingBlanks(e.Headword));
}

// Prefix tests ask for the lower-case form; contain and end tests use the key as GreekSearchKey
// leaves it.
std::string greekH(const TGreekIndexEntry &g, bool lower)
{
    std::string h = GreekSearchKey(trimLeadingBlanks(g.Headword), 1);
    return lower ? cp1253LowerCase(h) : h;
}

// matchStart counts from 1: "the market" with 5 gives "market". A start past the end gives an
// empty string, which no non-empty prefix matches.
std::string fromMatchStart(const std::string &h, int matchStart)
{
    std::size_t from = matchStart <= 1 ? 0 : static_cast<std::size_t>(matchStart - 1);
    return from >= h.size() ? std::string{} : h.substr(from);
}

bool startsWith(const std::string &h, std::string_view k)
{
    return h.size() >= k.size() && h.compare(0, k.size(), k) == 0;
}

bool endsWith(const std::string &h, std::string_view k)
{
    // Without the size test the subtraction would wrap around for a headword shorter than k.
    return h.size() >= k.size() && h.compare(h.size() - k.size(), k.size(), k) == 0;
}

// The row as the list shows it: the headword, followed by " *" when the entry is the user's.
std::string rowText(const DictionaryIndex &index, int p, bool greek, int entryNo)
{
    // p is a position in the index of the chosen language, entryNo one in the English index, where
    // the Kind is kept.
    const std::string &h = greek ? index.GreekIndex[p].Headword : index.EnglishIndex[p].Headword;
    return index.EnglishIndex[entryNo].Kind == 'C' ? h + " *" : h;
}

// Rows stay in the scan between runs, so the row limit holds for all of its runs together.
struct Scan
{
    const DictionaryIndex &index;
    bool greek;
    bool customOnly;
    std::vector<ListRow> rows;

    // Walks the index of the language from position from, adding a row where test holds.
    template <typename Test> void run(int from, Test test)
    {
        for (int p = from; p < IndexCapacity && int(rows.size()) < RowLimit; ++p) {
            if (greek ? index.GreekIndex[p].Id == 0 : index.EnglishIndex[p].Id == 0)
                break;
            if (!test(p))
                continue;
            // A Greek row shows the Greek headword but carries the position of its English entry.
            int entryNo = greek ? index.GreekIndex[p].EnglishPos : p;
            if (customOnly) {
                char kind = index.EnglishIndex[entryNo].Kind;
                if (kind != 'C' && kind != 'A')
                    continue;
            }
            rows.push_back({rowText(index, p, greek, entryNo), entryNo});
        }
    }
};

} // namespace

std::vector<ListRow> Fill(const DictionaryIndex &index, const LetterStarts &starts, TextMode mode,
                          std::string_view text, bool greek, bool customOnly)
{
    const std::string k = greek ? GreekSearchKey(text, 1) : asciiLowerCase(text);
    Scan scan{index, greek, customOnly, {}};
    // Text that leaves no key finds nothing; an empty key would otherwise be contained in each
    // headword.
    if (k.empty())
        return {};
    switch (mode) {
    case TextMode::Start: {
        // Drops the last character until something is found: "markz" finds nothing, then "mark" is
        // tried, and the first length with a row ends the loop.
        for (std::size_t n = k.size(); n > 0 && scan.rows.empty(); --n) {
            // The starting letter comes from the whole key, so it stays the same as the prefix
            // shrinks. Keys that begin with something else, such as a digit, are scanned from 1.
            auto c = static_cast<unsigned char>(k[0]);
            int from = 1;
            if (!greek && c >= 'a' && c <= 'z')
                from = starts.English[c - 'a'];
            if (greek && c >= 0xE1 && c <= 0xF9)
                from = starts.Greek[c - 0xE1];
            from = std::max(from, 1);
            std::string_view prefix = std::string_view(k).substr(0, n);
            scan.run(from, [&](int p) {
                if (greek)
                    return startsWith(greekH(index.GreekIndex[p], true), prefix);
                const TEnglishIndexEntry &e = index.EnglishIndex[p];
                return startsWith(fromMatchStart(englishH(e), e.MatchStart), prefix);
            });
        }
        break;
    }
    case TextMode::Contain:
        // The match start is not applied here, so "the" finds "the market", which a start search
        // for "the" would not.
        scan.run(1, [&](int p) {
            std::string h = greek ? greekH(index.GreekIndex[p], false) : englishH(index.EnglishIndex[p]);
            return h.find(k) != std::string::npos;
        });
        break;
    case TextMode::End:
        scan.run(1, [&](int p) {
            return endsWith(greek ? greekH(index.GreekIndex[p], false) : englishH(index.EnglishIndex[p]), k);
        });
        break;
    }
    return scan.rows;
}

// The three texts are compared as given and must already be in key form. With all three empty each
// entry would pass, so that case returns no rows.
std::vector<ListRow> Multi(const DictionaryIndex &index, std::string_view searchStart,
                           std::string_view searchContain, std::string_view searchEnd, bool greek)
{
    Scan scan{index, greek, false, {}};
    if (searchStart.empty() && searchContain.empty() && searchEnd.empty())
        return {};
    scan.run(1, [&](int p) {
        std::string h = greek ? greekH(index.GreekIndex[p], false) : englishH(index.EnglishIndex[p]);
        if (!searchStart.empty()) {
            // p is a Greek position when greek is set, so the English match start is read only in
            // the other case.
            std::string s = greek ? cp1253LowerCase(h) : fromMatchStart(h, index.EnglishIndex[p].MatchStart);
            if (!startsWith(s, searchStart))
                return false;
        }
        if (!searchContain.empty() && h.find(searchContain) == std::string::npos)
            return false;
        // The parts may overlap: "bank" passes with start "ban" and end "ank".
        return searchEnd.empty() || endsWith(h, searchEnd);
    });
    return scan.rows;
}

} // namespace pelmaro::literal
