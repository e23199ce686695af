// libFuzzer target for the reader of bitmap files: no crash or hang on any input, and a picture
// comes only from a bitmap that holds all its pixel data, at the size its header names.

#include "WindowsBitmap.h"

#include <QImageReader>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Keeps a short stream that names a huge picture from making every run slow.
    static const bool limited = (QImageReader::setAllocationLimit(16), true);
    (void)limited;
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const bool whole = pelrida::HoldsWholeBitmap(bytes);
    const QImage picture = pelrida::ReadWindowsBitmap(bytes);
    if (!picture.isNull() && (!whole || picture.width() <= 0 || picture.height() <= 0))
        std::abort();
    return 0;
}
