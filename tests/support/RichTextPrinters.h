/*
 * Prints a whole document as one nested line, from the font and colour tables down to the runs of
 * each paragraph. The Document printer walks the blocks in order and hands paragraphs, whether
 * top-level or inside table cells, to the same helper, so both look alike. That helper in turn
 * uses the format and text printers for its runs.
 */
#pragma once

#include <RtfDocument.h>

#include <ostream>
#include <string>
#include <variant>

// The rich-text document model as GoogleTest shows it in a failure (it finds PrintTo beside the
// type): every field that the model's comparison compares, text as UTF-8 with the characters
// below U+0020 as \xNN.
namespace pelrida::rtf {

namespace printers {

inline void PrintText(const std::u32string &text, std::ostream *out)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    *out << '"';
    for (const char32_t c : text) {
        // Quotes and backslashes are escaped too, so the closing quote and the escapes stay
        // unambiguous: a tab gives \x09, a quote \x22. Two hex digits suffice because every
        // character taken here is below 0x80. The later branches build UTF-8 by size; U+03B1, for
        // instance, becomes CE B1.
        if (c < 0x20 || c == U'"' || c == U'\\') {
            const auto v = static_cast<unsigned>(c);
            *out << "\\x" << hex[(v >> 4) & 0xF] << hex[v & 0xF];
        } else if (c < 0x80) {
            *out << static_cast<char>(c);
        } else if (c < 0x800) {
            *out << static_cast<char>(0xC0 | (c >> 6)) << static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *out << static_cast<char>(0xE0 | (c >> 12)) << static_cast<char>(0x80 | ((c >> 6) & 0x3F))
                 << static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *out << static_cast<char>(0xF0 | (c >> 18)) << static_cast<char>(0x80 | ((c >> 12) & 0x3F))
                 << static_cast<char>(0x80 | ((c >> 6) & 0x3F)) << static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    *out << '"';
}

inline void PrintFormat(const CharFormat &f, std::ostream *out)
{
    *out << "[f" << f.font << " fs" << f.halfPoints << (f.bold ? " b" : "") << (f.italic ? " i" : "")
         << (f.underline ? " ul" : "") << " cf" << f.color << ']';
}

inline void PrintParagraph(const Paragraph &p, std::ostream *out)
{
    const ParaFormat &f = p.format;
    *out << "{par align" << static_cast<int>(f.alignment) << " li" << f.leftIndent << " ri" << f.rightIndent
         << " fi" << f.firstIndent << " sb" << f.spaceBefore << " sa" << f.spaceAfter << " sl"
         << f.lineSpacing;
    for (const Run &run : p.runs) {
        *out << ' ';
        PrintFormat(run.format, out);
        PrintText(run.text, out);
    }
    *out << " end";
    // The end format is printed apart from the runs, so a paragraph without runs still shows one.
    PrintFormat(p.endFormat, out);
    *out << '}';
}

} // namespace printers

inline void PrintTo(const Document &doc, std::ostream *out)
{
    *out << "{fonts:";
    for (const Font &f : doc.fonts)
        *out << " {\"" << f.name << "\" " << f.family << " charset" << f.charset << " prq" << f.pitch
             << " cpg" << f.codePage << '}';
    *out << "; colors:";
    // The int casts make the components print as numbers even if their type is character-sized.
    for (const Color &c : doc.colors)
        *out << " (" << int(c.red) << ',' << int(c.green) << ',' << int(c.blue) << ')';
    *out << "; blocks:";
    for (const Block &block : doc.blocks) {
        *out << ' ';
        // A block that is not a paragraph must hold a Table, since std::get throws for any other
        // alternative.
        if (const auto *p = std::get_if<Paragraph>(&block)) {
            printers::PrintParagraph(*p, out);
            continue;
        }
        *out << "{table";
        for (const TableRow &row : std::get<Table>(block).rows) {
            *out << " {row";
            for (const TableCell &cell : row.cells) {
                *out << " {cell x" << cell.rightEdge;
                for (const Paragraph &p : cell.paragraphs) {
                    *out << ' ';
                    printers::PrintParagraph(p, out);
                }
                *out << '}';
            }
            *out << '}';
        }
        *out << '}';
    }
    *out << '}';
}

} // namespace pelrida::rtf
