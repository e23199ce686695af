/*
 * Collects the scanned text of a rich-text document in one of two forms: a tree of formatted
 * blocks, or a flat Windows-1253 string. In both, text gathers in a current paragraph, which then
 * moves into a cell or straight to the result; cells move into a row, and rows into a table or a
 * line. Each move empties its source for the next piece, so the calls must come from the inside
 * out. FinishParagraph has to run before the paragraph is placed, since it writes to the current
 * one.
 */
#include "ReaderOutputs.h"

#include "Encoding.h"

namespace pelrida::rtf::reader {

CharFormat Tables::Resolve(const CharState &c) const
{
    CharFormat f;
    f.font = FontIndexOf(FontNumberOf(c));
    f.halfPoints = c.halfPoints;
    f.bold = c.bold;
    f.italic = c.italic;
    f.underline = c.underline;
    // A colour number outside the table falls back to 0, the automatic colour: with three entries
    // in colorIndex, number 3 gives 0.
    f.color = c.colorNumber >= 0 && c.colorNumber < static_cast<int>(colorIndex.size())
                  ? colorIndex[static_cast<size_t>(c.colorNumber)]
                  : 0;
    return f;
}

void DocumentOutput::Text(std::string_view bytes, int codePage, const CharState &chr, const Tables &tables)
{
    std::u32string &text = RunText(chr, tables);
    if (IsDoubleByteCodePage(codePage)) {
        text += DecodeCodePage(bytes, codePage);
        return;
    }
    // The table is looked up only when the code page changes. The kept pointer relies on the table
    // outliving this output.
    if (codePage != tableCodePage_) {
        table_ = &ByteTableOf(codePage);
        tableCodePage_ = codePage;
    }
    const ByteTable &table = *table_;
    const size_t old = text.size();
    text.resize(old + bytes.size());
    // Taken after the resize, which may move the string's storage.
    char32_t *out = text.data() + old;
    for (unsigned char b : bytes)
        *out++ = table[b];
}

void DocumentOutput::Char(char32_t c, const CharState &chr, const Tables &tables)
{
    RunText(chr, tables).push_back(c);
}

void DocumentOutput::FinishParagraph(const ParaFormat &para, const CharState &chr, const Tables &tables)
{
    cur_.format = para;
    cur_.endFormat = tables.Resolve(chr);
    // Runs that hold no text (a format change with nothing written under it) go.
    std::erase_if(cur_.runs, [](const Run &r) { return r.text.empty(); });
}

void DocumentOutput::ParagraphToCell()
{
    cellParagraphs_.push_back(std::move(cur_));
    cur_ = Paragraph{};
}

void DocumentOutput::CellToRow(const std::vector<int> &cellEdges)
{
    TableCell cell;
    const size_t index = row_.cells.size();
    // Edges pair with cells by position; a third cell with only two edges given gets 0.
    cell.rightEdge = index < cellEdges.size() ? cellEdges[index] : 0;
    cell.paragraphs = std::move(cellParagraphs_);
    cellParagraphs_.clear();
    row_.cells.push_back(std::move(cell));
}

// Rows that follow each other make one table; a paragraph between them ends it.
bool DocumentOutput::RowToTable()
{
    if (row_.cells.empty())
        return false;
    // The check of the last block's type also guards the std::get below, which throws on any other
    // block.
    if (!tableOpen_ || blocks_.empty() || !std::holds_alternative<Table>(blocks_.back()))
        blocks_.emplace_back(Table{});
    std::get<Table>(blocks_.back()).rows.push_back(std::move(row_));
    row_ = TableRow{};
    tableOpen_ = true;
    return true;
}

void DocumentOutput::ParagraphToBlocks()
{
    tableOpen_ = false;
    blocks_.emplace_back(std::move(cur_));
    cur_ = Paragraph{};
}

// The paragraph mark that ends the document is not part of it: an empty last paragraph after
// another block is dropped.
void DocumentOutput::LastParagraph()
{
    if (!cur_.IsEmpty() || blocks_.empty())
        blocks_.emplace_back(std::move(cur_));
    cur_ = Paragraph{};
}

// Moves the lists out, so it is for one call at the end. Fonts and colours go along because the
// run formats hold indices into them.
Document DocumentOutput::Take(Tables &tables)
{
    Document doc;
    doc.fonts = std::move(tables.fonts);
    doc.colors = std::move(tables.colors);
    doc.blocks = std::move(blocks_);
    return doc;
}

// Compares resolved formats, not states: with default font 2, a run in the default font goes on
// when font 2 is named outright. The reference holds only until another run is added or the
// paragraph is placed.
std::u32string &DocumentOutput::RunText(const CharState &chr, const Tables &tables)
{
    const CharFormat f = tables.Resolve(chr);
    if (cur_.runs.empty() || !(cur_.runs.back().format == f))
        cur_.runs.push_back(Run{f, {}});
    return cur_.runs.back().text;
}

void PlainTextOutput::Text(std::string_view bytes, int codePage, const CharState &, const Tables &)
{
    if (IsDoubleByteCodePage(codePage)) {
        for (char32_t c : DecodeCodePage(bytes, codePage))
            PutChar(c);
        return;
    }
    if (codePage != tableCodePage_) {
        table_ = &PlainBytesOf(codePage);
        tableCodePage_ = codePage;
    }
    const std::array<char, 256> &table = *table_;
    const size_t old = para_.size();
    para_.resize(old + bytes.size());
    char *out = para_.data() + old;
    bool lineBreak = false;
    for (unsigned char b : bytes) {
        *out = table[b];
        lineBreak |= *out++ == static_cast<char>(kLineBreakChar);
    }
    // The pass above wrote one character per byte, but a break needs two. The piece is cut off and
    // written again: "a", 0x0B, "b" after 5 characters first makes 8, then 9.
    if (lineBreak) { // rare: a vertical tab byte is a line break, CR LF in the plain text
        para_.resize(old);
        for (unsigned char b : bytes) {
            const char c = table[b];
            if (c == static_cast<char>(kLineBreakChar))
                para_ += "\r\n";
            else
                para_ += c;
        }
    }
}

void PlainTextOutput::Char(char32_t c, const CharState &, const Tables &)
{
    PutChar(c);
}

void PlainTextOutput::ParagraphToCell()
{
    // Counted rather than judged by cell_ being empty, so an empty first paragraph still gets its
    // break: "" and "x" give CR LF "x".
    if (cellParagraphCount_++ > 0)
        cell_ += "\r\n";
    cell_ += para_;
    para_.clear();
}

void PlainTextOutput::CellToRow(const std::vector<int> &)
{
    if (rowCellCount_++ > 0)
        row_ += '\t';
    row_ += cell_;
    cell_.clear();
    cellParagraphCount_ = 0;
}

// A row is a line of the plain text, as a paragraph is.
bool PlainTextOutput::RowToTable()
{
    if (rowCellCount_ == 0)
        return false;
    AddLine(row_);
    row_.clear();
    rowCellCount_ = 0;
    return true;
}

void PlainTextOutput::ParagraphToBlocks()
{
    AddLine(para_);
    para_.clear();
}

void PlainTextOutput::LastParagraph()
{
    // After earlier lines an empty last paragraph adds nothing, so the text gets no trailing CR LF
    // from it.
    if (!para_.empty() || !hasLines_)
        AddLine(para_);
    para_.clear();
}

// The plain text is about as long as the source, mostly shorter.
void PlainTextOutput::Reserve(std::size_t sourceBytes)
{
    text_.reserve(sourceBytes);
}

void PlainTextOutput::PutChar(char32_t c)
{
    if (c == kLineBreakChar) {
        para_ += "\r\n";
        return;
    }
    const int b = Cp1253ByteOf(c);
    para_ += b < 0 ? '?' : static_cast<char>(b);
}

void PlainTextOutput::AddLine(const std::string &line)
{
    // The flag, unlike a test of text_, counts an empty first line, so the next one still starts
    // on a line of its own.
    if (hasLines_)
        text_ += "\r\n";
    text_ += line;
    hasLines_ = true;
}

} // namespace pelrida::rtf::reader
