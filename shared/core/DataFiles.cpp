/*
 * Reads the dictionary's data files from disk and converts index lines between text columns and
 * structures. File access goes through one opener that accepts regular files only, then through a
 * positioned read loop; whole files and short slices share both. Slices are restored by the
 * scrambler routines before they are returned, while index lines must already be restored when
 * they are parsed here. No descriptor or other state outlives a call except the position inside a
 * line reader, so the slice readers open the file anew each time.
 */
#include "DataFiles.h"

#include "ComparisonKeys.h"
#include "Scramblers.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelrida {

namespace {

// A file descriptor closed when it goes.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() { reset(-1); }
    void reset(int fd)
    {
        // The old descriptor is closed before the new one is stored, so reset must not be given
        // the number it already holds. -1 means nothing is held.
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    // A copy would close the same number twice, and the second close could hit a descriptor opened
    // in between.
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Opens a file for reading only when it is a regular file: a FIFO or a device is opened without
// blocking and refused, as is a folder. size gets the file's size.
FileRead openRegularFile(const std::string &path, FileDescriptor &out, std::int64_t &size)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    // These errors count as an absent file; others, such as a denied permission, tell the caller
    // that something is there but cannot be opened.
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR || errno == ENXIO || errno == EISDIR || errno == ELOOP
                   ? FileRead::Missing
                   : FileRead::Unreadable;
    // Ownership passes before the checks below, so that their early returns close the descriptor.
    out.reset(fd);
    struct stat st
    {
    };
    // The open descriptor is examined, not the path, so the file checked is the file read even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0)
        return FileRead::Unreadable;
    if (!S_ISREG(st.st_mode))
        return FileRead::Missing;
    size = static_cast<std::int64_t>(st.st_size);
    return FileRead::Ok;
}

// Reads up to n bytes at offset into buffer, retrying after interruptions; the number read, or -1.
std::int64_t readAt(int fd, char *buffer, std::size_t n, std::int64_t offset)
{
    std::size_t done = 0;
    while (done < n) {
        // pread may deliver less than asked, so each round continues behind the bytes already
        // received.
        const ssize_t got = ::pread(fd, buffer + done, n - done, static_cast<off_t>(offset) + done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        // End of file is no error: the caller gets a smaller count.
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<std::int64_t>(done);
}

// Reads at most min(Length, ReadLimit) bytes at 0-based Offset; nothing when the file cannot be
// opened, is no regular file or larger than MaxDataFileSize, or Offset lies outside it.
std::optional<std::string> readSlice(const std::string &path, std::int64_t Offset, std::int64_t Length)
{
    if (Offset < 0 || Length < 0)
        return std::nullopt;
    FileDescriptor f;
    std::int64_t size = 0;
    // An Offset equal to the size passes and yields an empty string, not nothing.
    if (openRegularFile(path, f, size) != FileRead::Ok ||
        static_cast<std::uint64_t>(size) > MaxDataFileSize || Offset > size)
        return std::nullopt;
    const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(Length, ReadLimit));
    std::string bytes(wanted, '\0');
    const std::int64_t got = readAt(f.get(), bytes.data(), wanted, Offset);
    if (got < 0)
        return std::nullopt;
    // With Offset 900 and Length 200 in a 1000-byte file, 100 bytes remain.
    bytes.resize(static_cast<std::size_t>(got));
    return bytes;
}

} // namespace

std::string_view columns(std::string_view line, std::size_t First, std::size_t Width)
{
    // First 0 must be stopped here, since First - 1 would wrap around to a huge position.
    if (First < 1 || First > line.size())
        return {};
    return line.substr(First - 1, Width);
}

std::optional<std::uint32_t> parseDecimalColumn(std::string_view text, std::uint32_t Max)
{
    // Nine digits give at most 999999999, so the 32-bit sum below cannot overflow. Leading zeros
    // count towards the nine.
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
    // A longer number is not cut: 123456 at Width 5 stays six characters and would shift the
    // columns after it. 16-bit values always fit five.
    if (digits.size() < Width)
        digits.insert(0, Width - digits.size(), '0');
    return digits;
}

bool parseEnglishIndexLine(std::string_view line, EnglishIndexLine &out)
{
    // Positions follow from the widths: 5 + 126 puts the offset at 132, the length at 140, the
    // kind at 145 (not read) and the match start at 146. All four are parsed before out is
    // touched, so a refused line leaves it unchanged.
    const auto id = parseDecimalColumn(columns(line, 1, 5), 0xFFFF);
    const auto offset = parseDecimalColumn(columns(line, 132, 8), MaxOffsetColumn);
    const auto length = parseDecimalColumn(columns(line, 140, 5), 0xFFFF);
    const auto matchStart = parseDecimalColumn(columns(line, 146, 2), 0xFF);
    if (!id || !offset || !length || !matchStart)
        return false;
    out.Id = static_cast<std::uint16_t>(*id);
    // The headword is a view into line, whose characters must outlive out.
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
    // Cutting first keeps the padding count below from going under zero.
    const std::string_view head = Headword.substr(0, EnglishHeadwordWidth);
    line += head;
    line.append(EnglishHeadwordWidth - head.size(), ' ');
    // DescrOffset must lie between 0 and MaxOffsetColumn: a negative one turns into a huge
    // unsigned number here.
    line += zeroPadded(static_cast<std::uint64_t>(DescrOffset), 8);
    line += zeroPadded(DescrLength, 5);
    // Fills columns 145 to 152; parseEnglishIndexLine reads the 01 back as MatchStart 1.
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

FileRead readRegularFile(const std::string &path, std::size_t MaxSize, std::string &content)
{
    content.clear();
    FileDescriptor f;
    std::int64_t size = 0;
    const FileRead opened = openRegularFile(path, f, size);
    if (opened != FileRead::Ok)
        return opened;
    // Checked before the buffer is sized, so an oversized file costs no memory.
    if (size < 0 || static_cast<std::uint64_t>(size) > MaxSize)
        return FileRead::Missing;
    // One read of the size the file has; one byte more shows a file that grew past its bound.
    content.resize(static_cast<std::size_t>(size) + 1);
    const std::int64_t got = readAt(f.get(), content.data(), content.size(), 0);
    if (got < 0) {
        content.clear();
        return FileRead::Unreadable;
    }
    if (static_cast<std::uint64_t>(got) > MaxSize) {
        content.clear();
        return FileRead::Missing;
    }
    // Drops the spare byte, and more if the file shrank after it was measured.
    content.resize(static_cast<std::size_t>(got));
    return FileRead::Ok;
}

std::optional<std::string> readWholeFile(const std::string &path)
{
    std::string content;
    if (readRegularFile(path, MaxDataFileSize, content) != FileRead::Ok)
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
    // Text ending in LF gives no extra empty line, because the position then equals the size.
    if (position_ >= text_.size())
        return false;
    const auto lf = text_.find('\n', position_);
    const std::size_t end = lf == std::string_view::npos ? text_.size() : lf;
    line = text_.substr(position_, end - position_);
    // CR is dropped only before a real LF; a last line "abc" plus CR without LF keeps its CR.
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
    // The key follows the byte's place in the file, so a body can be restored without reading what
    // precedes it: Offset 605 starts at 606.
    return UnscrambleZizedarText(Offset + 1, *bytes);
}

std::optional<std::string> ReadUserDescriptionBlock(const std::string &customZizedarFile,
                                                    std::int64_t Position, std::int64_t Length)
{
    // Position 1 is the file's first byte; Position 0 becomes -1, which readSlice refuses.
    auto bytes = readSlice(customZizedarFile, Position - 1, Length);
    if (!bytes)
        return std::nullopt;
    return ScrambleUserText(*bytes, true);
}

} // namespace pelrida
