#pragma once

#include "DictionaryIndex.h"

#include <PelridaState.h>

#include <optional>
#include <string>
#include <string_view>

// Loading the dictionary: the fixed English and Greek index files with the user's index files merged
// into them by anchor Id, each Greek headword linked to its English entry, and the description file's
// RTF header. The data files are named relative to state.ProgramDir (the program folder, which is
// also the current directory; an empty ProgramDir means the current directory).
namespace pelmaro {

// Rebuilds index.EnglishIndex, index.GreekIndex and index.AmendmentRefs from the index files and the
// user index files state.CustomEnglishIndexFile and state.CustomGreekIndexFile (an empty or missing
// user file merges nothing). Reports nothing: a failure (a missing fixed index file, a line whose
// numeric columns are not decimal) ends the load, and what was filled before it stays. A line that
// fails is not taken at all. Each array takes at most MaxUsedRecords records; further lines are not
// taken, and the Greek pass still runs after a full English pass.
void LoadZizedar(DictionaryIndex &index, const pelrida::PelridaState &state);

// Sets state.RtfHeader to "{" followed by the restored 603-byte header of the description file; leaves
// it as it was when the file is missing or shorter than the header.
void LoadRtfHeader(pelrida::PelridaState &state);

// The texts of the four index files, for loading from memory; nothing stands for a missing file.
struct IndexFileTexts
{
    std::optional<std::string_view> English;
    std::optional<std::string_view> CustomEnglish;
    std::optional<std::string_view> Greek;
    std::optional<std::string_view> CustomGreek;
};

// LoadZizedar on index files held in memory (scrambled, as on disk).
void loadIndexFromText(DictionaryIndex &index, const IndexFileTexts &files);

// A data file's path: name (for instance pelrida::ZizedarFileName) in the program folder.
std::string dataFilePath(const pelrida::PelridaState &state, std::string_view name);

} // namespace pelmaro
