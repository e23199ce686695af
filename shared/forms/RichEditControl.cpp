/*
 * Turns a parsed RTF document into a Qt text document and expresses selection, clipboard and
 * printing in terms of the plain text that the RTF stands for. LoadRtf parses the source,
 * LoadDocument stores the result with its plain text, and Show has Filler rebuild the view's
 * document while it records in map_ which document position belongs to which plain-text offset.
 * The selection methods translate through that map in both directions, so doc_, plainText_, map_
 * and the view's document must change together. Fonts that are not installed, or that lack Greek,
 * are replaced on the way.
 */
#include "RichEditControl.h"

#include "Encoding.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHash>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>
#include <memory>

namespace pelrida {

// Fonts --------------------------------------------------------------------------------------------

namespace {

bool showsGreek(const QString &family)
{
    return QFontDatabase::writingSystems(family).contains(QFontDatabase::Greek);
}

// The order of the candidates is the order of preference. The empty string means that none is
// installed with Greek, and callers test for it.
QString firstInstalled(const QStringList &candidates)
{
    for (const QString &c : candidates)
        if (QFontDatabase::hasFamily(c) && showsGreek(c))
            return c;
    return {};
}

// Families with the widths of the Windows fonts of the descriptions and forms (Arial, Times New
// Roman, Courier New; MS Sans Serif and Tahoma), so lines and table cells break where they break
// on Windows.
QString metricCompatible(const QString &lowerName)
{
    // MS Sans Serif and Tahoma, the forms' fonts, are close to Arial in width; DejaVu Sans, the
    // usual fallback, is much wider and would push the forms' Greek captions out of their places.
    if (lowerName == "arial" || lowerName == "arial greek" || lowerName == "helvetica" ||
        lowerName == "ms sans serif" || lowerName == "microsoft sans serif" || lowerName == "tahoma")
        return firstInstalled({"Liberation Sans", "Arimo", "Nimbus Sans"});
    if (lowerName == "times new roman" || lowerName == "times new roman greek" || lowerName == "times")
        return firstInstalled({"Liberation Serif", "Tinos", "Nimbus Roman"});
    if (lowerName == "courier new" || lowerName == "courier new greek" || lowerName == "courier")
        return firstInstalled({"Liberation Mono", "Cousine", "Nimbus Mono PS"});
    return {};
}

// Searches in steps: a family of the same widths, then one of the same kind, then a sans-serif
// one. The last resort, the system's general font, is taken without the check for Greek.
QString kindFallback(const rtf::Font &font)
{
    static const QStringList SansFamilies = {"DejaVu Sans", "Liberation Sans", "FreeSans", "Noto Sans"};
    static const QStringList SerifFamilies = {"DejaVu Serif", "Liberation Serif", "FreeSerif", "Noto Serif"};
    static const QStringList MonoFamilies = {"DejaVu Sans Mono", "Liberation Mono", "FreeMono",
                                             "Noto Sans Mono"};
    const QString name = QString::fromStdString(font.name).toLower();
    QString found = metricCompatible(name);
    if (!found.isEmpty())
        return found;
    // "ms sans serif" contains "serif" too; without the test for "sans" it would get a serif face
    // whenever no width-compatible family is installed.
    if (font.family == "roman" || name.contains("times") ||
        (name.contains("serif") && !name.contains("sans")))
        found = firstInstalled(SerifFamilies);
    else if (font.family == "modern" || name.contains("courier") || name.contains("mono"))
        found = firstInstalled(MonoFamilies);
    if (found.isEmpty())
        found = firstInstalled(SansFamilies);
    if (found.isEmpty())
        found = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return found;
}

QTextCharFormat charFormatOf(const rtf::Document &doc, const rtf::CharFormat &f)
{
    QTextCharFormat c;
    rtf::Font font;
    // A run may name a font that the table does not hold; it then gets a Greek sans-serif default
    // instead of a read outside the table.
    if (f.font >= 0 && f.font < static_cast<int>(doc.fonts.size()))
        font = doc.fonts[static_cast<size_t>(f.font)];
    else
        font = rtf::Font{"MS Sans Serif", "swiss", rtf::kGreekCharset, 0};
    c.setFontFamilies({InstalledFamilyFor(font)});
    // RTF sizes count half points, so 21 gives 10.5 points.
    c.setFontPointSize(f.halfPoints / 2.0);
    c.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    c.setFontItalic(f.italic);
    c.setFontUnderline(f.underline);
    // Colours count from 1: colour 1 is doc.colors[0]. For 0, or a number past the table, the
    // foreground stays unset and the text takes the view's own colour.
    if (f.color > 0 && f.color <= static_cast<int>(doc.colors.size())) {
        const rtf::Color &col = doc.colors[static_cast<size_t>(f.color - 1)];
        c.setForeground(QColor(col.red, col.green, col.blue));
    }
    return c;
}

// The text document's pixels per inch.
constexpr qreal LayoutDpi = 96.0;

// Twips to the text document's pixels (96 per inch, 1440 twips per inch).
qreal pixels(int twips)
{
    // 1440 / 96 = 15 twips to the pixel: 720 twips, half an inch, give 48. The result keeps its
    // fraction.
    return twips / 15.0;
}

QTextBlockFormat blockFormatOf(const rtf::ParaFormat &p)
{
    QTextBlockFormat b;
    switch (p.alignment) {
    case rtf::Alignment::Left:
        // Without AlignAbsolute Qt swaps left and right in a right-to-left layout.
        b.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        break;
    case rtf::Alignment::Center:
        b.setAlignment(Qt::AlignHCenter);
        break;
    case rtf::Alignment::Right:
        b.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        break;
    case rtf::Alignment::Justify:
        b.setAlignment(Qt::AlignJustify);
        break;
    }
    b.setLeftMargin(pixels(p.leftIndent));
    b.setRightMargin(pixels(p.rightIndent));
    b.setTextIndent(pixels(p.firstIndent));
    b.setTopMargin(pixels(p.spaceBefore));
    b.setBottomMargin(pixels(p.spaceAfter));
    // The sign selects the rule: 240 gives lines at least 16 pixels high, -240 gives exactly 16
    // even if the text is taller, and 0 leaves the height to the font.
    if (p.lineSpacing > 0)
        b.setLineHeight(pixels(p.lineSpacing), QTextBlockFormat::MinimumHeight);
    else if (p.lineSpacing < 0)
        b.setLineHeight(pixels(-p.lineSpacing), QTextBlockFormat::FixedHeight);
    return b;
}

// Walks the document in the order of its plain text, inserting it through one cursor.
class Filler
{
public:
    Filler(const rtf::Document &doc, QTextDocument &target, RichTextPositionMap *map)
        : doc_(doc), target_(target), cursor_(&target), map_(map)
    {
    }

