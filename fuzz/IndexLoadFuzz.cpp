// Loading of the index files and the user index files from any bytes: no crash, no hang, and the
// index keeps its shape (position 30001 keeps Id 0). The input holds up to four files separated by
// the byte 0xFF 0xFE: English index, user English index, Greek index, user Greek index.

#include <DictionaryLoader.h>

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
    pelmaro::loadIndexFromText(index, {parts[0], parts[1], parts[2], parts[3]});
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
    return 0;
}
