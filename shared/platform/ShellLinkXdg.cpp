#include "ShellLink.h"

#include "FileSystem.h"

#include <string_view>
#include <vector>

namespace pelrida::platform {

namespace {

// The arguments of a command-line tail as the programs read them: blanks and control characters
// separate, double quotes group and are dropped.
std::vector<std::string> splitArguments(const std::string &tail)
{
    std::vector<std::string> arguments;
    std::size_t pos = 0;
    for (;;) {
        while (pos < tail.size() && static_cast<unsigned char>(tail[pos]) <= ' ')
            ++pos;
        if (pos >= tail.size())
            return arguments;
        std::string argument;
        bool quoted = false;
        while (pos < tail.size() && (quoted || static_cast<unsigned char>(tail[pos]) > ' ')) {
            if (tail[pos] == '"')
                quoted = !quoted;
            else
                argument += tail[pos];
            ++pos;
        }
        arguments.push_back(std::move(argument));
    }
}

// One argument of an Exec line: quoted when it holds a reserved character, with the characters that
// stay special inside quotes escaped; a percent sign is doubled, since it starts a field code.
std::string quoteExecArgument(const std::string &argument)
{
    constexpr std::string_view reserved = " \t\n\"'\\><~|&;$*?#()`";
    const bool needsQuotes = argument.empty() || argument.find_first_of(reserved) != std::string::npos;
    std::string result;
    if (needsQuotes)
        result += '"';
    for (const char c : argument) {
        if (c == '%')
            result += "%%";
        else if (needsQuotes && (c == '"' || c == '`' || c == '$' || c == '\\'))
            result += std::string{'\\', c};
        else
            result += c;
    }
    if (needsQuotes)
        result += '"';
    return result;
}

// A value as a key file holds it: backslash and control characters escaped, a leading blank kept.
std::string escapeValue(const std::string &value)
{
    std::string result;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        switch (c) {
        case '\\':
            result += "\\\\";
            break;
        case '\n':
            result += "\\n";
            break;
        case '\t':
            result += "\\t";
            break;
        case '\r':
            result += "\\r";
            break;
        case ' ':
            result += i == 0 ? "\\s" : " ";
            break;
        default:
            result += c;
        }
    }
    return result;
}

bool endsWithIgnoringCase(const std::string &text, std::string_view suffix)
{
    if (text.size() < suffix.size())
        return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char c = text[text.size() - suffix.size() + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i])
            return false;
    }
    return true;
}

// True when a value can stand in a key file: valid UTF-8 without control characters other than the
// tab, line feed and carriage return, which have escapes. Any other control character or a byte
// that is no UTF-8 makes the launcher invalid, and the desktops refuse to start it.
bool isKeyFileText(const std::string &value)
{
    std::size_t i = 0;
    while (i < value.size()) {
        const auto lead = static_cast<unsigned char>(value[i]);
        if (lead < 0x80) {
            if ((lead < 0x20 && lead != '\t' && lead != '\n' && lead != '\r') || lead == 0x7F)
                return false;
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t c = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            c = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            c = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            c = lead & 0x07u;
        } else {
            return false;
        }
        if (i + length > value.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(value[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and values beyond Unicode are no UTF-8.
        const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (c < smallest || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

} // namespace

std::string shellLinkFileName(const std::string &linkName)
{
    constexpr std::string_view windowsExtension = ".lnk";
    if (endsWithIgnoringCase(linkName, windowsExtension))
        return linkName.substr(0, linkName.size() - windowsExtension.size()) + ".desktop";
    return linkName;
}

std::string shellLinkDisplayName(const std::string &linkFileName)
{
    const std::size_t slash = linkFileName.rfind(PathSeparator);
    std::string name = slash == std::string::npos ? linkFileName : linkFileName.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

std::string shellLinkText(const ShellLink &link)
{
    std::string exec = quoteExecArgument(link.target);
    for (const std::string &argument : splitArguments(link.arguments))
        exec += ' ' + quoteExecArgument(argument);

    std::string text = "[Desktop Entry]\n";
    text += "Type=Application\n";
    text += "Name=" + escapeValue(link.name) + "\n";
    text += "Exec=" + escapeValue(exec) + "\n";
    if (!link.workingDir.empty())
        text += "Path=" + escapeValue(link.workingDir) + "\n";
    return text;
}

bool saveShellLink(const ShellLink &link, const std::string &path)
{
    if (!isKeyFileText(link.target) || !isKeyFileText(link.arguments) || !isKeyFileText(link.workingDir) ||
        !isKeyFileText(link.name))
        return false;
    // Desktops start a launcher only when it is executable. The file is made anew, so a link in
    // its place is replaced rather than written through.
    return writeFile(path, shellLinkText(link), 0755);
}

} // namespace pelrida::platform
