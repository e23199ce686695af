// libFuzzer target for the RTF reader: loading, plain text and the writer round trip must neither
// crash nor hang on any input, and the writer's output must read back to the same plain text.

#include "RichText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string_view source(reinterpret_cast<const char *>(data), size);
    pelrida::rtf::Document doc = pelrida::rtf::LoadDocument(source);
    std::string plain = pelrida::rtf::PlainText(doc);
    std::string written = pelrida::rtf::WriteRtf(doc);
    pelrida::rtf::Document again;
    if (!pelrida::rtf::ReadRtf(written, again) || pelrida::rtf::PlainText(again) != plain)
        std::abort();
    return 0;
}
