#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pelmaro {

// Capacity of each in-memory index: positions 0 to 30001; position 0 is an empty record and the used
// part, from position 1, ends at the first record whose Id is 0, so at most 30000 records are used and
// position 30001 always keeps Id 0.
inline constexpr int IndexCapacity = 30002;
inline constexpr int MaxUsedRecords = 30000;

// One English entry: a dictionary entry ('L'), a dictionary entry with a user addition ('A') or a
// user entry ('C'). Its position in EnglishIndex is its entry number.
struct TEnglishIndexEntry
{
    std::uint16_t Id = 0;
    std::string Headword; // at most 126 characters, Windows-1253
    std::int32_t DescrOffset =
        0; // 'L'/'A': 0-based offset in the description file; 'C': 1-based block position
    std::uint16_t DescrLength = 0;
    char Kind = '\0';
    std::uint8_t MatchStart = 0; // 1-based column from which the prefix search compares
    std::int32_t AmendSlot = 0;  // 'A' only: index in AmendmentRefs
    std::uint16_t GreekPos = 0;  // position in GreekIndex of the entry's Greek headword; 0 for none
};

// One Greek headword, linked to the English entry it translates.
struct TGreekIndexEntry
{
    std::uint16_t Id = 0;
    std::string Headword;         // at most 141 characters, Windows-1253
    std::uint16_t EnglishPos = 0; // position in EnglishIndex of that entry; 0 when unlinked
};

// The loaded dictionary: both indexes (always IndexCapacity records after a load) and the references
// of the user additions, 13 characters each (8-digit block position and 5-digit block length).
struct DictionaryIndex
{
    std::vector<TEnglishIndexEntry> EnglishIndex = std::vector<TEnglishIndexEntry>(IndexCapacity);
    std::vector<TGreekIndexEntry> GreekIndex = std::vector<TGreekIndexEntry>(IndexCapacity);
    std::vector<std::string> AmendmentRefs;
    // How far the last load wrote each array (the highest position it filled), so that the next load
    // empties only those records. Whoever writes records beyond the used part by hand sets these to
    // IndexCapacity.
    std::size_t EnglishWritten = IndexCapacity;
    std::size_t GreekWritten = IndexCapacity;
};

} // namespace pelmaro
