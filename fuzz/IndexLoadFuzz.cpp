// Loading of the index files and the user index files from any bytes, through the load that
// LoadZizedar runs once it has read the files: no crash, no hang, the index keeps its shape
// (position 30001 keeps Id 0), a reload into an index used before gives exactly what a load into a
// new one gives, and whatever the user files hold, the dictionary's own entries load as without
// them. The input holds up to four files separated by the bytes 0xFF 0xFE: English index, user
// English index, Greek index, user Greek index.

#include <DictionaryLoader.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char *>(data), size);
    std::optional<std::string_view> parts[4];
    for (auto &part : parts) {
        if (input.empty() && &part != &parts[0])
            break;
        const auto separator = input.find("\xFF\xFE");
        part = input.substr(0, separator);
        input = separator == std::string_view::npos ? std::string_view{} : input.substr(separator + 2);
    }
    static pelmaro::DictionaryIndex index;
    const std::size_t englishBefore = std::min<std::size_t>(index.EnglishWritten, pelmaro::IndexCapacity - 1);
    const std::size_t greekBefore = std::min<std::size_t>(index.GreekWritten, pelmaro::IndexCapacity - 1);
    const pelmaro::LoadReport report =
        pelmaro::loadIndexFromText(index, {parts[0], parts[1], parts[2], parts[3]});
    // What the last load wrote beyond this one's records is empty again, as in a new index.
    for (std::size_t p = index.EnglishWritten + 1; p <= englishBefore; ++p) {
        const auto &e = index.EnglishIndex[p];
        if (e.Id != 0 || !e.Headword.empty() || e.DescrOffset != 0 || e.DescrLength != 0 || e.Kind != '\0' ||
            e.MatchStart != 0 || e.AmendSlot != 0 || e.GreekPos != 0)
            std::abort();
    }
    for (std::size_t g = index.GreekWritten + 1; g <= greekBefore; ++g) {
        const auto &r = index.GreekIndex[g];
        if (r.Id != 0 || !r.Headword.empty() || r.EnglishPos != 0)
            std::abort();
    }
    if (index.EnglishIndex.size() != pelmaro::IndexCapacity ||
        index.GreekIndex.size() != pelmaro::IndexCapacity ||
        index.EnglishIndex[pelmaro::IndexCapacity - 1].Id != 0 ||
        index.GreekIndex[pelmaro::IndexCapacity - 1].Id != 0)
        std::abort();
    for (std::size_t g = 1; g < index.GreekIndex.size() && index.GreekIndex[g].Id != 0; ++g) {
        const auto q = index.GreekIndex[g].EnglishPos;
        if (q != 0 && index.EnglishIndex[q].Id != index.GreekIndex[g].Id)
            std::abort();
    }
    // The user files cut nothing of the dictionary's own, unless their entries filled the index.
    static pelmaro::DictionaryIndex bare;
    const pelmaro::LoadReport bareReport = pelmaro::loadIndexFromText(bare, {parts[0], {}, parts[2], {}});
    const auto used = [](const pelmaro::DictionaryIndex &i) {
        std::size_t n = 0;
        while (i.EnglishIndex[n + 1].Id != 0)
            ++n;
        return n;
    };
    if (used(index) < static_cast<std::size_t>(pelmaro::MaxUsedRecords)) {
        if (report.EnglishIndexDamaged != bareReport.EnglishIndexDamaged)
            std::abort();
        std::size_t b = 1;
        for (std::size_t p = 1; index.EnglishIndex[p].Id != 0; ++p) {
            const auto &e = index.EnglishIndex[p];
            if (e.Kind == 'C')
                continue;
            if (e.Id != bare.EnglishIndex[b].Id || e.Headword != bare.EnglishIndex[b].Headword)
                std::abort();
            ++b;
        }
        if (b != used(bare) + 1)
            std::abort();
    }
    return 0;
}
