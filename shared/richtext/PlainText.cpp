// The control's plain text of a document, in Windows-1253 bytes.

#include "CodePages.h"
#include "RichText.h"

namespace pelrida::rtf {
namespace {

// Appends blocks to one string; it writes no break after the last block, so the caller places
// Separator between blocks.
class PlainWriter
{
public:
    PlainWriter() : reverse_(Cp1253Reverse()) {}

    static const unsigned char *Cp1253Reverse()
    {
        // The reverse table is looked up once per process; later writers reuse the pointer without
        // taking the cache's lock.
        static const unsigned char *const table = ReverseTableOf(1253);
        return table;
    }

    void Paragraph(const rtf::Paragraph &p)
    {
        for (const Run &r : p.runs)
            for (char32_t c : r.text)
                Char(c);
    }

    void Block(const rtf::Block &b)
    {
        if (const auto *p = std::get_if<rtf::Paragraph>(&b)) {
            Paragraph(*p);
            return;
        }
        const Table &t = std::get<Table>(b);
        // Separators go before each item but the first. Two rows of two cells a, b and c, d give
        // "a", tab, "b", CR LF, "c", tab, "d".
        for (size_t r = 0; r < t.rows.size(); ++r) {
            if (r > 0)
                out_ += "\r\n";
            const TableRow &row = t.rows[r];
            for (size_t c = 0; c < row.cells.size(); ++c) {
                if (c > 0)
                    out_ += '\t';
                const auto &paras = row.cells[c].paragraphs;
                for (size_t i = 0; i < paras.size(); ++i) {
                    if (i > 0)
                        out_ += "\r\n";
                    Paragraph(paras[i]);
                }
            }
        }
    }

    void Separator() { out_ += "\r\n"; }

    std::string Take() { return std::move(out_); }

private:
    void Char(char32_t c)
    {
        if (c < 0x80) {
            if (c == kLineBreakChar)
                out_ += "\r\n";
            else
                out_ += static_cast<char>(c);
            return;
        }
        // Characters beyond the BMP have no table entry, so they take 0 and become "?" like the
        // others that the page cannot hold.
        unsigned char b = c < 0x10000 ? reverse_[c] : 0;
        out_ += b == 0 ? '?' : static_cast<char>(b);
    }

    const unsigned char *reverse_;
    std::string out_;
};

} // namespace

std::string PlainText(const Document &doc)
{
    PlainWriter w;
    for (size_t i = 0; i < doc.blocks.size(); ++i) {
        if (i > 0)
            w.Separator();
        w.Block(doc.blocks[i]);
    }
    return w.Take();
}

} // namespace pelrida::rtf
