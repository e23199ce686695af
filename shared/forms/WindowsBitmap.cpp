#include "WindowsBitmap.h"

#include <DataFiles.h>

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>

namespace pelrida {

namespace {

constexpr std::uint64_t FileHeaderSize = 14;

// Header sizes whose layout the bitmap reader knows: the old 12-byte header of 16-bit fields, and
// the 40-byte one with its longer forms (OS/2 2.x, version 4 and 5), which share its first 40 bytes.
constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t InfoHeaderSizes[] = {40, 64, 108, 124};
// From this size on the header holds the bit-field masks itself.
constexpr std::uint32_t HeaderWithMasks = 108;

enum Compression : std::uint32_t
{
    None = 0,
    Rle8 = 1,
    Rle4 = 2,
    BitFields = 3,
};

// The most pixels the reader takes.
constexpr std::uint64_t MaxPixels = std::uint64_t{16384} * 16384;

std::uint32_t le16(std::string_view b, std::size_t at)
{
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8;
}

std::uint32_t le32(std::string_view b, std::size_t at)
{
    return le16(b, at) | le16(b, at + 2) << 16;
}

// What the header says about where the pixels are and how they are stored.
struct BitmapLayout
{
    std::uint64_t Width = 0;
    std::uint64_t Height = 0;
    std::uint32_t Bits = 0;
    std::uint32_t Compression = None;
    std::uint64_t PixelStart = 0; // where the reader takes the pixels from
};

std::optional<BitmapLayout> layoutOf(std::string_view b)
{
    if (b.size() < FileHeaderSize + 4 || b[0] != 'B' || b[1] != 'M')
        return std::nullopt;
    const std::uint64_t offBits = le32(b, 10);
    const std::uint32_t headerSize = le32(b, 14);
    if (b.size() < FileHeaderSize + headerSize)
        return std::nullopt;
    BitmapLayout layout;
    std::uint32_t planes = 0;
    std::uint64_t colours = 0;
    std::uint64_t colourSize = 4;
    if (headerSize == CoreHeaderSize) {
        const auto width = std::int16_t(le16(b, 18));
        const auto height = std::int16_t(le16(b, 20));
        if (width <= 0 || height == 0)
            return std::nullopt;
        layout.Width = std::uint64_t(width);
        layout.Height = std::uint64_t(height < 0 ? -int(height) : int(height));
        planes = le16(b, 22);
        layout.Bits = le16(b, 24);
        colourSize = 3;
    } else if (std::find(std::begin(InfoHeaderSizes), std::end(InfoHeaderSizes), headerSize) !=
               std::end(InfoHeaderSizes)) {
        const auto width = std::int32_t(le32(b, 18));
        const auto height = std::int32_t(le32(b, 22));
        if (width <= 0 || height == 0 || height == INT32_MIN)
            return std::nullopt;
        layout.Width = std::uint64_t(width);
        layout.Height = std::uint64_t(height < 0 ? -std::int64_t(height) : std::int64_t(height));
        planes = le16(b, 26);
        layout.Bits = le16(b, 28);
        layout.Compression = le32(b, 30);
        colours = le32(b, 46);
    } else {
        return std::nullopt;
    }
    if (planes != 1 || layout.Width * layout.Height > MaxPixels)
        return std::nullopt;
    const std::uint32_t bits = layout.Bits;
    const bool known = (layout.Compression == None &&
                        (bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
                       (layout.Compression == Rle8 && bits == 8) ||
                       (layout.Compression == Rle4 && bits == 4) ||
                       (layout.Compression == BitFields && (bits == 16 || bits == 32));
    if (!known)
        return std::nullopt;
    // A picture of up to 8 bits has its colour table after the header; one with bit fields and a
    // short header has its three masks there.
    std::uint64_t headerEnd = FileHeaderSize + headerSize;
    if (bits <= 8) {
        if (colours == 0)
            colours = std::uint64_t{1} << bits;
        if (colours > 256)
            return std::nullopt;
        headerEnd += colours * colourSize;
    } else if (layout.Compression == BitFields && headerSize < HeaderWithMasks) {
        headerEnd += 12;
    }
    if (b.size() < headerEnd)
        return std::nullopt;
    // An offset that points back into the header is not followed: the pixels come right after it.
    layout.PixelStart = std::max(offBits, headerEnd);
    return layout;
}

// True when the run-length encoded stream from start reaches its end-of-bitmap code, or fills
// the picture, before the bytes end.
bool holdsWholeRunLengths(std::string_view b, const BitmapLayout &layout)
{
    const bool fourBits = layout.Compression == Rle4;
    std::uint64_t at = layout.PixelStart;
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    while (y < layout.Height) {
        if (at + 2 > b.size())
            return y + 1 == layout.Height && x >= layout.Width; // the last row is full
        const auto count = std::uint8_t(b[at]);
        const auto code = std::uint8_t(b[at + 1]);
        at += 2;
        if (count > 0) { // a run of one value
            x += count;
            continue;
        }
        switch (code) {
        case 0: // end of line
            x = 0;
            ++y;
            break;
        case 1: // end of bitmap
            return true;
        case 2: // move right and up
            if (at + 2 > b.size())
                return false;
            x += std::uint8_t(b[at]);
            y += std::uint8_t(b[at + 1]);
            at += 2;
            break;
        default: { // code pixels as they stand, padded to a 16-bit boundary
            std::uint64_t length = fourBits ? (code + 1u) / 2 : code;
            length += length & 1;
            if (at + length > b.size())
                return false;
            at += length;
            x += code;
        }
        }
    }
    return true;
}

} // namespace

bool HoldsWholeBitmap(std::string_view bytes)
{
    const auto layout = layoutOf(bytes);
    if (!layout)
        return false;
    if (layout->Compression == Rle8 || layout->Compression == Rle4)
        return holdsWholeRunLengths(bytes, *layout);
    const std::uint64_t rowSize = (layout->Width * layout->Bits + 31) / 32 * 4;
    return layout->PixelStart + rowSize * layout->Height <= bytes.size();
}

QImage ReadWindowsBitmap(std::string_view bytes)
{
    if (!HoldsWholeBitmap(bytes))
        return {};
    const auto layout = layoutOf(bytes);
    QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer, "bmp");
    QImage picture;
    // The reader writes a run-length encoded picture into an image of its size that it is given
    // and leaves the pixels that the stream skips as they are: they are colour 0, not leftovers.
    if (layout->Compression == Rle8 || layout->Compression == Rle4) {
        // Within the reader's own bound on what it allocates, since a short stream can name a big picture.
        const int limit = QImageReader::allocationLimit();
        if (limit > 0 && layout->Width * layout->Height > std::uint64_t(limit) << 20)
            return {};
        picture = QImage(int(layout->Width), int(layout->Height), QImage::Format_Indexed8);
        if (picture.isNull())
            return {};
        picture.fill(0);
    }
    if (!reader.read(&picture))
        return {};
    if (picture.size() != QSize(int(layout->Width), int(layout->Height)))
        return {};
    return picture;
}

QImage ReadWindowsBitmapFile(const std::string &path)
{
    std::string content;
    if (readRegularFile(path, MaxBitmapFileSize, content) != FileRead::Ok)
        return {};
    return ReadWindowsBitmap(content);
}

} // namespace pelrida
