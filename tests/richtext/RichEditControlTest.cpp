// The Qt side of the rich-text engine: the rich-edit control, its positions and printing, and the
// hidden form.

#include "RichEditControl.h"
#include "DummyfrmU.h"
#include "Encoding.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <memory>

using namespace pelrida;

namespace {

// The opening RTF group stays unclosed here: a test appends its body and the final brace. The
// fonts carry charset 161, so bytes such as \'e1 read as Greek letters. Colour 1 is red, because
// the empty entry before the first semicolon takes number 0.
const std::string kPrologue =
    "{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset161 Arial;}"
    "{\\f1\\fswiss\\fcharset161 MS Sans Serif;}{\\f2\\froman\\fcharset161 Times New Roman;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;}\r\n";

// Turns a UTF-8 literal into Windows-1253 bytes, the form in which PlainText and SelText give
// their text, so expectations can be typed as readable Greek.
std::string Greek(const char *utf8)
{
    return Utf8ToCp1253(utf8);
}

QString FromCp1253(const std::string &s)
{
    return QString::fromStdString(Cp1253ToUtf8(s));
}

// A document with every kind of position: paragraphs, a line break, a tab, a table, a character
// outside Windows-1253 and one outside the BMP, and an empty paragraph.
const std::string kMixed = kPrologue +
                           "\\f0\\fs22 \\'e1\\'e2 one\\line two\\tab x\\par\\par "
                           "\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell bb\\par c\\cell\\row "
                           "\\pard \\u1488?\\u-10179?\\u-8704?z \\'f9\\par}";

} // namespace

// QTest::qExec runs the private slots as tests, and a slot whose name ends in _data fills the rows
// for the slot of the same name without that ending. A new test must be declared here to be run.
// Because Q_OBJECT stands in a .cpp file, the .moc include at the end of the file is needed to
// link.
class RichEditControlTest : public QObject
{
    Q_OBJECT

private slots:
    void ShowsTheDocumentWithItsFormatting();
    void FontsMapToInstalledGreekFamilies_data();
    void FontsMapToInstalledGreekFamilies();
    void WindowsFontsMapToFamiliesOfTheSameWidths_data();
    void WindowsFontsMapToFamiliesOfTheSameWidths();
    void TablesBecomeTextTables();
    void LabelFillsItsCellToTheEdges();
    void PlainTextAndStreamOutAreTheEngines();
    void NotRichTextIsLoadedAsPlainText();
    void PlainTextModeLoadsSourceAsText();
    void EveryDocumentPositionMapsIntoThePlainText();
    void SelectionCountsPlainTextPositions_data();
    void SelectionCountsPlainTextPositions();
    void SelectAllCoversThePlainText();
    void CopyOfWholeDocumentCarriesRtfAndPlainText();
    void PrintsToPdf();
    void HiddenFormHasTheTwoControls();
    void ClearEmptiesTheControl();
};

void RichEditControlTest::ShowsTheDocumentWithItsFormatting()
{
    RichEditControl edit;
    edit.LoadRtf(kPrologue + "\\pard\\qc\\f0\\fs22 \\'e1\\'e2\\'e3 {\\b\\i\\ul\\cf1 \\'e4}\\par}");
    QVERIFY(edit.isReadOnly());
    // The \par that closes the source marks the end of the last paragraph and adds no empty line
    // to the shown text.
    QCOMPARE(edit.toPlainText(), QString("αβγ δ"));
    QTextBlock block = edit.document()->firstBlock();
    QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QTextCursor c(edit.document());
    // A cursor's charFormat is that of the character before it, so position 2 reads β and position
    // 5, the end of the five characters, reads the bold δ.
    c.setPosition(2);
    // \fs counts half points, so \fs22 is 11 points.
    QCOMPARE(c.charFormat().fontPointSize(), 11.0);
    QVERIFY(c.charFormat().fontWeight() != QFont::Bold);
    c.setPosition(5);
    const QTextCharFormat last = c.charFormat();
    QCOMPARE(last.fontWeight(), int(QFont::Bold));
    QVERIFY(last.fontItalic());
    QVERIFY(last.fontUnderline());
    QCOMPARE(last.foreground().color(), QColor(255, 0, 0));
}

