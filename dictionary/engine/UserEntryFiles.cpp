#include "UserEntryFiles.h"

#include <ComparisonKeys.h>
#include <DataFiles.h>
#include <FileSystem.h>

namespace pelmaro {

namespace {

// Columns count from 1. The size test comes first because a line that ends inside the column
// leaves fewer digits, which would otherwise read as a smaller number.
std::optional<std::uint32_t> number(std::string_view line, std::size_t first, std::size_t width,
                                    std::uint32_t max)
{
    const std::string_view text = pelrida::columns(line, first, width);
    if (text.size() != width)
        return std::nullopt;
    return pelrida::parseDecimalColumn(text, max);
}

} // namespace

std::string UserEntryDataFolder(const std::string &folder)
{
    return pelrida::platform::joinPath(pelrida::platform::joinPath(folder, UserEntryFolderName), "");
}

void SetUserEntryPaths(pelrida::PelridaState &state, const std::string &dataFolder)
{
    using pelrida::platform::joinPath;
    state.CustomZizedarFile = joinPath(dataFolder, CustomZizedarFileName);
    state.CustomEnglishIndexFile = joinPath(dataFolder, CustomEnglishIndexFileName);
    state.CustomGreekIndexFile = joinPath(dataFolder, CustomGreekIndexFileName);
    state.TempZizedarFile = joinPath(dataFolder, TempZizedarFileName);
    state.TempEnglishIndexFile = joinPath(dataFolder, TempEnglishIndexFileName);
    state.TempGreekIndexFile = joinPath(dataFolder, TempGreekIndexFileName);
}

void ClearUserEntryPaths(pelrida::PelridaState &state)
{
    state.CustomZizedarFile.clear();
    state.CustomEnglishIndexFile.clear();
    state.CustomGreekIndexFile.clear();
    state.TempZizedarFile.clear();
    state.TempEnglishIndexFile.clear();
    state.TempGreekIndexFile.clear();
}

std::string ZeroPad(std::uint64_t Value, std::size_t Width)
{
    return pelrida::zeroPadded(Value, Width);
}

std::string EncodeDescriptionBlock(std::string_view Text, std::string_view Prefix)
{
    if (Text.empty())
        return {};
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string block(Prefix);
    // An escape takes 4 characters for one byte and a paragraph mark 6 for two, so 4 per byte plus
    // the closing brace is enough.
    block.reserve(Prefix.size() + Text.size() * 4 + 1);
    // Each byte is escaped first, so only a typed CR LF pair can become a paragraph mark; escapes
    // are upper-case hex, so the replacement's disregard of case changes nothing.
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const auto c = static_cast<unsigned char>(Text[i]);
        // A CR or LF outside such a pair falls through and is escaped like any other byte, a lone
        // CR as \'0D.
        if (c == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') {
            block += " \\par ";
            ++i;
            continue;
        }
        block += "\\'";
        // High half first: byte 0xE1 gives "E" from 14 and "1" from 1.
        block += Hex[c >> 4];
        block += Hex[c & 15];
    }
    // Closes the group that Prefix must have opened.
    block += '}';
    return block;
}

std::optional<std::string> DecodeDescriptionBlock(std::string_view Block, std::string_view Prefix)
{
    if (Block.empty())
        return std::string();
    if (Block.size() < Prefix.size() + 2 || Block.substr(0, Prefix.size()) != Prefix || Block.back() != '}')
        return std::nullopt;
    std::string_view rest = Block.substr(Prefix.size(), Block.size() - Prefix.size() - 1);
    const auto hexDigit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    std::string text;
    text.reserve(rest.size() / 4 + 1);
    while (!rest.empty()) {
        if (rest.substr(0, 6) == " \\par ") {
            text += "\r\n";
            rest.remove_prefix(6);
            continue;
        }
        if (rest.size() < 4 || rest[0] != '\\' || rest[1] != '\'')
            return std::nullopt;
        const int high = hexDigit(rest[2]);
        const int low = hexDigit(rest[3]);
        if (high < 0 || low < 0)
            return std::nullopt;
        text += static_cast<char>(high * 16 + low);
        rest.remove_prefix(4);
    }
    // Only the encoding's own form is its image: not "{}", not two escapes where it writes a
    // paragraph mark.
    if (EncodeDescriptionBlock(text, Prefix) != Block)
        return std::nullopt;
    return text;
}

