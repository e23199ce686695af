// The document streamed out as RTF, in the shape the rich-edit control writes it.

#include "CodePages.h"
#include "RichText.h"

#include <map>

namespace pelrida::rtf {
namespace {

// Has to agree with the \ansicpg1253 that Write puts in the header, so change the two together.
constexpr int kWriterCodePage = 1253;

// The font that stands for the control's own font (format font -1) in the written font table.
Font ControlFont()
{
    Font f;
    f.name = "MS Sans Serif";
    f.family = "swiss";
    f.charset = kGreekCharset;
    return f;
}

class Writer
{
public:
    explicit Writer(const Document &doc) : doc_(doc) {}

    // Good for one call on a Writer: the tables and out_ only grow, and the text is moved out at
    // the end. The formats are collected first because the font and colour tables stand before the
    // body that refers to them by number.
    std::string Write()
    {
        CollectFormats();
        out_ += "{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl";
        // The position in fontOrder_ is the \f number, the same one that Use stored in
        // fontNumber_.
        for (size_t i = 0; i < fontOrder_.size(); ++i)
            FontEntry(static_cast<int>(i), FontOf(fontOrder_[i]));
        // The lone semicolon is entry 0, the automatic colour, so the document's own colours start
        // at \cf1.
        out_ += "}\r\n{\\colortbl ;";
        for (int c : colorOrder_) {
            // Colour indexes in the model count from 1, with 0 meaning none. Use let only indexes
            // inside doc_.colors into colorOrder_, so the subtraction stays in range.
            const Color &col = doc_.colors[static_cast<size_t>(c - 1)];
            out_ += "\\red" + std::to_string(col.red) + "\\green" + std::to_string(col.green) + "\\blue" +
                    std::to_string(col.blue) + ';';
        }
        out_ += "}\r\n\\viewkind4\\uc1";
        for (const Block &b : doc_.blocks) {
            if (const auto *p = std::get_if<Paragraph>(&b))
                WriteParagraph(*p, false, "\\par\r\n");
            else
                WriteTable(std::get<Table>(b));
        }
        out_ += "}\r\n";
        return std::move(out_);
    }

private:
    Font FontOf(int index) const
    {
        if (index < 0 || index >= static_cast<int>(doc_.fonts.size()))
            return ControlFont();
        return doc_.fonts[static_cast<size_t>(index)];
    }

    void Use(const CharFormat &f)
    {
        // An index outside the font list becomes -1, so bad indexes share a single entry with the
        // control font.
        int font = f.font >= 0 && f.font < static_cast<int>(doc_.fonts.size()) ? f.font : -1;
        // emplace succeeds only on the first use, and the size before the push is the new number.
        // Fonts used as 3, 0, 3 give fontOrder_ {3, 0}, with font 3 as \f0 and font 0 as \f1.
        if (fontNumber_.emplace(font, static_cast<int>(fontOrder_.size())).second)
            fontOrder_.push_back(font);
        if (f.color > 0 && f.color <= static_cast<int>(doc_.colors.size()) &&
            colorNumber_.emplace(f.color, static_cast<int>(colorOrder_.size()) + 1).second)
            colorOrder_.push_back(f.color);
    }

    void UseParagraph(const Paragraph &p)
    {
        for (const Run &r : p.runs)
            Use(r.format);
        Use(p.endFormat);
    }

    // Fonts and colours are numbered in the order of their first use, as the control does.
    void CollectFormats()
    {
        for (const Block &b : doc_.blocks) {
            if (const auto *p = std::get_if<Paragraph>(&b)) {
                UseParagraph(*p);
                continue;
            }
            for (const TableRow &row : std::get<Table>(b).rows)
                for (const TableCell &cell : row.cells)
                    for (const Paragraph &p : cell.paragraphs)
                        UseParagraph(p);
        }
        // \deff0 in the header names font 0, so a document without paragraphs still needs one font
        // entry.
        if (fontOrder_.empty())
            Use(CharFormat{});
    }