    void Fill()
    {
        target_.clear();
        if (map_)
            map_->Clear();
        cursor_ = QTextCursor(&target_);
        // One edit of the document: it is laid out once at the end instead of after every insertion.
        QTextCursor edit(&target_);
        // The edit block belongs to the document, not to this cursor, so it also covers the
        // insertions made after Table has replaced cursor_.
        edit.beginEditBlock();
        for (size_t i = 0; i < doc_.blocks.size(); ++i) {
            // The plain text parts blocks by CR LF, while the text document parts paragraphs by
            // one position. After a paragraph "ab" the next one starts at plain offset 4 but
            // document position 3.
            if (i > 0)
                plain_ += 2;
            if (const auto *p = std::get_if<rtf::Paragraph>(&doc_.blocks[i]))
                Paragraph(*p);
            else
                Table(std::get<rtf::Table>(doc_.blocks[i]));
        }
        edit.endEditBlock();
    }

private:
    // Fills the empty block that is already there, at the start or after a table, before adding
    // new ones; otherwise a blank line would stand in front of the paragraph. The end format gives
    // an empty paragraph its line height.
    void StartBlock(const rtf::Paragraph &p)
    {
        QTextBlockFormat bf = blockFormatOf(p.format);
        QTextCharFormat end = charFormatOf(doc_, p.endFormat);
        if (useCurrentBlock_) {
            cursor_.setBlockFormat(bf);
            cursor_.setBlockCharFormat(end);
            useCurrentBlock_ = false;
        } else {
            cursor_.insertBlock(bf, end);
        }
    }

