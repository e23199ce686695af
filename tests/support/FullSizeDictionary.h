#pragma once

#include <DictionaryIndex.h>
#include <HeadwordList.h>

#include <string>
#include <vector>

// A generated dictionary at the index's capacity, loaded through the dictionary loader from index
// texts made as the data build makes them: English headwords in alphabetical order with marks,
// capitals, leading digits and match starts above 1; one or two Greek headwords for most entries,
// in the order of their Greek keys; a few user entries and additions merged in.
namespace pelmaro::fixture {

struct GeneratedDictionary
{
    DictionaryIndex Index;
    LetterStarts Letters; // the letter tables of its fixed index lines
    std::vector<std::string> EnglishHeadwords;
    std::vector<std::string> GreekHeadwords;
};

// entries fixed English entries (at most MaxUsedRecords minus the user entries); the same seed
// gives the same dictionary.
GeneratedDictionary GenerateDictionary(int entries, unsigned seed = 1253);

} // namespace pelmaro::fixture