// The family column holds the RTF family word without its leading f, as rtf::Font keeps it. The
// last row has a name that matches no font and a family that gives no hint, so it exercises the
// fallback.
void RichEditControlTest::FontsMapToInstalledGreekFamilies_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                   << "swiss";
    QTest::newRow("Arial") << "Arial"
                           << "swiss";
    QTest::newRow("Tahoma") << "Tahoma"
                            << "nil";
    QTest::newRow("Times New Roman") << "Times New Roman"
                                     << "roman";
    QTest::newRow("unknown") << "No Such Font"
                             << "nil";
}

void RichEditControlTest::FontsMapToInstalledGreekFamilies()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    const QString installed = InstalledFamilyFor(rtf::Font{name.toStdString(), family.toStdString(), 161, 0});
    // The name returned must be a family the font database really has, and one that covers Greek.
    // Otherwise Qt would quietly substitute another font and the text's widths would no longer be
    // those of the chosen family.
    QVERIFY2(QFontDatabase::hasFamily(installed), qPrintable(installed));
    QVERIFY2(QFontDatabase::writingSystems(installed).contains(QFontDatabase::Greek), qPrintable(installed));
}

void RichEditControlTest::WindowsFontsMapToFamiliesOfTheSameWidths_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QStringList>("sameWidths");
    // The three lists name free families drawn to the widths of Arial, Times New Roman and Courier
    // New. The MS Sans Serif and Tahoma rows expect the Arial group as well.
    const QStringList sans = {"Liberation Sans", "Arimo", "Nimbus Sans"};
    const QStringList serif = {"Liberation Serif", "Tinos", "Nimbus Roman"};
    const QStringList mono = {"Liberation Mono", "Cousine", "Nimbus Mono PS"};
    QTest::newRow("Arial") << "Arial"
                           << "swiss" << sans;
    QTest::newRow("Arial Greek") << "Arial Greek"
                                 << "nil" << sans;
    QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                   << "swiss" << sans;
    QTest::newRow("Tahoma") << "Tahoma"
                            << "swiss" << sans;
    QTest::newRow("Times New Roman") << "Times New Roman"
                                     << "roman" << serif;
    QTest::newRow("Courier New") << "Courier New"
                                 << "modern" << mono;
}

void RichEditControlTest::WindowsFontsMapToFamiliesOfTheSameWidths()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(QStringList, sameWidths);
    // With the Windows font present, the mapping has no need of a substitute, so the list of
    // replacements would be the wrong thing to compare with.
    if (QFontDatabase::hasFamily(name))
        QSKIP("the Windows font itself is installed");
    // A family counts as available only if it has Greek too, the same demand the previous test
    // makes of the mapping's result. On a machine without such a family the row is skipped, not
    // failed.
    const bool anyInstalled = std::any_of(sameWidths.begin(), sameWidths.end(), [](const QString &f) {
        return QFontDatabase::hasFamily(f) && QFontDatabase::writingSystems(f).contains(QFontDatabase::Greek);
    });
    if (!anyInstalled)
        QSKIP("no family with the same widths is installed");
    const QString installed = InstalledFamilyFor(rtf::Font{name.toStdString(), family.toStdString(), 161, 0});
    QVERIFY2(sameWidths.contains(installed), qPrintable(installed));
}