    void Paragraph(const rtf::Paragraph &p)
    {
        StartBlock(p);
        Runs(p);
    }

    void Runs(const rtf::Paragraph &p)
    {
        // An entry of length zero ties the paragraph's start to its plain offset, so a paragraph
        // without any text is in the map too.
        if (map_)
            map_->Add(cursor_.position(), plain_, 0, 0);
        for (const rtf::Run &r : p.runs) {
            QTextCharFormat f = charFormatOf(doc_, r.format);
            QString text;
            for (char32_t c : r.text) {
                // The text gathered so far must go in first, to keep the order and the offsets
                // right. For "ab", a break and "c", the entries are document 0 and plain 0, then 2
                // and 2, then 3 and 4, because the break takes one document position but two plain
                // characters.
                if (c == rtf::kLineBreakChar) {
                    Put(text, f);
                    Insert(QString(QChar::LineSeparator), f, 2);
                } else if (c >= 0x10000) {
                    // A character above U+FFFF takes two UTF-16 positions in the document but
                    // counts as one plain character, so it needs a map entry of its own.
                    Put(text, f);
                    Insert(QString::fromUcs4(&c, 1), f, 1);
                } else {
                    text += QChar(static_cast<char16_t>(c));
                }
            }
            Put(text, f);
        }
        // Without a selection this sets the format for what is inserted next, so a block that
        // Table adds does not inherit the last run's format.
        cursor_.setCharFormat(charFormatOf(doc_, p.endFormat));
    }

    void Put(QString &text, const QTextCharFormat &f)
    {
        if (text.isEmpty())
            return;
        Insert(text, f, static_cast<int>(text.size()));
        text.clear();
    }

    // Puts text in at the cursor and advances both counts. The document length is read off the
    // cursor because it can differ from plainLength.
    void Insert(const QString &text, const QTextCharFormat &f, int plainLength)
    {
        const int at = cursor_.position();
        cursor_.insertText(text, f);
        if (map_)
            map_->Add(at, plain_, cursor_.position() - at, plainLength);
        plain_ += plainLength;
    }

    // The widest row sets the number of columns; the missing cells of shorter rows stay empty and
    // add nothing to plain_.
    void Table(const rtf::Table &t)
    {
        size_t columns = 1;
        for (const rtf::TableRow &row : t.rows)
            columns = std::max(columns, row.cells.size());
        QTextTableFormat tf;
        tf.setBorder(0);
        // The row gives no gap between cells, so the text fills each cell to its edges.
        tf.setCellPadding(0);
        tf.setCellSpacing(0);
        tf.setAlignment(Qt::AlignLeft);
        if (!t.rows.empty()) {
            // A text table has one set of column widths, taken here from the first row. Cells give
            // right edges, not widths: edges 1440 and 4320 make columns of 96 and 192 pixels.
            QList<QTextLength> widths;
            int left = 0;
            for (const rtf::TableCell &cell : t.rows[0].cells) {
                const int width = cell.rightEdge - left;
                widths.append(width > 0 ? QTextLength(QTextLength::FixedLength, pixels(width))
                                        : QTextLength(QTextLength::VariableLength, 0));
                // The maximum keeps an edge that runs backwards from widening the next column:
                // edges 3000, 2000, 4000 give 3000, a variable width, and 1000 twips.
                left = std::max(left, cell.rightEdge);
            }
            while (widths.size() < static_cast<qsizetype>(columns))
                widths.append(QTextLength(QTextLength::VariableLength, 0));
            tf.setColumnWidthConstraints(widths);
        }
        if (useCurrentBlock_)
            useCurrentBlock_ = false; // the table goes in front of the block the cursor is in
        else
            cursor_.insertBlock();
        QTextTable *table =
            cursor_.insertTable(static_cast<int>(t.rows.size()), static_cast<int>(columns), tf);
        for (size_t r = 0; r < t.rows.size(); ++r) {
            // Rows are two plain characters apart and cells one. In a table of two rows holding a,
            // b and c, d, the letters stand at plain offsets 0, 2, 5 and 7.
            if (r > 0)
                plain_ += 2;
            const rtf::TableRow &row = t.rows[r];
            for (size_t c = 0; c < row.cells.size(); ++c) {
                if (c > 0)
                    plain_ += 1;
                cursor_ = table->cellAt(static_cast<int>(r), static_cast<int>(c)).firstCursorPosition();
                const auto &paras = row.cells[c].paragraphs;
                for (size_t i = 0; i < paras.size(); ++i) {
                    if (i > 0) {
                        plain_ += 2;
                        cursor_.insertBlock(blockFormatOf(paras[i].format),
                                            charFormatOf(doc_, paras[i].endFormat));
                    } else {
                        // A new cell already has one block; inserting another would leave an empty
                        // line at its top.
                        cursor_.setBlockFormat(blockFormatOf(paras[i].format));
                    }
                    Runs(paras[i]);
                }
            }
        }
        // The block after the table takes the next paragraph.
        cursor_ = table->lastCursorPosition();
        // Qt keeps a block behind a table, and the cursor moves there. If the document ends with
        // the table, that block stays empty.
        cursor_.movePosition(QTextCursor::NextBlock);
        useCurrentBlock_ = true;
    }