std::optional<UserEnglishNumbers> parseUserEnglishNumbers(std::string_view line)
{
    if (line.size() < UserEnglishLineLength)
        return std::nullopt;
    const auto anchor = number(line, 1, 5, 99999);
    const auto own = number(line, 6, 5, 99999);
    const auto position = number(line, 91, 8, 99999999);
    const auto length = number(line, 99, 5, 0xFFFF);
    if (!anchor || !own || !position || !length)
        return std::nullopt;
    UserEnglishNumbers out;
    out.AnchorId = *anchor;
    out.OwnId = *own;
    out.Addition = line.substr(0, 5) == line.substr(5, 5);
    // Id 0 ends the index's used part, and an Id holds 16 bits.
    if (!out.Addition && (out.OwnId == 0 || out.OwnId > 0xFFFF))
        return std::nullopt;
    out.BlockPosition = *position;
    out.BlockLength = *length;
    return out;
}

std::optional<UserEnglishLine> parseUserEnglishLine(std::string_view line)
{
    const auto numbers = parseUserEnglishNumbers(line);
    if (!numbers)
        return std::nullopt;
    UserEnglishLine out;
    out.AnchorId = numbers->AnchorId;
    out.OwnId = numbers->OwnId;
    out.Addition = numbers->Addition;
    out.Head.assign(line.substr(0, 90));
    out.Tail.assign(line.substr(98));
    out.BlockPosition = numbers->BlockPosition;
    out.BlockLength = numbers->BlockLength;
    return out;
}

// The length comes from Tail, so a changed BlockLength has no effect here. The position must lie
// between 0 and 99999999 to fit its column.
std::string userEnglishLineText(const UserEnglishLine &line, std::int64_t position)
{
    return line.Head + ZeroPad(static_cast<std::uint64_t>(position), UserPositionWidth) + line.Tail;
}

std::string formatUserEnglishLine(std::uint32_t AnchorId, std::uint32_t OwnId, std::string_view Headword,
                                  std::int64_t Position, std::int64_t Length)
{
    std::string line = ZeroPad(AnchorId, UserIdWidth) + ZeroPad(OwnId, UserIdWidth);
    // Cutting to 80 before padding keeps the subtraction below from going under zero.
    const std::string_view head = pelrida::trimBlanks(Headword).substr(0, UserHeadwordWidth);
    line += head;
    line.append(UserHeadwordWidth - head.size(), ' ');
    line += ZeroPad(static_cast<std::uint64_t>(Position), UserPositionWidth);
    line += ZeroPad(static_cast<std::uint64_t>(Length), UserLengthWidth);
    return line;
}

std::optional<UserGreekNumbers> parseUserGreekNumbers(std::string_view line)
{
    const auto anchor = number(line, 1, 5, 99999);
    const auto own = number(line, 6, 5, 0xFFFF);
    if (!anchor || !own || *own == 0)
        return std::nullopt;
    return UserGreekNumbers{*anchor, *own};
}

std::optional<UserGreekLine> parseUserGreekLine(std::string_view line)
{
    const auto numbers = parseUserGreekNumbers(line);
    if (!numbers)
        return std::nullopt;
    return UserGreekLine{numbers->AnchorId, numbers->OwnId, std::string(line)};
}

std::string formatUserGreekLine(std::uint32_t AnchorId, std::uint32_t OwnId, std::string_view Headword)
{
    return ZeroPad(AnchorId, UserIdWidth) + ZeroPad(OwnId, UserIdWidth) + std::string(Headword);
}

std::string_view userHeadword(std::string_view line)
{
    return pelrida::trimRightBlanks(pelrida::columns(line, 2 * UserIdWidth + 1, UserHeadwordWidth));
}

std::string_view userAdditionReference(std::string_view line)
{
    return pelrida::columns(line, 2 * UserIdWidth + UserHeadwordWidth + 1,
                            UserPositionWidth + UserLengthWidth);
}

} // namespace pelmaro
