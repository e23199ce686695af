#pragma once

#include "HeadwordList.h"

// The headword list's scans written the plain, slow way: every pass keys each headword it
// visits afresh and the prefix search repeats its scan once for every character it drops. Tests compare
// the engine with it, and the benchmark reports it beside the engine.
namespace pelmaro::literal {

std::vector<ListRow> Fill(const DictionaryIndex &index, const LetterStarts &starts, TextMode mode,
                          std::string_view text, bool greek, bool customOnly);

std::vector<ListRow> Multi(const DictionaryIndex &index, std::string_view searchStart,
                           std::string_view searchContain, std::string_view searchEnd, bool greek);

} // namespace pelmaro::literal
