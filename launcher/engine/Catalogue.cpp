#include "Catalogue.h"

#include <FileSystem.h>

#include <fstream>
#include <iterator>

namespace morvpres {

// The number is used as given, without a range check: ChosenMenuPicture with 3 gives
// "content/menu3c.bmp".
std::string CatalogueFileName(CatalogueFile kind, int n)
{
    const std::string number = std::to_string(n);
    switch (kind) {
    case CatalogueFile::MenuPicture:
        return "content/menu" + number + ".bmp";
    case CatalogueFile::ChosenMenuPicture:
        return "content/menu" + number + "c.bmp";
    case CatalogueFile::Description:
        return "content/morv" + number + ".rtf";
    case CatalogueFile::Picture:
        return "content/morv" + number + ".bmp";
    }
    return {};
}

// An empty file gives an empty string, while one that is missing or cannot be opened gives
// nullopt, so callers can tell them apart.
std::optional<std::string> ReadCatalogueFile(const std::string &name)
{
    const std::string path = pelrida::platform::resolvePath(name);
    if (!pelrida::platform::fileExists(path))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return content;
}

std::vector<std::string> TextLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        // CR LF counts as one break; without this skip it would add an empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Only text after the last break makes a final line, so "a\r\n\nb" gives "a", "" and "b", and
    // "a\n" gives just "a".
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

// Each line gets a CR LF, the last included, so "a\nb" split and joined again becomes
// "a\r\nb\r\n".
std::string JoinLines(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

} // namespace morvpres
