#pragma once

// Windows bitmap files made byte by byte for tests, in the variants the programs read.

#include <QByteArray>

#include <algorithm>
#include <optional>

namespace pelrida::testing {

struct TestBitmap
{
    TestBitmap(int bits = 24, int compression = 0, int headerSize = 40, int width = 10, int height = 6)
        : Width(width), Height(height), Bits(bits), Compression(compression), HeaderSize(headerSize)
    {
    }

    int Width = 10;
    int Height = 6;
    int Bits = 24;
    int Compression = 0; // 0 none, 1 RLE8, 2 RLE4, 3 bit fields
    int HeaderSize = 40; // 12 (the old header), 40, 124 (version 5)
    // The pixel data as stored. Without it every pixel has colour index 1 (red for 16, 24 and 32
    // bits); a run-length encoded picture is one run per row, each row ended by an end-of-line
    // code and the picture by an end-of-bitmap code.
    std::optional<QByteArray> Pixels;
};

// The colour table of pictures of up to 8 bits: index 0 blue, index 1 red, the rest black.
inline constexpr unsigned BitmapBlue = 0x0000FF;
inline constexpr unsigned BitmapRed = 0xFF0000;

inline void PutLe16(QByteArray &bytes, int at, unsigned v)
{
    bytes[at] = char(v & 0xFF);
    bytes[at + 1] = char((v >> 8) & 0xFF);
}

inline void PutLe32(QByteArray &bytes, int at, unsigned v)
{
    PutLe16(bytes, at, v & 0xFFFF);
    PutLe16(bytes, at + 2, v >> 16);
}

inline int BitmapColours(const TestBitmap &bitmap)
{
    return bitmap.Bits <= 8 ? (1 << bitmap.Bits) : 0;
}

// Where the pixel data begins: after the two headers, the bit-field masks and the colour table.
inline int BitmapPixelOffset(const TestBitmap &bitmap)
{
    const int masks = bitmap.Compression == 3 && bitmap.HeaderSize < 108 ? 12 : 0;
    return 14 + bitmap.HeaderSize + masks + BitmapColours(bitmap) * (bitmap.HeaderSize == 12 ? 3 : 4);
}

inline QByteArray BitmapPixels(const TestBitmap &bitmap)
{
    QByteArray pixels;
    const int rowBytes = ((bitmap.Width * bitmap.Bits + 31) / 32) * 4;
    for (int y = 0; y < bitmap.Height; ++y) {
        if (bitmap.Compression == 1 || bitmap.Compression == 2) {
            for (int left = bitmap.Width; left > 0; left -= 255) {
                pixels += char(std::min(left, 255));
                pixels += char(bitmap.Compression == 1 ? 0x01 : 0x11);
            }
            pixels += QByteArray(2, '\0');
            continue;
        }
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < bitmap.Width; ++x) {
            switch (bitmap.Bits) {
            case 1:
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
                break;
            case 4:
                row[x / 2] = char(row[x / 2] | (x % 2 ? 0x01 : 0x10));
                break;
            case 8:
                row[x] = 1;
                break;
            case 16: // 5-5-5 red in bits 10-14, or with bit fields 5-6-5 red in bits 11-15
                row[2 * x + 1] = char(bitmap.Compression == 3 ? 0xF8 : 0x7C);
                break;
            default:
                row[x * (bitmap.Bits / 8) + 2] = char(0xFF);
            }
        }
        pixels += row;
    }
    if (bitmap.Compression == 1 || bitmap.Compression == 2)
        pixels += QByteArray("\0\1", 2);
    return pixels;
}

inline QByteArray BitmapFile(const TestBitmap &bitmap)
{
    const QByteArray pixels = bitmap.Pixels ? *bitmap.Pixels : BitmapPixels(bitmap);
    const int offset = BitmapPixelOffset(bitmap);
    QByteArray file(offset, '\0');
    file[0] = 'B';
    file[1] = 'M';
    PutLe32(file, 2, unsigned(offset + pixels.size()));
    PutLe32(file, 10, unsigned(offset));
    PutLe32(file, 14, unsigned(bitmap.HeaderSize));
    int at = 14 + bitmap.HeaderSize;
    if (bitmap.HeaderSize == 12) {
        PutLe16(file, 18, unsigned(bitmap.Width));
        PutLe16(file, 20, unsigned(bitmap.Height));
        PutLe16(file, 22, 1);
        PutLe16(file, 24, unsigned(bitmap.Bits));
    } else {
        PutLe32(file, 18, unsigned(bitmap.Width));
        PutLe32(file, 22, unsigned(bitmap.Height));
        PutLe16(file, 26, 1);
        PutLe16(file, 28, unsigned(bitmap.Bits));
        PutLe32(file, 30, unsigned(bitmap.Compression));
        PutLe32(file, 34, unsigned(pixels.size()));
        PutLe32(file, 38, 3780);
        PutLe32(file, 42, 3780);
        PutLe32(file, 46, unsigned(BitmapColours(bitmap)));
        if (bitmap.Compression == 3) {
            const bool rgb565 = bitmap.Bits == 16;
            const int masksAt = bitmap.HeaderSize < 108 ? at : 54;
            PutLe32(file, masksAt, rgb565 ? 0xF800 : 0xFF0000);
            PutLe32(file, masksAt + 4, rgb565 ? 0x07E0 : 0x00FF00);
            PutLe32(file, masksAt + 8, rgb565 ? 0x001F : 0x0000FF);
            if (bitmap.HeaderSize < 108)
                at += 12;
        }
    }
    const int entry = bitmap.HeaderSize == 12 ? 3 : 4;
    for (int i = 0; i < BitmapColours(bitmap); ++i) {
        const unsigned colour = i == 0 ? BitmapBlue : i == 1 ? BitmapRed : 0;
        file[at + i * entry] = char(colour & 0xFF);
        file[at + i * entry + 1] = char((colour >> 8) & 0xFF);
        file[at + i * entry + 2] = char((colour >> 16) & 0xFF);
    }
    return file + pixels;
}

} // namespace pelrida::testing