    void FontEntry(int number, const Font &f)
    {
        out_ += "{\\f" + std::to_string(number) + "\\f" + (f.family.empty() ? std::string("nil") : f.family);
        if (f.pitch != 0)
            out_ += "\\fprq" + std::to_string(f.pitch);
        out_ += "\\fcharset" + std::to_string(f.charset);
        if (f.codePage > 0)
            out_ += "\\cpg" + std::to_string(f.codePage);
        out_ += ' ';
        const int cp = CodePageOfFont(f, kWriterCodePage);
        // Font names are UTF-8 in the model; written in the font's code page.
        std::u32string name;
        for (size_t i = 0; i < f.name.size();) {
            unsigned char c = static_cast<unsigned char>(f.name[i]);
            // The lead byte tells how many bytes follow, and the mask 0x3F >> extra keeps its
            // payload bits. For CE B1, CE >> 5 is 6, so extra is 1; CE & 1F is 0E, and (0E << 6) |
            // 31 gives 3B1, alpha. A byte that fits no pattern is taken as a code of its own.
            int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 0;
            char32_t code = extra == 0 ? c : c & (0x3F >> extra);
            // The bound on i + k keeps a sequence cut off at the end of the name from reading past
            // it.
            for (int k = 1; k <= extra && i + static_cast<size_t>(k) < f.name.size(); ++k)
                code = (code << 6) | (static_cast<unsigned char>(f.name[i + static_cast<size_t>(k)]) & 0x3F);
            i += static_cast<size_t>(extra) + 1;
            name.push_back(code);
        }
        for (char32_t c : name) {
            // Control characters (tab, vertical tab ...) are name bytes, not \tab or \line.
            if (c == ';' || c == '\\' || c == '{' || c == '}' || c < 0x20)
                Hex(static_cast<unsigned char>(c));
            else
                TextChar(c, cp);
        }
        out_ += ";}";
    }

    void Hex(unsigned char b)
    {
        static const char kDigits[] = "0123456789abcdef";
        out_ += "\\'";
        out_ += kDigits[b >> 4];
        out_ += kDigits[b & 15];
    }

    void Unicode(char32_t c)
    {
        auto unit = [this](unsigned u) {
            int v = u >= 0x8000 ? static_cast<int>(u) - 0x10000 : static_cast<int>(u);
            out_ += "\\u" + std::to_string(v) + '?';
        };
        if (c >= 0x10000 && c <= 0x10FFFF) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c > 0x10FFFF ? 0xFFFD : static_cast<unsigned>(c));
        }
    }

    void TextChar(char32_t c, int cp)
    {
        if (c == '\\' || c == '{' || c == '}') {
            out_ += '\\';
            out_ += static_cast<char>(c);
        } else if (c == kTabChar) {
            out_ += "\\tab ";
        } else if (c == kLineBreakChar) {
            out_ += "\\line ";
        } else if (c < 0x20) {
            Hex(static_cast<unsigned char>(c));
        } else if (c < 0x7F) {
            out_ += static_cast<char>(c);
        } else {
            int b = EncodeChar(cp, c);
            if (b >= 0)
                Hex(static_cast<unsigned char>(b));
            else
                Unicode(c);
        }
    }

    // Emits the control words that change the current character format into `f`.
    void SwitchFormat(const CharFormat &f)
    {
        // The length shows afterwards whether any control word was written. Only then is a closing
        // space added, which the reader swallows; without it the text 5 after \fs20 would read as
        // \fs205.
        size_t before = out_.size();
        int font = f.font >= 0 && f.font < static_cast<int>(doc_.fonts.size()) ? f.font : -1;
        // Until the first switch there is no written font or size to rely on, so both are stated
        // whatever cur_ holds.
        if (!started_ || font != cur_.font)
            out_ += "\\f" + std::to_string(fontNumber_[font]);
        if (!started_ || f.halfPoints != cur_.halfPoints)
            out_ += "\\fs" + std::to_string(f.halfPoints);
        if (f.bold != cur_.bold)
            out_ += f.bold ? "\\b" : "\\b0";
        if (f.italic != cur_.italic)
            out_ += f.italic ? "\\i" : "\\i0";
        if (f.underline != cur_.underline)
            out_ += f.underline ? "\\ul" : "\\ulnone";
        // A colour that was not collected falls back to 0, the automatic colour. Asking count
        // first keeps operator[] from adding an entry to the map.
        int color = colorNumber_.count(f.color) ? colorNumber_[f.color] : 0;
        if (color != curColor_)
            out_ += "\\cf" + std::to_string(color);
        if (out_.size() != before)
            out_ += ' ';
        cur_ = f;
        // The normalised font is kept, not the raw index, so two different bad indexes do not
        // cause a needless \f.
        cur_.font = font;
        curColor_ = color;
        started_ = true;
    }

