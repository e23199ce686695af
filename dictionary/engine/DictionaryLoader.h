#pragma once

#include "DictionaryIndex.h"

#include <PelridaState.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Loading the dictionary: the fixed English and Greek index files with the user's index files merged
// into them by anchor Id, each Greek headword linked to its English entry, and the description file's
// RTF header. The data files are named relative to state.ProgramDir (the program folder, which is
// also the current directory; an empty ProgramDir means the current directory).
namespace pelmaro {

// Index files larger than this are not read (the largest valid one has 30000 lines of 154 bytes).
inline constexpr std::size_t MaxIndexFileSize = std::size_t{64} << 20;

// What a load found of a user index file: fine (or missing), there but unreadable (nothing of it
// merged), or holding a line that cannot be read (merged up to that line).
enum class UserFileState
{
    Fine,
    Unreadable,
    Damaged,
};

// What a load found wrong: with the dictionary's own index files (missing, or no regular file, or
// absurdly large, unreadable, or holding a line that ended the load), and with the user's.
struct LoadReport
{
    bool EnglishIndexDamaged = false;
    bool GreekIndexDamaged = false;
    UserFileState CustomEnglishIndex = UserFileState::Fine;
    UserFileState CustomGreekIndex = UserFileState::Fine;
};

// Rebuilds index.EnglishIndex, index.GreekIndex and index.AmendmentRefs from the index files and the
// user index files state.CustomEnglishIndexFile and state.CustomGreekIndexFile (an empty or missing
// user file merges nothing). Reports nothing to the user: a failure of the dictionary's own files (a
// missing index file, a line whose numeric columns are not decimal) ends the load, and what was
// filled before it stays; a line that fails is not taken at all. The user's files never cut the
// dictionary's: one that cannot be read is not merged, and at its first line that cannot be read
// (parseUserEnglishNumbers, parseUserGreekNumbers) its merging stops, as at a line out of order. Each
// array takes at most MaxUsedRecords records; further lines are not taken, and the Greek pass still
// runs after a full English pass. Only regular files are read; anything else counts as missing.
//
// A user Greek line is merged after the fixed Greek line that carries its anchor Id and that its key
// sorts behind (GreekMergeOccurrence), since an entry with several Greek headwords has one Id on
// several lines.
LoadReport LoadZizedar(DictionaryIndex &index, const pelrida::PelridaState &state);

// Sets state.RtfHeader to "{" followed by the restored 603-byte header of the description file; leaves
// it as it was when the file is missing, no regular file or shorter than the header. True when the
// header was read.
bool LoadRtfHeader(pelrida::PelridaState &state);

// The texts of the four index files, for loading from memory; nothing stands for a missing file.
struct IndexFileTexts
{
    std::optional<std::string_view> English;
    std::optional<std::string_view> CustomEnglish;
    std::optional<std::string_view> Greek;
    std::optional<std::string_view> CustomGreek;
};

// The load of LoadZizedar once the files are read: on index files held in memory (scrambled, as on
// disk). LoadZizedar reads the four files and hands them here.
LoadReport loadIndexFromText(DictionaryIndex &index, const IndexFileTexts &files);

// Of the fixed Greek lines that carry a user Greek line's anchor Id, given their Greek keys
// (GreekSearchKey(headword, 1)) in file order, the one the user line with key lineKey is merged
// after: the last whose key is not greater than lineKey, or the first when there is none. Keys are
// compared byte by byte as unsigned codes. keys must not be empty.
std::size_t GreekMergeOccurrence(const std::vector<std::string> &keys, std::string_view lineKey);

// A data file's path: name (for instance pelrida::ZizedarFileName) in the program folder.
std::string dataFilePath(const pelrida::PelridaState &state, std::string_view name);

// The paths of the dictionary's own files that the last load and header read found missing or
// damaged, in the order English index, Greek index, description file.
std::vector<std::string> DamagedDictionaryFiles(const pelrida::PelridaState &state, const LoadReport &report,
                                                bool headerRead);

// The message shown once at start-up when dictionary files are missing or damaged (UTF-8): it names
// the files and says to install the dictionary again from its medium. Empty for no files.
std::string DamagedDictionaryMessage(const std::vector<std::string> &files);

// The message shown once at start-up when a user index file could not be read or is damaged
// (UTF-8): for each, its path and that the user's entries in it are not shown. Empty when both are
// fine.
std::string DamagedUserFilesMessage(const pelrida::PelridaState &state, const LoadReport &report);

} // namespace pelmaro
