/*
 * Turns a selected figure marker and an English headword into the path of a bitmap. FigureFileFor
 * first asks SelectsFigure, then joins the cleaned headword and the digit that FigureNumber reads
 * from the text completed by FigureMarker. Headword "A/C unit" with selection "[Σχήμα" followed by
 * "3] x" gives "content/Fig_ACunit3.bmp".
 */
#include "FigureName.h"

namespace pelmaro {

namespace {

// "Σχήμα" in Windows-1253.
constexpr std::string_view FigureWord = "\xD3\xF7\xDE\xEC\xE1";

void EraseFirst(std::string &text, char c)
{
    if (const auto at = text.find(c); at != std::string::npos)
        text.erase(at, 1);
}

} // namespace

bool SelectsFigure(std::string_view selection)
{
    const std::string word(FigureWord);
    return selection == word || selection == word + "1" || selection == word + "2" ||
           selection.find("[" + word) != std::string_view::npos;
}

std::string FigureMarker(std::string_view selection, std::string_view following)
{
    std::string marker(selection);
    if (marker.find(']') == std::string::npos)
        marker.append(following.substr(0, 4));
    if (const auto close = marker.rfind(']'); close != std::string::npos)
        marker.resize(close + 1);
    return marker;
}

std::string FigureNumber(std::string_view marker)
{
    if (marker.size() < 2)
        return {};
    // In a marker cut after its "]" this is the character before the bracket: "[Σχήμα2]" gives
    // "2", while "[Σχήμα]" gives a letter and so no number.
    const char c = marker[marker.size() - 2];
    return c >= '1' && c <= '9' ? std::string(1, c) : std::string();
}

std::string FigureName(std::string_view englishHeadword)
{
    std::string name(englishHeadword);
    EraseFirst(name, '/');
    EraseFirst(name, '\'');
    // Each pass removes one space; once none is left, the remaining passes change nothing.
    for (int i = 0; i < 10; ++i)
        EraseFirst(name, ' ');
    return name;
}

std::optional<std::string> FigureFileFor(std::string_view selection, std::string_view following,
                                         std::string_view englishHeadword)
{
    if (!SelectsFigure(selection))
        return std::nullopt;
    return "content/Fig_" + FigureName(englishHeadword) + FigureNumber(FigureMarker(selection, following)) +
           ".bmp";
}

} // namespace pelmaro
