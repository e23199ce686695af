#pragma once

#include <optional>
#include <string>
#include <string_view>

// Figures named by markers in a description: "[Σχήμα" + an optional figure number + "]". Every
// text here is Windows-1253 bytes, compared byte for byte.
namespace pelmaro {

// Whether a selection of the description pane asks for a figure: it is exactly "Σχήμα",
// "Σχήμα1" or "Σχήμα2", or it holds "[Σχήμα".
bool SelectsFigure(std::string_view selection);

// The marker text of a selection: without a "]" the selection is extended by the (at most four)
// characters that follow it in the pane's text; then it is cut after its last "]", if any.
std::string FigureMarker(std::string_view selection, std::string_view following);

// The figure number of a marker text: its next-to-last character when that is "1" to "9", else
// empty.
std::string FigureNumber(std::string_view marker);

// The figure name of an English headword: without its first "/", then its first "'", then its first
// ten spaces. Letter case stays.
std::string FigureName(std::string_view englishHeadword);

// The figure file a selection opens, relative to the program folder: "content/Fig_" + figure name +
// figure number + ".bmp"; nothing when the selection asks for no figure. following is the pane's
// text after the selection (only its first four characters are read).
std::optional<std::string> FigureFileFor(std::string_view selection, std::string_view following,
                                         std::string_view englishHeadword);

} // namespace pelmaro
