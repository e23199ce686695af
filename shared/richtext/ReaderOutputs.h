#pragma once

#include "CodePages.h"
#include "RtfDocument.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the RTF reader's scanner hands on, and the two outputs that take it: the document model and
// the control's plain text made directly. The scanner decides what is text, in which format, and
// where paragraphs, cells and rows end; an output only keeps what it makes of them.
namespace pelrida::rtf::reader {

inline constexpr int kDefaultFont = INT_MIN; // "the document's default font" (\deff), resolved late

struct CharState
{
    int fontNumber = kDefaultFont;
    int halfPoints = 24;
    bool bold = false, italic = false, underline = false;
    int colorNumber = 0;
};

// The document's code page and its font and colour tables as read so far: what the text's code
// page and the formats are resolved against.
struct Tables
{
    int codePage = 1252;
    int defaultFont = 0;
    std::vector<Font> fonts;
    std::vector<std::pair<int, int>> fontIndex; // font number -> index into fonts, sorted by number
    std::vector<Color> colors;                  // without the automatic first entry
    std::vector<int> colorIndex;                // colour number -> index into colors plus one, 0 automatic

    int FontNumberOf(const CharState &c) const
    {
        return c.fontNumber == kDefaultFont ? defaultFont : c.fontNumber;
    }

    // The index into fonts of a font number, or -1 when the table has no such font.
    int FontIndexOf(int number) const
    {
        const auto at = std::lower_bound(fontIndex.begin(), fontIndex.end(), number,
                                         [](const std::pair<int, int> &e, int n) { return e.first < n; });
        return at != fontIndex.end() && at->first == number ? at->second : -1;
    }

    CharFormat Resolve(const CharState &c) const;
};

// The text of the current paragraph comes in pieces (bytes of a code page, or single characters)
// with the character state they are written in; the paragraph is then placed as a block of the
// document, or into the cell being built, the cell into the row, and the row into the table.
class Output
{
public:
    virtual ~Output() = default;

    virtual void Text(std::string_view bytes, int codePage, const CharState &chr, const Tables &tables) = 0;
    virtual void Char(char32_t c, const CharState &chr, const Tables &tables) = 0;
    virtual bool ParagraphEmpty() const = 0;
    virtual bool CellEmpty() const = 0;
    // The paragraph's formats, before it is placed.
    virtual void FinishParagraph(const ParaFormat &para, const CharState &chr, const Tables &tables) = 0;
    virtual void ParagraphToCell() = 0;
    virtual void CellToRow(const std::vector<int> &cellEdges) = 0;
    virtual bool RowToTable() = 0; // false when the row has no cell
    virtual void ParagraphToBlocks() = 0;
    virtual void LastParagraph() = 0; // the paragraph that the document's end closes
    virtual void Reserve(std::size_t sourceBytes) = 0;

protected:
    Output() = default;
    Output(const Output &) = default;
    Output &operator=(const Output &) = default;
};

// The document model.
class DocumentOutput final : public Output
{
public:
    void Text(std::string_view bytes, int codePage, const CharState &chr, const Tables &tables) override;
    void Char(char32_t c, const CharState &chr, const Tables &tables) override;
    bool ParagraphEmpty() const override { return cur_.IsEmpty(); }
    bool CellEmpty() const override { return cellParagraphs_.empty(); }
    void FinishParagraph(const ParaFormat &para, const CharState &chr, const Tables &tables) override;
    void ParagraphToCell() override;
    void CellToRow(const std::vector<int> &cellEdges) override;
    bool RowToTable() override;
    void ParagraphToBlocks() override;
    void LastParagraph() override;
    void Reserve(std::size_t) override {}

    // The document read, with the fonts and colours of its tables.
    Document Take(Tables &tables);

private:
    std::u32string &RunText(const CharState &chr, const Tables &tables);

    std::vector<Block> blocks_;
    Paragraph cur_;
    std::vector<Paragraph> cellParagraphs_;
    TableRow row_;
    bool tableOpen_ = false;
    const ByteTable *table_ = nullptr;
    int tableCodePage_ = 0;
};

// The control's plain text, without the model: lines (paragraphs and table rows) separated by
// CR LF, a row's cells by a tab, a cell's paragraphs by CR LF, characters in Windows-1253 as
// PlainText gives them.
class PlainTextOutput final : public Output
{
public:
    void Text(std::string_view bytes, int codePage, const CharState &chr, const Tables &tables) override;
    void Char(char32_t c, const CharState &chr, const Tables &tables) override;
    bool ParagraphEmpty() const override { return para_.empty(); }
    bool CellEmpty() const override { return cellParagraphCount_ == 0; }
    void FinishParagraph(const ParaFormat &, const CharState &, const Tables &) override {}
    void ParagraphToCell() override;
    void CellToRow(const std::vector<int> &cellEdges) override;
    bool RowToTable() override;
    void ParagraphToBlocks() override;
    void LastParagraph() override;
    void Reserve(std::size_t sourceBytes) override;

    const std::string &Written() const { return text_; }
    std::string Take(Tables &) { return std::move(text_); }

private:
    void PutChar(char32_t c);
    void AddLine(const std::string &line);

    std::string text_;
    bool hasLines_ = false;
    std::string para_;
    std::string cell_;
    std::size_t cellParagraphCount_ = 0;
    std::string row_;
    std::size_t rowCellCount_ = 0;
    const std::array<char, 256> *table_ = nullptr;
    int tableCodePage_ = 0;
};

} // namespace pelrida::rtf::reader
