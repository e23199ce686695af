#pragma once

#include <DescriptionSearch.h>

// The description search written the plain, slow way: both files opened for the search,
// every record read through one 50000-byte buffer, and every entry's document parsed anew by the
// rich-text engine and keyed. Tests compare the engine with it; the benchmark reports it beside
// the engine.
namespace pelmaro::literal {

std::vector<ListRow> DescriptionSearch(const DictionaryIndex &index, const DescriptionSearchInput &input,
                                       std::string_view word, bool greek);

} // namespace pelmaro::literal
