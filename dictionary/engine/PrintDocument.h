#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The printed entry: the description pane's RTF cut in two before its first font size, with a title
// line and a table of the headword, translation and description labels put between the pieces.
// Every text is Windows-1253 bytes.
namespace pelmaro {

// The title line of the printed entry: the product and its publisher.
std::string PrintTitleLine();

// The text of a string list loaded with `streamed`: lines split at CR LF, CR or LF, each line then
// ended by CR LF, the last one too; an empty text gives nothing.
std::string StringListText(std::string_view streamed);

// The Greek font number: the one character between "\f" and the next backslash of the nearest font
// word of that shape before the first "\fcharset161"; '0' when there is none.
char GreekFontNumber(std::string_view rtf);

// The 0-based position of the split point: the last blank or '}' at or before the first "\fs"
// that is followed by '1' or '2', or whose third following character is a backslash, a blank, '}'
// or '{'. Nothing when there is no such "\fs" or no blank or '}' before it.
std::optional<std::size_t> PrintSplitPoint(std::string_view rtf);

// Each character as "\'" and its code in two upper-case hexadecimal digits.
std::string EscapeRtfText(std::string_view text);

// The header pieces put between the two pieces of the pane's RTF.
std::string PrintHeader(char greekFont, std::string_view title, std::string_view term1,
                        std::string_view term2);

// The document to print, built from the pane's RTF as StringListText gives it: the part up to the
// split point (the character at the split point included) with the header, the rest from the split
// point on cut to 20000 characters, and "}}}", each followed by CR LF. Without a split point the
// pane's RTF is printed as it is, without the header (WithHeader false).
struct PrintedDocument
{
    std::string Document;
    bool WithHeader = true;
};
PrintedDocument BuildPrintDocument(std::string_view rtf, std::string_view term1, std::string_view term2,
                                   std::string_view title = PrintTitleLine());

// The job title: "Zizedar: " and the English term, cut to 135 characters in all.
std::string PrintJobTitle(std::string_view englishTerm);

} // namespace pelmaro