void RichEditControlTest::TablesBecomeTextTables()
{
    RichEditControl edit;
    edit.LoadRtf(kPrologue + "x\\par\\trowd\\cellx1200\\cellx8414\\pard\\intbl \\'cb:\\cell v\\cell\\row"
                             "\\trowd\\cellx1200\\cellx8414\\pard\\intbl a\\cell b\\cell\\row\\pard y\\par}");
    QTextTable *table = nullptr;
    // Tables are child frames of the root frame. The cast gives null for other frames, so the loop
    // stops at the first table and leaves the pointer null if there is none.
    for (QTextFrame *f : edit.document()->rootFrame()->childFrames())
        if ((table = qobject_cast<QTextTable *>(f)))
            break;
    QVERIFY(table);
    // Both source rows have the same cell edges and must join into one table of two rows, not two
    // tables of one row.
    QCOMPARE(table->rows(), 2);
    QCOMPARE(table->columns(), 2);
    QTextCursor cell = table->cellAt(0, 0).firstCursorPosition();
    cell.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QCOMPARE(cell.selectedText(), QString("Λ:"));
    const auto widths = table->format().columnWidthConstraints();
    QCOMPARE(widths.size(), 2);
    // \cellx gives a cell's right edge in twips, 1440 to the inch. At 96 pixels to the inch a
    // pixel is 15 twips, so the first column, from 0 to 1200, is 80 pixels wide.
    QCOMPARE(widths[0].rawValue(), 80.0);
}

// The description label of the printed entry stands in a 1200-twip cell of a row that gives no
// gap: in Arial's widths it fits on one line, as it does on Windows.
void RichEditControlTest::LabelFillsItsCellToTheEdges()
{
    // Whether the label wraps depends on the glyph widths, so the line count means something only
    // with Arial or a family of equal widths.
    if (!QFontDatabase::hasFamily("Arial") && !QFontDatabase::hasFamily("Liberation Sans") &&
        !QFontDatabase::hasFamily("Arimo") && !QFontDatabase::hasFamily("Nimbus Sans"))
        QSKIP("no family with Arial's widths is installed");
    RichEditControl edit;
    // This source gives the cell edges without \trowd, inside a group that also sets italic and
    // underline, and ends the row in the next group. The reader must still make a table of it.
    edit.LoadRtf(kPrologue + "{\\i\\ul\\f0\\cellx1200\\cellx8414\\pard\\intbl\\fs22\\cf0 "
                             "\\'D0\\'E5\\'F1\\'E9\\'E3\\'F1\\'E1\\'F6\\'DE:\\ul0\\cell}"
                             "{\\f0\\fs22 v\\cell\\row}\\pard x\\par}");
    QTextTable *table = nullptr;
    for (QTextFrame *f : edit.document()->rootFrame()->childFrames())
        if ((table = qobject_cast<QTextTable *>(f)))
            break;
    QVERIFY(table);
    // The row ends at 8414 twips, about 561 pixels, so a width of 600 leaves room for both columns
    // and the page does not squeeze the first one.
    edit.document()->setTextWidth(600);
    edit.document()->size(); // lays the document out
    const QTextBlock label = table->cellAt(0, 0).firstCursorPosition().block();
    QCOMPARE(label.text(), QString("Περιγραφή:"));
    QVERIFY(label.layout());
    // The label has just 80 pixels. Padding or a margin that took part of them could push it onto
    // a second line.
    QCOMPARE(label.layout()->lineCount(), 1);
}

void RichEditControlTest::PlainTextAndStreamOutAreTheEngines()
{
    RichEditControl edit;
    edit.LoadRtf(kMixed);
    // Both results are compared with the engine's own functions on the same source, byte for byte.
    // The shown document could not serve as the measure, as it has one position for a line end
    // where the plain text has CR LF.
    QCOMPARE(edit.PlainText(), rtf::PlainTextOfRtf(kMixed));
    QCOMPARE(edit.StreamOutRtf(), rtf::WriteRtf(rtf::LoadDocument(kMixed)));
}

void RichEditControlTest::NotRichTextIsLoadedAsPlainText()
{
    RichEditControl edit;
    // Groups nested deeper than kMaxGroupDepth make the engine refuse the source as RTF. The
    // control then shows the source itself, which is why the text starts with the RTF header.
    const std::string deep = "{\\rtf1 " + std::string(rtf::kMaxGroupDepth + 1, '{') + "x";
    edit.LoadRtf(deep);
    QCOMPARE(edit.PlainText().substr(0, 6), std::string("{\\rtf1"));
    QVERIFY(edit.toPlainText().startsWith("{\\rtf1"));
}

