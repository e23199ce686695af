#pragma once

#include "DictionaryIndex.h"
#include "HeadwordList.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The search through the descriptions: every entry whose description, made into plain text by the
// rich-text engine and keyed, holds the search word as a whole word (first occurrence only).
namespace pelmaro {

// Of a longer body or addition only the first this many bytes are searched.
inline constexpr std::size_t DescriptionSearchReadLimit = 50000;
// The search stops when this many rows are found.
inline constexpr int DescriptionSearchRowLimit = 32000;

// The search word W from the text of the entry field: in Greek the text folded (FoldGreekLetters),
// in English the text with A-Z lowered and nothing else changed.
std::string DescriptionSearchWord(std::string_view fieldText, bool greek);

// Whether the file can be opened for reading (the search reads nothing when the description file
// cannot).
bool OpensForReading(const std::string &path);

// The files and text one search reads.
struct DescriptionSearchInput
{
    std::string RtfHeader;         // the description file's header with its leading "{"
    std::string ZizedarFile;       // path of the description file
    std::string CustomZizedarFile; // path of the user description file; empty for none
};

// Searches the descriptions of a loaded index. Rows stand in index order: the English headword,
// with " *" for a user entry, and the entry number. A missing description file gives no rows; a
// missing user description file leaves out the user entries and the additions; a record that
// cannot be read (its position outside its file, a broken addition reference) ends the search with
// the rows found before it.
//
// What tells a file from another and from its own earlier content without reading it: its device
// and inode, size, and modification and change times in nanoseconds (a rewrite in place changes the
// change time, which no program can set back; a replacement by rename changes the inode).
struct FileIdentity
{
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t Size = 0;
    std::int64_t Modified = 0; // nanoseconds
    std::int64_t Changed = 0;  // nanoseconds
    bool operator==(const FileIdentity &) const = default;
};

// The identity of a regular file that opens for reading; nothing for anything else.
std::optional<FileIdentity> IdentityOfReadableFile(const std::string &path);

// The plain-text keys of the records are computed once and kept between searches; they are tied to
// the record's position and length, the header and the identity of each file, so that a search
// reads no file while nothing changed, and a change of any of them keys the records concerned anew:
// the result is always that of a fresh search. The first keying runs on every core.
class DescriptionSearch
{
public:
    std::vector<ListRow> Search(const DictionaryIndex &index, const DescriptionSearchInput &input,
                                std::string_view word, bool greek);

    // Forgets every key.
    void Clear();

    // Forgets the keys of the user description file's records, for the program's own rewrites of
    // the user files: the next search keys them anew, whatever the file's identity says.
    void InvalidateUserFiles();

    // How many threads key records at most: 0 for one per core.
    void SetThreads(unsigned threads) { threads_ = threads; }

private:
    // What a record's searched text is made from: the body (file 0: the description file, 1: the
    // user description file) and, for an addition, its 0-based position and length.
    struct RecordKey
    {
        std::uint8_t File = 0;
        std::int64_t Offset = 0;
        std::int64_t Length = 0;
        std::int64_t AddOffset = -1;
        std::int64_t AddLength = 0;
        bool operator==(const RecordKey &) const = default;
    };
    struct RecordKeyHash
    {
        std::size_t operator()(const RecordKey &k) const;
    };
    struct Keys
    {
        bool Readable = false;
        std::string English;
        std::string Greek;
    };
    void KeyRecords(const std::vector<RecordKey> &missing, const std::string &header,
                    const std::string &zizedar, const std::string *custom);

    // What the kept keys were made from; no description file means no keys. A file whose identity is
    // not known (it changed while it was read) matches no identity, so its records are keyed again.
    std::string header_;
    std::optional<FileIdentity> zizedar_;
    std::optional<FileIdentity> custom_; // nothing: no user description file was open
    bool customKnown_ = false;           // whether custom_ describes the keys kept
    std::unordered_map<RecordKey, Keys, RecordKeyHash> keys_;
    unsigned threads_ = 0;
};

} // namespace pelmaro