    const rtf::Document &doc_;
    QTextDocument &target_;
    QTextCursor cursor_;
    // May be null when the caller needs no positions.
    RichTextPositionMap *map_;
    // Plain-text offset of the next insertion. It must advance just as rtf::PlainText lays out the
    // text, since mapped positions are used as indexes into plainText_.
    int plain_ = 0;
    bool useCurrentBlock_ = true; // an empty text document already has its first block
};

} // namespace

// The requested family is kept if it is installed and shows Greek. The cache key holds kind and
// name because the fallback depends on both; an answer stays for the whole run, even if fonts are
// installed later.
QString InstalledFamilyFor(const rtf::Font &font)
{
    static QHash<QString, QString> cache;
    const QString key = QString::fromStdString(font.family + "/" + font.name);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    const QString name = QString::fromStdString(font.name);
    QString family =
        !name.isEmpty() && QFontDatabase::hasFamily(name) && showsGreek(name) ? name : kindFallback(font);
    cache.insert(key, family);
    return family;
}

void FillTextDocument(const rtf::Document &doc, QTextDocument &target, RichTextPositionMap *map)
{
    Filler(doc, target, map).Fill();
}

// The control ---------------------------------------------------------------------------------------

RichEditControl::RichEditControl(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
    // Has to follow setReadOnly, which sets interaction flags of its own.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Loading an empty document gives plainText_ and map_ a state that matches the view before the
    // first real load.
    Clear();
}

void RichEditControl::LoadRtf(std::string_view source)
{
    LoadDocument(plainTextMode_ ? rtf::PlainTextDocument(source) : rtf::LoadDocument(source));
}

void RichEditControl::LoadDocument(rtf::Document doc)
{
    doc_ = std::move(doc);
    plainText_ = rtf::PlainText(doc_);
    Show();
}

void RichEditControl::Clear()
{
    LoadDocument(rtf::PlainTextDocument(""));
}

// The new cursor stands at position 0, so a load ends with nothing selected.
void RichEditControl::Show()
{
    FillTextDocument(doc_, *document(), &map_);
    QTextCursor c(document());
    setTextCursor(c);
}

// Writes from doc_ rather than from the view, so substituted fonts do not get into the RTF.
std::string RichEditControl::StreamOutRtf() const
{
    return rtf::WriteRtf(doc_);
}

int RichEditControl::SelStart() const
{
    const QTextCursor c = textCursor();
    return map_.ToPlain(c.selectionStart());
}

int RichEditControl::SelLength() const
{
    const QTextCursor c = textCursor();
    // Both ends are mapped before subtracting, since lengths differ: paragraphs "ab" and "cd"
    // selected together span 5 document positions but 6 plain characters.
    return map_.ToPlain(c.selectionEnd()) - map_.ToPlain(c.selectionStart());
}

std::string RichEditControl::SelText() const
{
    // A start past the end would make substr throw; a length past the end is simply cut off by
    // substr.
    const int start = std::clamp(SelStart(), 0, static_cast<int>(plainText_.size()));
    return plainText_.substr(static_cast<size_t>(start), static_cast<size_t>(std::max(0, SelLength())));
}

// Takes plain-text offsets and cuts them to the text: with 10 characters, start 8 and length 5
// select the last two. A negative length counts as 0 and just places the caret.
void RichEditControl::SetSelection(int start, int length)
{
    const int size = static_cast<int>(plainText_.size());
    start = std::clamp(start, 0, size);
    const int end = std::clamp(start + std::max(0, length), start, size);
    QTextCursor c(document());
    c.setPosition(map_.ToDocument(start));
    c.setPosition(map_.ToDocument(end), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void RichEditControl::SelectAll()
{
    SetSelection(0, static_cast<int>(plainText_.size()));
}

void RichEditControl::CopyToClipboard()
{
    // With nothing selected the clipboard keeps what it holds.
    if (textCursor().hasSelection())
        QApplication::clipboard()->setMimeData(createMimeDataFromSelection());
}

QMimeData *RichEditControl::createMimeDataFromSelection() const
{
    // The view's own data fills its plain text lazily from the view, so the formats are copied
    // into data of our own.
    std::unique_ptr<QMimeData> view(QTextEdit::createMimeDataFromSelection());
    auto *mime = new QMimeData;
    if (view && view->hasHtml())
        mime->setHtml(view->html());
    // Plain text as the control gives it (CR LF line ends), and RTF of the whole document when all
    // of it is selected.
    mime->setText(QString::fromStdString(Cp1253ToUtf8(SelText())));
    // doc_ can be written only as a whole here, so a partial selection carries no RTF.
    if (SelStart() == 0 && SelLength() == static_cast<int>(plainText_.size())) {
        const std::string rtf = StreamOutRtf();
        mime->setData("text/rtf", QByteArray(rtf.data(), static_cast<qsizetype>(rtf.size())));
    }
    return mime;
}

// Gives true when all pages were drawn and the printer ended without error or abort. On false,
// some pages may already have been sent.
bool RichEditControl::Print(QPrinter &printer, const QString &jobTitle) const
{
    printer.setDocName(jobTitle);
    // The document is laid out at the 96 pixels per inch its lengths are given in, on pages of the
    // printer's printable size, and drawn scaled to the printer's resolution.
    QImage layoutDevice(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(LayoutDpi / 0.0254);
    layoutDevice.setDotsPerMeterX(dotsPerMeter);
    layoutDevice.setDotsPerMeterY(dotsPerMeter);
    // Page size and paint device are set on a copy, so the view keeps its own layout. layoutDevice
    // is declared earlier and therefore outlives the layout that points to it.
    std::unique_ptr<QTextDocument> copy(document()->clone());
    copy->documentLayout()->setPaintDevice(&layoutDevice);
    // At 1200 dots per inch the scale is 12.5, so a printable width of 9600 dots becomes a page
    // 768 pixels wide.
    const qreal scale = printer.resolution() / LayoutDpi;
    const QRectF printable = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSizeF page(printable.width() / scale, printable.height() / scale);
    copy->setPageSize(page);

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.scale(scale, scale);
    const int pages = copy->pageCount();
    for (int i = 0; i < pages; ++i) {
        // Beginning to paint opens the first page, so a new one is requested from the second on.
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return false;
        }
        painter.save();
        // The pages lie below one another in the document. With a height of 1000, the third page
        // is moved up by 2000 and the strip from 2000 to 3000 is drawn.
        painter.translate(0, -i * page.height());
        copy->drawContents(&painter, QRectF(QPointF(0, i * page.height()), page));
        painter.restore();
    }
    // The job is ended before the state is read, so that a failure while finishing it counts as
    // well.
    const bool ended = painter.end();
    return ended && printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

// Call it before Print, as the output format cannot change once painting has begun. With any
// printer available the settings stay untouched.
void RichEditControl::UsePdfWhenNoPrinter(QPrinter &printer, const QString &pdfPath)
{
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
    }
}

} // namespace pelrida
