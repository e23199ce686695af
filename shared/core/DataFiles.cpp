#include "DataFiles.h"

#include "ComparisonKeys.h"
#include "Scramblers.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace pelrida {

namespace {

struct FileCloser
{
    void operator()(std::FILE *f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

std::string_view trimRightBlanks(std::string_view s)
{
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Reads at most min(Length, ReadLimit) bytes at 0-based Offset; nothing when the file cannot be
// opened or Offset lies outside it.
std::optional<std::string> readSlice(const std::string &path, std::int64_t Offset, std::int64_t Length)
{
    if (Offset < 0 || Length < 0)
        return std::nullopt;
    FilePtr f(std::fopen(path.c_str(), "rb"));
    if (!f)
        return std::nullopt;
    if (std::fseek(f.get(), 0, SEEK_END) != 0)
        return std::nullopt;
    const long size = std::ftell(f.get());
    if (size < 0 || Offset > size || std::fseek(f.get(), static_cast<long>(Offset), SEEK_SET) != 0)
        return std::nullopt;
    const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(Length, ReadLimit));
    std::string bytes(wanted, '\0');
    bytes.resize(std::fread(bytes.data(), 1, wanted, f.get()));
    return bytes;
}

} // namespace

std::string_view columns(std::string_view line, std::size_t First, std::size_t Width)
{
    if (First < 1 || First > line.size())
        return {};
    return line.substr(First - 1, Width);
}

std::optional<std::uint32_t> parseDecimalColumn(std::string_view text, std::uint32_t Max)
{
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (value > Max)
        return std::nullopt;
    return value;
}

std::string zeroPadded(std::uint64_t Value, std::size_t Width)
{
    std::string digits = std::to_string(Value);
    if (digits.size() < Width)
        digits.insert(0, Width - digits.size(), '0');
    return digits;
}

bool parseEnglishIndexLine(std::string_view line, EnglishIndexLine &out)
{
    const auto id = parseDecimalColumn(columns(line, 1, 5), 0xFFFF);
    const auto offset = parseDecimalColumn(columns(line, 132, 8), MaxOffsetColumn);
    const auto length = parseDecimalColumn(columns(line, 140, 5), 0xFFFF);
    const auto matchStart = parseDecimalColumn(columns(line, 146, 2), 0xFF);
    if (!id || !offset || !length || !matchStart)
        return false;
    out.Id = static_cast<std::uint16_t>(*id);
    out.Headword = trimRightBlanks(columns(line, 6, EnglishHeadwordWidth));
    out.DescrOffset = static_cast<std::int32_t>(*offset);
    out.DescrLength = static_cast<std::uint16_t>(*length);
    out.MatchStart = static_cast<std::uint8_t>(*matchStart);
    return true;
}

bool parseGreekIndexLine(std::string_view line, GreekIndexLine &out)
{
    const auto id = parseDecimalColumn(columns(line, 1, 5), 0xFFFF);
    if (!id)
        return false;
    out.Id = static_cast<std::uint16_t>(*id);
    out.Headword = trimRightBlanks(columns(line, 6, GreekHeadwordWidth));
    return true;
}

std::string formatEnglishIndexLine(std::uint16_t Id, std::string_view Headword, std::int32_t DescrOffset,
                                   std::uint16_t DescrLength)
{
    std::string line;
    line.reserve(EnglishIndexLineLength);
    line += zeroPadded(Id, 5);
    const std::string_view head = Headword.substr(0, EnglishHeadwordWidth);
    line += head;
    line.append(EnglishHeadwordWidth - head.size(), ' ');
    line += zeroPadded(static_cast<std::uint64_t>(DescrOffset), 8);
    line += zeroPadded(DescrLength, 5);
    line += "L0100000";
    return line;
}

std::string formatGreekIndexLine(std::uint16_t Id, std::string_view Headword)
{
    std::string line;
    line.reserve(GreekIndexLineLength);
    line += zeroPadded(Id, 5);
    const std::string_view head = Headword.substr(0, GreekHeadwordWidth);
    line += head;
    line.append(GreekHeadwordWidth - head.size(), ' ');
    return line;
}

std::optional<std::string> readWholeFile(const std::string &path)
{
    FilePtr f(std::fopen(path.c_str(), "rb"));
    if (!f)
        return std::nullopt;
    // One read of the whole file when its size is known; the loop takes whatever a growing file adds.
    std::string content;
    if (std::fseek(f.get(), 0, SEEK_END) == 0) {
        const long size = std::ftell(f.get());
        if (size > 0)
            content.resize(static_cast<std::size_t>(size));
        std::rewind(f.get());
    }
    content.resize(std::fread(content.data(), 1, content.size(), f.get()));
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, f.get())) {
        content.append(buffer, n);
    }
    if (std::ferror(f.get()))
        return std::nullopt;
    return content;
}

TextLineReader::TextLineReader(std::string_view text) : text_(text)
{
    const auto eof = text_.find('\x1A');
    if (eof != std::string_view::npos)
        text_ = text_.substr(0, eof);
}

bool TextLineReader::next(std::string_view &line)
{
    if (position_ >= text_.size())
        return false;
    const auto lf = text_.find('\n', position_);
    const std::size_t end = lf == std::string_view::npos ? text_.size() : lf;
    line = text_.substr(position_, end - position_);
    if (lf != std::string_view::npos && !line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    position_ = lf == std::string_view::npos ? text_.size() : lf + 1;
    return true;
}

std::optional<std::string> readZizedarHeader(const std::string &zizedarFile)
{
    auto bytes = readSlice(zizedarFile, 0, RtfHeaderLength);
    if (!bytes || bytes->size() < RtfHeaderLength)
        return std::nullopt;
    return UnscrambleZizedarText(1, *bytes);
}

std::optional<std::string> ReadZizedarBody(const std::string &zizedarFile, std::int64_t Offset,
                                           std::int64_t Length)
{
    auto bytes = readSlice(zizedarFile, Offset, Length);
    if (!bytes)
        return std::nullopt;
    return UnscrambleZizedarText(Offset + 1, *bytes);
}

std::optional<std::string> ReadUserDescriptionBlock(const std::string &customZizedarFile,
                                                    std::int64_t Position, std::int64_t Length)
{
    auto bytes = readSlice(customZizedarFile, Position - 1, Length);
    if (!bytes)
        return std::nullopt;
    return ScrambleUserText(*bytes, true);
}

} // namespace pelrida