    // \pard resets paragraph properties but not character format. That is why zero indents and
    // left alignment can be left out here, while cur_ lives on from one paragraph to the next.
    void WriteParagraph(const Paragraph &p, bool inTable, const char *end)
    {
        out_ += "\\pard";
        if (inTable)
            out_ += "\\intbl";
        const ParaFormat &pf = p.format;
        switch (pf.alignment) {
        case Alignment::Left:
            break;
        case Alignment::Center:
            out_ += "\\qc";
            break;
        case Alignment::Right:
            out_ += "\\qr";
            break;
        case Alignment::Justify:
            out_ += "\\qj";
            break;
        }
        auto num = [this](const char *word, int v) {
            if (v != 0)
                out_ += word + std::to_string(v);
        };
        num("\\li", pf.leftIndent);
        num("\\ri", pf.rightIndent);
        num("\\fi", pf.firstIndent);
        num("\\sb", pf.spaceBefore);
        num("\\sa", pf.spaceAfter);
        num("\\sl", pf.lineSpacing);
        bool wordsPending = true; // a control word stands last, so literal text needs a delimiter
        for (const Run &r : p.runs) {
            size_t before = out_.size();
            SwitchFormat(r.format);
            if (out_.size() != before)
                wordsPending = false;
            if (wordsPending && !r.text.empty()) {
                out_ += ' ';
                wordsPending = false;
            }
            // Read after SwitchFormat, since cur_.font must already be the font of this run: its
            // code page decides which byte stands for each character.
            const int cp = CodePageOfFont(FontOf(cur_.font), kWriterCodePage);
            for (char32_t c : r.text)
                TextChar(c, cp);
        }
        // The paragraph mark has a format of its own, which must be in force before the closing
        // word is written.
        if (!started_ || !(p.endFormat == cur_))
            SwitchFormat(p.endFormat);
        out_ += end;
    }

    // Each row is self-contained: \trowd and the right edges of its cells come first, then the
    // contents, then \row.
    void WriteTable(const Table &t)
    {
        for (const TableRow &row : t.rows) {
            out_ += "\\trowd";
            for (const TableCell &cell : row.cells)
                out_ += "\\cellx" + std::to_string(cell.rightEdge);
            for (const TableCell &cell : row.cells) {
                if (cell.paragraphs.empty()) {
                    WriteParagraph(Paragraph{}, true, "\\cell ");
                    continue;
                }
                // Paragraphs inside a cell are parted by \par and the last one ends with \cell, so
                // three paragraphs give two \par and one \cell.
                for (size_t i = 0; i < cell.paragraphs.size(); ++i)
                    WriteParagraph(cell.paragraphs[i], true,
                                   i + 1 < cell.paragraphs.size() ? "\\par\r\n" : "\\cell ");
            }
            out_ += "\\row\r\n";
        }
    }

    // Held by reference, so the document must outlive the Writer.
    const Document &doc_;
    std::string out_;
    // From the document's font index, or -1 for the control font, to the \f number; fontOrder_ is
    // the way back.
    std::map<int, int> fontNumber_;
    std::vector<int> fontOrder_;
    std::map<int, int> colorNumber_;
    std::vector<int> colorOrder_;
    CharFormat cur_;
    // The \cf number last written, not the document's colour index.
    int curColor_ = 0;
    bool started_ = false;
};

} // namespace

std::string WriteRtf(const Document &doc)
{
    return Writer(doc).Write();
}

} // namespace pelrida::rtf
