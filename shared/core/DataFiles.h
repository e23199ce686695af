#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The three data files of the fixed dictionary and the user description file, as far as their
// layout goes: file names, the description file's header and bodies read by offset and length, the
// columns of the index lines, and reading whole files split into text lines. All text is
// Windows-1253 bytes; index lines are handled here in their restored (unscrambled) form.
namespace pelrida {

// Names of the data files relative to the program folder.
inline constexpr std::string_view ZizedarFileName = "data/Pelmaro.tbo";
inline constexpr std::string_view EnglishIndexFileName = "data/PelmaroI.tbo";
inline constexpr std::string_view GreekIndexFileName = "data/PelmaroHI.tbo";

// Description file: a 603-byte RTF header (without its first "{"), CR LF, then the bodies, each
// followed by CR LF; the first body starts at offset 605.
inline constexpr std::size_t RtfHeaderLength = 603;
inline constexpr std::int32_t FirstBodyOffset = 605;
// Readers hold one body or user block in a buffer of this size: of a longer one only the first
// ReadLimit bytes are used.
inline constexpr std::size_t ReadLimit = 31000;

// English index line: Id (5), headword (126), offset (8), length (5), kind (1), match start (2),
// reserved (5).
inline constexpr std::size_t EnglishIndexLineLength = 152;
inline constexpr std::size_t EnglishHeadwordWidth = 126;
// Greek index line: Id of the English entry (5), Greek headword (up to 141).
inline constexpr std::size_t GreekHeadwordWidth = 141;
inline constexpr std::size_t GreekIndexLineLength = 5 + GreekHeadwordWidth;

// Largest values of the numeric columns.
inline constexpr std::int64_t MaxIdColumn = 99999;
inline constexpr std::int64_t MaxOffsetColumn = 99999999;
inline constexpr std::int64_t MaxLengthColumn = 99999;

// The columns that a reader takes from a restored English index line.
struct EnglishIndexLine
{
    std::uint16_t Id = 0;
    std::string_view Headword; // columns 6-131 without trailing blanks
    std::int32_t DescrOffset = 0;
    std::uint16_t DescrLength = 0;
    std::uint8_t MatchStart = 0;
};

// The columns that a reader takes from a restored Greek index line.
struct GreekIndexLine
{
    std::uint16_t Id = 0;
    std::string_view Headword; // columns 6-146 without trailing blanks
};

// Columns First to First+Width-1 (1-based) of a line, those beyond the line's end left out; empty
// when the line is shorter than First.
std::string_view columns(std::string_view line, std::size_t First, std::size_t Width);

// The text read as an unsigned decimal number no larger than Max: at least one character, every
// character a digit. Nothing for any other text (empty, blanks, signs, hex).
std::optional<std::uint32_t> parseDecimalColumn(std::string_view text, std::uint32_t Max);

// Value as Width decimal digits, padded on the left with "0".
std::string zeroPadded(std::uint64_t Value, std::size_t Width);

// Cuts a restored English index line; false when one of its numeric columns (Id, offset, length,
// match start) is not a decimal number that fits its field.
bool parseEnglishIndexLine(std::string_view line, EnglishIndexLine &out);

// Cuts a restored Greek index line; false when its Id column is not a decimal number that fits.
bool parseGreekIndexLine(std::string_view line, GreekIndexLine &out);

// The restored 152-character English index line that the developer build writes: Id, headword
// padded with blanks (cut to 126), offset, length, "L", "01", "00000".
std::string formatEnglishIndexLine(std::uint16_t Id, std::string_view Headword, std::int32_t DescrOffset,
                                   std::uint16_t DescrLength);

// The restored Greek index line that the developer build writes: Id, then the headword padded with
// blanks to 141 characters (cut to 141).
std::string formatGreekIndexLine(std::uint16_t Id, std::string_view Headword);

// Bound on the size of a file that the readers take whole: far above the largest valid data file
// (a description file of 8-digit offsets), so that a link to a device or a huge file is refused.
inline constexpr std::size_t MaxDataFileSize = std::size_t{1} << 30;

// How reading a file ended. Only a regular file is read: anything else (a folder, a FIFO, a device)
// and a file larger than the reader's bound count as missing, so no read blocks or runs unbounded.
enum class FileRead
{
    Ok,
    Missing,   // no such file, or not a regular file, or larger than the bound
    Unreadable // it exists but cannot be opened or read
};

// Reads a whole regular file of at most MaxSize bytes into content (empty unless Ok).
FileRead readRegularFile(const std::string &path, std::size_t MaxSize, std::string &content);

// The whole content of a regular file of at most MaxDataFileSize bytes; nothing when it cannot be
// opened or read, or is no regular file.
std::optional<std::string> readWholeFile(const std::string &path);

// Splits the content of a text file into lines as a text-file reader does: a line ends at LF, a CR
// right before it is dropped, a last line without a line end still counts, and Ctrl-Z (26) ends the
// file. The views point into the text.
class TextLineReader
{
public:
    explicit TextLineReader(std::string_view text);

    // The next line, or false at the end of the text.
    bool next(std::string_view &line);

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

// The restored 603-byte header of the description file (without "{"); nothing when the file is
// missing or shorter than the header.
std::optional<std::string> readZizedarHeader(const std::string &zizedarFile);

// The restored body at 0-based Offset of the description file, at most Length and at most ReadLimit
// bytes; a body that runs past the end of the file gives the bytes that exist. Nothing when the
// file cannot be opened or Offset lies outside it. Restored with key start Offset + 1.
std::optional<std::string> ReadZizedarBody(const std::string &zizedarFile, std::int64_t Offset,
                                           std::int64_t Length);

// The restored description block at 1-based Position of the user description file, at most Length
// and at most ReadLimit bytes, cut at the end of the file as above; nothing when the file cannot be
// opened or Position lies outside it.
std::optional<std::string> ReadUserDescriptionBlock(const std::string &customZizedarFile,
                                                    std::int64_t Position, std::int64_t Length);

} // namespace pelrida