void RichEditControlTest::PlainTextModeLoadsSourceAsText()
{
    RichEditControl edit;
    edit.SetPlainTextMode(true);
    edit.LoadRtf(kPrologue + "a}");
    QCOMPARE(edit.PlainText().substr(0, 6), std::string("{\\rtf1"));
    // The test loads again after switching the mode and only then looks at the text, so it relies
    // on the mode for reading new source, not for converting what is already shown.
    edit.SetPlainTextMode(false);
    edit.LoadRtf(kPrologue + "a}");
    QCOMPARE(edit.PlainText(), std::string("a"));
}

// Every position of the shown document maps to a plain-text position, in order, and mapping a
// plain position that does not split a CR LF back and forth gives it again.
void RichEditControlTest::EveryDocumentPositionMapsIntoThePlainText()
{
    RichEditControl edit;
    edit.LoadRtf(kMixed);
    const std::string &plain = edit.PlainText();
    // characterCount includes the final paragraph separator, so the last valid cursor position is
    // one less. An empty document has a count of 1 and the single position 0.
    const int last = edit.document()->characterCount() - 1;
    int previous = 0;
    for (int p = 0; p <= last; ++p) {
        QTextCursor c(edit.document());
        c.setPosition(p);
        edit.setTextCursor(c);
        const int mapped = edit.SelStart();
        // Neighbouring positions may map to the same plain one, since some shown positions have no
        // plain text of their own. They may never go backwards or past the end.
        QVERIFY2(mapped >= previous && mapped <= static_cast<int>(plain.size()),
                 qPrintable(QString::number(p)));
        previous = mapped;
    }
    // The last shown position must reach the end of the plain text, or SelectAll could miss its
    // tail.
    QCOMPARE(previous, static_cast<int>(plain.size()));
    for (int i = 0; i <= static_cast<int>(plain.size()); ++i) {
        // An index just after a CR lies inside a CR LF pair, which is one position in the shown
        // document. It comes back as the index after the LF, so it cannot be expected to return
        // unchanged.
        if (i > 0 && plain[static_cast<size_t>(i - 1)] == '\r')
            continue;
        edit.SetSelection(i, 0);
        QCOMPARE(edit.SelStart(), i);
    }
}

void RichEditControlTest::SelectionCountsPlainTextPositions_data()
{
    QTest::addColumn<QString>("word"); // UTF-8 text to find in the plain text
    QTest::newRow("first word") << "αβ";
    QTest::newRow("across a line break") << "one\r\ntwo";
    QTest::newRow("across a paragraph mark") << "two\tx\r\n";
    // The first Latin a in the plain text is the one in the table's first cell: the Greek alpha
    // before it is another byte.
    QTest::newRow("one cell") << "a";
    QTest::newRow("characters outside Windows-1253") << "??z";
    QTest::newRow("inside a cell") << "bb\r\nc";
    QTest::newRow("after an unheld character") << "z ω";
}

void RichEditControlTest::SelectionCountsPlainTextPositions()
{
    QFETCH(QString, word);
    RichEditControl edit;
    edit.LoadRtf(kMixed);
    const std::string text = Utf8ToCp1253(word.toStdString());
    const size_t at = edit.PlainText().find(text);
    QVERIFY(at != std::string::npos);
    // Start and length count bytes of the plain text, so a CR LF inside the word counts as two.
    edit.SetSelection(static_cast<int>(at), static_cast<int>(text.size()));
    QCOMPARE(edit.SelStart(), static_cast<int>(at));
    QCOMPARE(edit.SelLength(), static_cast<int>(text.size()));
    QCOMPARE(edit.SelText(), text);
    // The shown selection is the same text (characters outside Windows-1253 shown as they are).
    QString shown = edit.textCursor().selectedText();
    // Qt's selectedText has U+2029 for a paragraph end and U+2028 for a line break, and both are
    // CR LF in the plain text. A row reaching across a cell's end would need more than this, as
    // the plain text has a tab there.
    shown.replace(QChar::ParagraphSeparator, "\r\n").replace(QChar::LineSeparator, "\r\n");
    QCOMPARE(Utf8ToCp1253(shown.toStdString()), text);
}

