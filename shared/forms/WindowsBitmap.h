#pragma once

#include <QImage>

#include <cstddef>
#include <string>
#include <string_view>

namespace pelrida {

// Bound on the size of a picture file that is read whole: above the largest bitmap the reader
// takes (16384 x 16384 pixels of 32 bits), so that a link to a device or a huge file is refused.
inline constexpr std::size_t MaxBitmapFileSize = std::size_t{1} << 30;

// True when bytes are a Windows bitmap (1, 4, 8, 16, 24 or 32 bits per pixel, uncompressed, with
// bit fields, or run-length encoded in 4 or 8 bits) that holds all the pixel data its header
// promises: for uncompressed pixels every row from the pixel offset on (the row size times the
// height); for run-length encoded pixels a stream that reaches its end-of-bitmap code or fills the
// picture. The sizes that the header states for the file and the pixels are not relied on.
bool HoldsWholeBitmap(std::string_view bytes);

// The picture of a Windows bitmap held whole in bytes (HoldsWholeBitmap). A picture that is cut
// short or damaged gives a null image, since the bitmap reader would fill what it could not read
// with whatever memory held. Pixels that a run-length encoded picture skips have colour index 0.
QImage ReadWindowsBitmap(std::string_view bytes);

// The same for a regular file of at most MaxBitmapFileSize bytes at path (used as it stands); a
// null image when it cannot be read.
QImage ReadWindowsBitmapFile(const std::string &path);

} // namespace pelrida
