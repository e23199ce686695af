#pragma once

#include "DictionaryFixture.h"

#include <cstddef>
#include <string>
#include <vector>

// Generated dictionaries of any size whose descriptions look like the real ones: bold and italic
// groups, colour changes, paragraph marks, English words and Greek words (accented, some capitals),
// words with marks and digits, drawn deterministically from small vocabularies.
namespace pelmaro::fixture {

// The English and the Greek (Windows-1253) words the descriptions are made of.
const std::vector<std::string> &englishVocabulary();
const std::vector<std::string> &greekVocabulary();

// count entries with distinct English headwords in alphabetical order, most with a Greek headword,
// each description body about bodyBytes bytes long as it stands in the authoring text (Greek
// letters written as escapes).
std::vector<Entry> generatedEntries(int count, std::size_t bodyBytes);

} // namespace pelmaro::fixture
