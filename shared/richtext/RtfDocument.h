#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// The document model of the rich-edit engine: what the control holds after it has loaded a
// document, independent of how it is shown. Text is Unicode (UTF-32), so a document can hold
// characters that Windows-1253 cannot, for display; the plain text turns those into "?".
namespace pelrida::rtf {

// Characters with a meaning of their own inside a run's text.
inline constexpr char32_t kTabChar = U'\t';
inline constexpr char32_t kLineBreakChar = U'\v'; // \line: a line break inside the paragraph

// RTF font character sets (\fcharsetN) that the system relies on.
inline constexpr int kAnsiCharset = 0;
inline constexpr int kDefaultCharset = 1;
inline constexpr int kGreekCharset = 161;

struct Font
{
    std::string name;              // face name, UTF-8
    std::string family = "nil";    // the \f<family> word without "\f": nil, roman, swiss, modern, ...
    int charset = kDefaultCharset; // \fcharsetN
    int pitch = 0;                 // \fprqN
    int codePage = 0;              // \cpgN; 0 when the entry names none and the charset decides

    bool operator==(const Font &) const = default;
};

struct Color
{
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Color &) const = default;
};

struct CharFormat
{
    int font = -1;       // index into Document::fonts; -1 is the control's own font
    int halfPoints = 24; // \fsN
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int color = 0; // index into Document::colors plus one; 0 is the automatic colour

    bool operator==(const CharFormat &) const = default;
};

enum class Alignment
{
    Left,
    Center,
    Right,
    Justify
};

struct ParaFormat
{
    Alignment alignment = Alignment::Left;
    int leftIndent = 0;  // twips (\li)
    int rightIndent = 0; // twips (\ri)
    int firstIndent = 0; // twips (\fi), relative to the left indent
    int spaceBefore = 0; // twips (\sb)
    int spaceAfter = 0;  // twips (\sa)
    int lineSpacing = 0; // twips (\sl); 0 is single spacing, negative is "exactly"

    bool operator==(const ParaFormat &) const = default;
};

struct Run
{
    CharFormat format;
    std::u32string text; // never empty in a document the reader made

    bool operator==(const Run &) const = default;
};

struct Paragraph
{
    ParaFormat format;
    std::vector<Run> runs;
    CharFormat endFormat; // format of the paragraph mark itself

    bool operator==(const Paragraph &) const = default;
    bool IsEmpty() const { return runs.empty(); }
};

struct TableCell
{
    int rightEdge = 0; // twips from the row's left edge (\cellxN); 0 when the row gave none
    std::vector<Paragraph> paragraphs;

    bool operator==(const TableCell &) const = default;
};

struct TableRow
{
    std::vector<TableCell> cells;
    bool operator==(const TableRow &) const = default;
};

struct Table
{
    std::vector<TableRow> rows;
    bool operator==(const Table &) const = default;
};

using Block = std::variant<Paragraph, Table>;

struct Document
{
    std::vector<Font> fonts;
    std::vector<Color> colors; // the colour table without its automatic first entry
    std::vector<Block> blocks;

    bool operator==(const Document &) const = default;
};

} // namespace pelrida::rtf
