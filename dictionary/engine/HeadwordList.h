#pragma once

#include "DictionaryIndex.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelmaro {

// One fill adds at most this many rows.
inline constexpr int RowLimit = 32736;

// One row of the headword list: the text it shows and the entry number it stands for.
struct ListRow
{
    std::string Text;
    int EntryNo = 0;

    bool operator==(const ListRow &) const = default;
};

// Where a prefix scan starts for each first letter: First of the letter tables, for "a" to "z" and for
// the Windows-1253 small letters 0xE1 (α) to 0xF9 (ω).
struct LetterStarts
{
    std::array<std::uint16_t, 26> English{};
    std::array<std::uint16_t, 25> Greek{};
};

// The search modes of a fill with a non-empty field.
enum class TextMode
{
    Start,
    Contain,
    End
};

// Whether a text beginning with c counts as Greek: the 34 small and 33 capital Greek letters (alpha to
// omega, final sigma, the letters with tonos, iota and upsilon with dialytika). Iota and upsilon with
// both dialytika and tonos are not among them.
bool IsGreekInitial(char c);

// The row text of an English or Greek position: the stored headword, with " *" for a user entry.
std::string EnglishRowText(const DictionaryIndex &index, int position);
std::string GreekRowText(const DictionaryIndex &index, int position);

// Whether the text typed into the entry field names entry n exactly, so that it is shown at once:
// in Greek the folded Greek key of the text against the key of the entry's Greek headword, in English
// the trimmed text in lower case against the lower-cased English key of the headword.
bool IsExactMatch(const DictionaryIndex &index, int n, std::string_view typed, bool greek);

// The scans of the headword list over one loaded dictionary. The headword keys are computed once
// when the object is made from an index; whoever reloads the index makes a new one, so the keys
// never outlive the dictionary they were made from.
class HeadwordList
{
public:
    HeadwordList(const DictionaryIndex &index, const LetterStarts &starts);

    // Prefix ("START", with shortening of the key while nothing matches), "CONTAIN" or "END" for the
    // text of the entry field, leading blanks already removed. customOnly keeps user entries and
    // entries with additions only.
    std::vector<ListRow> Fill(TextMode mode, std::string_view text, bool greek, bool customOnly) const;

    // The rows of the same fill as positions in the index of the language (EnglishIndex or
    // GreekIndex), in index order; RowAt gives a row's text and entry number when it is shown. A
    // "START" fill finds its rows by binary search over the keys in sorted order, one search per
    // character of the key, and narrows the previous key's ranges while the typed key grows.
    std::vector<int> FillPositions(TextMode mode, std::string_view text, bool greek, bool customOnly) const;

    // The row of a position in the index of the language: its text and its entry number.
    ListRow RowAt(int position, bool greek) const;
    // The entry number of a row at a position of the index of the language.
    int EntryNumberAt(int position, bool greek) const;

    // "SPECIFIC": the one row of entry number position in the given language.
    ListRow Specific(int position, bool greek) const;

    // The user's entries and additions in index order (empty field, user entries only).
    std::vector<ListRow> CustomEntries(bool greek) const;

    // "MULTI": every headword that meets each non-empty criterion, compared exactly as typed.
    std::vector<ListRow> Multi(std::string_view searchStart, std::string_view searchContain,
                               std::string_view searchEnd, bool greek) const;

    // The language "MULTI" searches in: decided by the first character of the first non-empty
    // criterion.
    static bool MultiIsGreek(std::string_view searchStart, std::string_view searchContain,
                             std::string_view searchEnd);

    const DictionaryIndex &Index() const { return *index_; }

private:
    // Keys of one language, back to back in one buffer so that a scan walks memory in order.
    struct KeyColumn
    {
        std::string bytes;
        std::vector<std::uint32_t> offsets; // offsets[p] .. offsets[p + 1] is the key of position p
        std::string_view at(int p) const
        {
            return std::string_view(bytes).substr(offsets[p], offsets[p + 1] - offsets[p]);
        }
    };

    // The "START" keys of one language in sorted order (ties in index order), with what a search
    // needs to list a range of them in index order without sorting.
    struct SortedKeys
    {
        const KeyColumn *keys = nullptr;
        std::vector<std::uint16_t> positions; // positions, sorted by key
        std::vector<std::uint32_t> descents;  // descents[i]: places j < i with positions[j] > positions[j+1]
        std::vector<std::uint16_t> blockMaxima; // the largest position of each block of BlockSize
        static constexpr std::size_t BlockSize = 64;

        void build(const KeyColumn &column, int used);
        // The places of the keys that have the byte c at column n, among those of [lo, hi) that all
        // share their first n bytes.
        std::pair<std::uint32_t, std::uint32_t> narrow(std::uint32_t lo, std::uint32_t hi, std::size_t n,
                                                       unsigned char c) const;
        int largestPosition(std::uint32_t lo, std::uint32_t hi) const;
    };
    // The ranges of the last "START" key: ranges[n] are the places of the keys that begin with its
    // first n bytes.
    struct LastStart
    {
        bool greek = false;
        std::string key;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
    };

    int startPosition(char first, bool greek) const;
    bool rowAllowed(int entryNo, bool customOnly) const;
    std::vector<int> startPositions(const std::string &key, bool greek) const;
    std::vector<int> scanPositions(TextMode mode, const std::string &key, bool greek, bool customOnly) const;

    const DictionaryIndex *index_;
    LetterStarts starts_;
    int englishUsed_ = 0;
    int greekUsed_ = 0;
    KeyColumn englishKeys_;                    // headword, leading blanks removed, ASCII lower case
    KeyColumn englishFromMatch_;               // the same from its match-start column
    KeyColumn greekKeys_;                      // Greek key, leading digits skipped
    KeyColumn greekLower_;                     // that key in Windows-1253 lower case
    SortedKeys englishSorted_;                 // englishFromMatch_ in sorted order
    SortedKeys greekSorted_;                   // greekLower_ in sorted order
    mutable LastStart last_;                   // kept between keystrokes; the list is used from one thread
    mutable std::vector<std::uint64_t> marks_; // positions of a range, as bits, to list it in index order
};

} // namespace pelmaro