void RichEditControlTest::SelectAllCoversThePlainText()
{
    RichEditControl edit;
    edit.LoadRtf(kMixed);
    edit.SelectAll();
    QCOMPARE(edit.SelStart(), 0);
    QCOMPARE(edit.SelLength(), static_cast<int>(edit.PlainText().size()));
    QCOMPARE(edit.SelText(), edit.PlainText());
}

void RichEditControlTest::CopyOfWholeDocumentCarriesRtfAndPlainText()
{
    RichEditControl edit;
    edit.LoadRtf(kPrologue + "\\f0 \\'e1\\par \\'e2\\par}");
    edit.SelectAll();
    edit.CopyToClipboard();
    const QMimeData *data = QApplication::clipboard()->mimeData();
    QVERIFY(data);
    // The last paragraph mark is not text, so nothing follows β.
    QCOMPARE(data->text(), QString("α\r\nβ"));
    QCOMPARE(data->data("text/rtf").toStdString(), edit.StreamOutRtf());
    QVERIFY(data->hasHtml());
    // A selection of part of the document offers plain text without RTF: the stream-out covers the
    // whole document and would paste more than was selected.
    edit.SetSelection(0, 1);
    // The object from CopyMimeData belongs to the caller here, unlike the one read from the
    // clipboard above, which the clipboard keeps.
    std::unique_ptr<QMimeData> part(edit.CopyMimeData());
    QCOMPARE(part->text(), QString("α"));
    QVERIFY(!part->hasFormat("text/rtf"));
}

void RichEditControlTest::PrintsToPdf()
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RichEditControl edit;
    edit.LoadRtf(kPrologue +
                 "\\f0\\fs24 \\'c9\\'f3\\'ef\\'e6\\'fd\\'e3\\'e9\\'ef\\par "
                 "\\trowd\\cellx1200\\cellx8414\\pard\\intbl \\'cb:\\cell value\\cell\\row\\pard end\\par}");
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = dir.filePath("out.pdf");
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    edit.Print(printer, "Zizedar: test");
    QProcess p;
    // The final dash makes pdftotext write to standard output, where the test can read it without
    // another file.
    p.start("pdftotext", {"-layout", pdf, "-"});
    QVERIFY(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(text.contains("Ισοζύγιο"), qPrintable(text));
    QVERIFY2(text.contains("value"), qPrintable(text));
    QVERIFY2(text.contains("end"), qPrintable(text));
    QVERIFY2(!text.contains("1\n") || text.count('\f') <= 1, "no page numbers of the text document's own");
}

void RichEditControlTest::HiddenFormHasTheTwoControls()
{
    TDummyFrm form;
    // findChild goes by object name, so the form must set these names on its controls. The
    // comparisons below tie each name to the public field that callers use.
    auto *printText = form.findChild<RichEditControl *>("PrintText");
    auto *rtf1 = form.findChild<RichEditControl *>("RTF1");
    QVERIFY(printText);
    QCOMPARE(printText, form.PrintText);
    QVERIFY(rtf1);
    QCOMPARE(rtf1, form.RTF1);
    QVERIFY(!form.isVisible());
    form.RTF1->LoadRtf(kPrologue + "\\f0 \\'e1}");
    QCOMPARE(form.RTF1->PlainText(), Greek("α"));
    // Loading one control must leave the other empty.
    QCOMPARE(form.PrintText->PlainText(), std::string());
}

void RichEditControlTest::ClearEmptiesTheControl()
{
    RichEditControl edit;
    edit.LoadRtf(kMixed);
    edit.Clear();
    QCOMPARE(edit.PlainText(), std::string());
    QVERIFY(edit.document()->isEmpty());
    QCOMPARE(edit.SelLength(), 0);
    QCOMPARE(FromCp1253(edit.SelText()), QString());
}

int main(int argc, char **argv)
{
    // Never the real home: every location the toolkit may write to points into a temporary folder.
    QTemporaryDir home;
    // The variables are set before QApplication is made, as the toolkit may read them while it
    // starts. The folder is declared first, so it is destroyed last, after the test object and the
    // application.
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    QApplication app(argc, argv);
    RichEditControlTest test;
    // qExec returns the number of failed tests, so the process exits with 0 only when none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "RichEditControlTest.moc"
