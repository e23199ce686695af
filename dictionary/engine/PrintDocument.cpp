/*
 * Builds the RTF document for printing an entry by inserting a header with title, terms and labels
 * into the entry's own RTF. BuildPrintDocument asks PrintSplitPoint where to cut, takes the font
 * for the header from GreekFontNumber, and joins head, header and body. Without a split point the
 * RTF comes back unchanged, with false beside it. The other functions normalise line breaks and
 * make the title texts.
 */
#include "PrintDocument.h"

#include <Encoding.h>

namespace pelmaro {

namespace {

constexpr std::size_t BodyLimit = 20000;
constexpr std::size_t JobTitleLimit = 135;

// "Λήμμα", "Απόδοση", "Περιγραφή" in Windows-1253.
constexpr std::string_view HeadwordLabel = "\xCB\xDE\xEC\xEC\xE1";
constexpr std::string_view TranslationLabel = "\xC1\xF0\xFC\xE4\xEF\xF3\xE7";
constexpr std::string_view DescriptionLabel = "\xD0\xE5\xF1\xE9\xE3\xF1\xE1\xF6\xDE";

} // namespace

std::string PrintTitleLine()
{
    return pelrida::Utf8ToCp1253("Λεξικό Πελμάρο - Εκδόσεις Μορβάνη");
}

std::string StringListText(std::string_view streamed)
{
    std::string text;
    text.reserve(streamed.size() + 2);
    std::size_t i = 0;
    while (i < streamed.size()) {
        const std::size_t end = streamed.find_first_of("\r\n", i);
        // A last line without a break still gets one, while a text that ends in a break gains no
        // extra empty line.
        if (end == std::string_view::npos) {
            text.append(streamed.substr(i));
            text.append("\r\n");
            break;
        }
        text.append(streamed.substr(i, end - i));
        text.append("\r\n");
        i = end + 1;
        // A CR LF pair counts as one break; without this skip its LF would add an empty line.
        if (streamed[end] == '\r' && i < streamed.size() && streamed[i] == '\n')
            ++i;
    }
    return text;
}

char GreekFontNumber(std::string_view rtf)
{
    // 1-based positions as the rule counts them; a position beyond the text holds no character.
    const auto at = [rtf](std::ptrdiff_t p) {
        return p >= 1 && static_cast<std::size_t>(p) <= rtf.size() ? rtf[static_cast<std::size_t>(p - 1)]
                                                                   : '\0';
    };
    const std::size_t found = rtf.find("\\fcharset161");
    const std::ptrdiff_t q = found == std::string_view::npos ? 0 : static_cast<std::ptrdiff_t>(found) + 1;
    std::ptrdiff_t p = q - 1;
    // Walks back to the nearest font mark with a one-character number. In "{\f1\fcharset161" q is
    // 5, the walk stops at p = 2 and the result is '1'. When the charset is absent, p starts at -1
    // and the result is '0'.
    while (p > 0 && !(at(p) == '\\' && at(p + 1) == 'f' && at(p + 3) == '\\'))
        --p;
    return p > 0 ? at(p + 2) : '0';
}

std::optional<std::size_t> PrintSplitPoint(std::string_view rtf)
{
    const auto at = [rtf](std::size_t i) { return i < rtf.size() ? rtf[i] : '\0'; };
    for (std::size_t p = rtf.find("\\fs"); p != std::string_view::npos; p = rtf.find("\\fs", p + 1)) {
        const char first = at(p + 3);
        const char third = at(p + 5);
        // Tells font sizes from other words that begin the same way: "\fs24" passes by its first
        // digit and "\fs36\" by the backslash after two characters, but "\fswiss" fails both
        // tests.
        const bool passes =
            first == '1' || first == '2' ||
            (p + 5 < rtf.size() && (third == '\\' || third == ' ' || third == '}' || third == '{'));
        if (!passes)
            continue;
        // Only the first size that passes is used; if no blank or closing brace precedes it, there
        // is no split point.
        for (std::size_t k = p + 1; k-- > 0;)
            if (rtf[k] == ' ' || rtf[k] == '}')
                return k;
        return std::nullopt;
    }
    return std::nullopt;
}

std::string EscapeRtfText(std::string_view text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size() * 4);
    for (const char c : text) {
        // Where char is signed, a byte from 0x80 up would otherwise give a negative index into
        // Hex.
        const auto byte = static_cast<unsigned char>(c);
        // Every byte is escaped, so braces and backslashes in a term cannot act as RTF syntax; "A"
        // becomes \'41.
        escaped += "\\'";
        escaped += Hex[byte >> 4];
        escaped += Hex[byte & 0x0F];
    }
    return escaped;
}

std::string PrintHeader(char greekFont, std::string_view title, std::string_view term1,
                        std::string_view term2)
{
    const std::string f(1, greekFont);
    std::string h;
    h += " \\ql {\\b\\ul\\f" + f + "\\fs24\\cf0 " + EscapeRtfText(title) + "} \\par \\par \\par \\ql ";
    h += "{\\i\\ul\\f" + f + "\\cellx1200\\cellx8414\\pard\\intbl\\fs24\\cf0 " +
         EscapeRtfText(HeadwordLabel) + ":\\ul0\\cell}";
    h += "{\\b\\f" + f + "\\fs22\\cf0     " + EscapeRtfText(term1) + "\\cell\\row\\trowd} \\par";
    h += "{\\i\\ul\\f" + f + "\\cellx1200\\cellx8414\\pard\\intbl\\fs22\\cf0 " +
         EscapeRtfText(TranslationLabel) + ":\\ul0\\cell}";
    h += "{\\b\\f" + f + "\\fs22\\cf0 " + EscapeRtfText(term2) + "} \\par \\par";
    h += "{\\i\\ul\\f" + f + "\\cellx1200\\cellx8414\\pard\\intbl\\fs22\\cf0 " +
         EscapeRtfText(DescriptionLabel) + ":\\ul0\\cell}";
    // This group is left open, so the text appended after the header starts inside it.
    h += "{\\f" + f + "\\fs22\\cf0 ";
    return h;
}

PrintedDocument BuildPrintDocument(std::string_view rtf, std::string_view term1, std::string_view term2,
                                   std::string_view title)
{
    const std::optional<std::size_t> split = PrintSplitPoint(rtf);
    if (!split)
        return {std::string(rtf), false};
    std::string document(rtf.substr(0, *split + 1));
    document += PrintHeader(GreekFontNumber(rtf), title, term1, term2);
    document += "\r\n";
    // The character at the split ends the head and also begins the body, which is cut after
    // BodyLimit bytes.
    document += rtf.substr(*split, BodyLimit);
    document += "\r\n}}}\r\n";
    return {std::move(document), true};
}

std::string PrintJobTitle(std::string_view englishTerm)
{
    std::string title = "Zizedar: ";
    title += englishTerm;
    // The limit includes the nine-character prefix, which leaves 126 bytes for the term.
    if (title.size() > JobTitleLimit)
        title.resize(JobTitleLimit);
    return title;
}

} // namespace pelmaro
