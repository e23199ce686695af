/*
 * Writes the text of an uninstall batch file and reads single lines of such a file back. The
 * folders are checked first, and no text is produced unless the check passes, because the lines
 * delete whole folder trees. Writing and parsing mirror each other: the writer doubles percent
 * signs and ends lines with CR LF, the splitter removes the line ends, and the parser halves the
 * percent signs again. Everything works on text alone and touches no file.
 */
#include "UninstallBatch.h"

#include <algorithm>
#include <array>
#include <utility>

namespace pelrida {

namespace {

constexpr char Separator = '/';

// Decodes each sequence to its code point: the lead byte gives the length and the top bits, each
// following byte six more. C3 A9 gives 3 * 64 + 29 hex = E9 hex. A following byte in lead position
// fits no pattern and fails.
bool validUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            c = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            c = lead & 0x07u;
        } else {
            return false;
        }
        // Must come before the inner loop, which would otherwise read past the end of a sequence
        // cut short.
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and values beyond Unicode are not text of any code page.
        constexpr std::array<char32_t, 5> smallest = {0, 0, 0x80, 0x800, 0x10000};
        // The table is indexed by sequence length. C0 AF decodes to 2F hex, a slash in disguise,
        // and is refused because two bytes must give at least 80 hex.
        if (c < smallest[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

// Only a double quote or a control character cannot stand between the quotes of a batch line (a
// percent sign is doubled); text that is not UTF-8 cannot be written in the program's code page.
bool quotable(std::string_view path)
{
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || byte < 0x20 || byte == 0x7F)
            return false;
    }
    return validUtf8(path);
}

// Compares whole components, so "/a/../b" is caught while "/a/..b" passes. Empty components from
// repeated separators do no harm, and the loop ends because start moves past the size after the
// last one.
bool hasDotComponent(std::string_view path)
{
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(Separator, start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view component = path.substr(start, end - start);
        if (component == "." || component == "..")
            return true;
        start = end + 1;
    }
    return false;
}

// The path with repeated separators made one and trailing ones dropped ("/" stays "/").
std::string normalised(std::string_view path)
{
    std::string result;
    for (const char c : path) {
        if (c == Separator && !result.empty() && result.back() == Separator)
            continue;
        result += c;
    }
    while (result.size() > 1 && result.back() == Separator)
        result.pop_back();
    return result;
}

// The order of the tests decides which reason is reported when several apply. An empty path counts
// as not absolute.
UnsafeFolder checkPath(std::string_view path)
{
    if (path.empty() || path.front() != Separator)
        return UnsafeFolder::NotAbsolute;
    if (!quotable(path))
        return UnsafeFolder::Unquotable;
    if (hasDotComponent(path))
        return UnsafeFolder::DotComponent;
    return UnsafeFolder::None;
}

// The path "/a%b" with "rmdir" becomes rmdir "/a%%b" and CR LF. A double quote is not escaped
// here, so the path must have passed quotable before.
std::string quotedLine(std::string_view command, std::string_view path)
{
    std::string line(command);
    line += " \"";
    for (const char c : path) {
        if (c == '%')
            line += '%';
        line += c;
    }
    line += "\"\r\n";
    return line;
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

UnsafeFolder CheckUninstallFolders(std::string_view ProgramDir, std::string_view DesktopDir,
                                   std::string_view home)
{
    if (ProgramDir.empty() || ProgramDir.back() != Separator)
        return UnsafeFolder::NoTrailingSeparator;
    // Only one separator is dropped; any further ones stay in the path and are evened out only for
    // the comparisons below.
    const std::string_view folder = ProgramDir.substr(0, ProgramDir.size() - 1);
    // "/" leaves an empty folder name, which is the root all the same.
    if (folder.empty())
        return UnsafeFolder::RootFolder;
    for (const std::string_view path : {folder, DesktopDir}) {
        if (const UnsafeFolder unsafe = checkPath(path); unsafe != UnsafeFolder::None)
            return unsafe;
    }
    const std::string name = normalised(folder);
    // Catches a root written with several separators: "//" loses one above, passes checkPath as
    // "/", and is recognised only here.
    if (name == "/")
        return UnsafeFolder::RootFolder;
    // An empty home means that there is nothing to compare with, and the test is skipped. Both
    // sides are normalised, so "/home//u" equals "/home/u/".
    if (!home.empty() && name == normalised(home))
        return UnsafeFolder::HomeFolder;
    return UnsafeFolder::None;
}

std::optional<std::string> UninstallBatchText(std::string_view ProgramDir, std::string_view DesktopDir,
                                              std::string_view home)
{
    if (CheckUninstallFolders(ProgramDir, DesktopDir, home) != UnsafeFolder::None)
        return std::nullopt;
    const std::string D(ProgramDir.substr(0, ProgramDir.size() - 1));
    const std::string K(DesktopDir);
    // The order matters: a plain rmdir removes only an empty folder, so it follows the removal of
    // the contents. The cd comes before the second round because Windows does not remove a folder
    // that is the current directory. The batch file erases itself last, as the interpreter reads
    // its lines from it while running.
    const std::array<std::pair<const char *, std::string>, 14> lines = {{
        {"rmdir /s /q", D + "/Content"},
        {"rmdir /s /q", D + "/Data"},
        {"Erase", D + "/Pelmaro"},
        {"rmdir", D},
        {"cd", K},
        {"rmdir /s /q", D + "/Content"},
        {"rmdir /s /q", D + "/Data"},
        {"Erase", D + "/Pelmaro"},
        {"rmdir", D},
        {"deltree /y", D + "/Content"},
        {"deltree /y", D + "/Data"},
        {"del", D + "/Pelmaro"},
        {"rmdir", D},
        {"Erase", K + "/" + UninstallBatchName},
    }};
    std::string text;
    for (const auto &[command, path] : lines)
        text += quotedLine(command, path);
    return text;
}

std::optional<BatchLine> ParseBatchLine(std::string_view line)
{
    // The words stand in lower case and are compared as a whole with the line's, so "rmdir" cannot
    // match "rmdir /s /q" and the order of entries is free.
    static constexpr std::array<std::pair<std::string_view, BatchCommand>, 6> commands = {{
        {"rmdir /s /q", BatchCommand::RemoveTree},
        {"rmdir", BatchCommand::RemoveFolder},
        {"erase", BatchCommand::EraseFile},
        {"del", BatchCommand::EraseFile},
        {"cd", BatchCommand::ChangeDir},
        {"deltree /y", BatchCommand::DelTree},
    }};
    // The first quote must have a blank before it and at least one character of command before
    // that; the test of quote < 2 also keeps the index quote - 1 valid.
    const std::size_t quote = line.find('"');
    if (quote == std::string_view::npos || quote < 2 || line[quote - 1] != ' ')
        return std::nullopt;
    const std::string_view word = line.substr(0, quote - 1);
    const auto known = [&](const auto &command) { return equalIgnoringAsciiCase(command.first, word); };
    const auto *command = std::find_if(commands.begin(), commands.end(), known);
    if (command == commands.end())
        return std::nullopt;
    // The length test ensures that the closing quote is not the opening one: in a line of cd,
    // blank and one quote, size 4 is less than 3 + 2.
    if (line.size() < quote + 2 || line.back() != '"')
        return std::nullopt;
    const std::string_view quoted = line.substr(quote + 1, line.size() - quote - 2);
    BatchLine result{command->second, {}};
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        const char c = quoted[i];
        if (c == '"' || static_cast<unsigned char>(c) < 0x20)
            return std::nullopt;
        // A pair gives one "%" and the second is skipped, so "/a%%b" reads as "/a%b"; three in a
        // row leave a single one and the line is refused.
        if (c == '%') {
            if (i + 1 >= quoted.size() || quoted[i + 1] != '%')
                return std::nullopt;
            ++i;
        }
        result.path += c;
    }
    if (result.path.empty())
        return std::nullopt;
    return result;
}

// The views point into text, which must outlive them. An empty line in the middle is kept as an
// empty view, but a line end at the very end of the text adds no further line.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        start = next;
    }
    return lines;
}

} // namespace pelrida
