// Figures: a marker selected in the description opens the entry's figure in the figure window,
// which is sized from its picture and closed by a click.

#include "MainLexFixture.h"

#include <Encoding.h>
#include <FigFormU.h>
#include <MainLexU.h>
#include <RichEditControl.h>
#include <UserInteraction.h>

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <filesystem>

using pelmaro::guitest::FixtureDictionary;
using pelmaro::guitest::MainWindowUnderTest;
using pelmaro::guitest::TypeEntry;
using pelmaro::guitest::WriteTextFile;

namespace {

// Shows the figure window, notes what it shows, and closes it.
class FigureRecorder : public pelrida::UserInteraction
{
public:
    int ExecModal(QDialog &dialog) override
    {
        auto *figure = dynamic_cast<TFigForm *>(&dialog);
        if (!figure)
            return ResultCancel;
        figure->show();
        Files << figure->FigFileName;
        Sizes << figure->size();
        Centres << figure->geometry().center();
        figure->close();
        return ResultCancel;
    }
    QStringList Files;
    QList<QSize> Sizes;
    QList<QPoint> Centres;
};

// A Windows bitmap of width x height pixels with the given bits per pixel and compression (0 none,
// 1 RLE8, 2 RLE4), every pixel of colour index 1 (or of red for 16, 24 and 32 bits).
QByteArray Bitmap(int width, int height, int bits, int compression)
{
    QByteArray pixels;
    const int rowBytes = ((width * bits + 31) / 32) * 4;
    for (int y = 0; y < height; ++y) {
        if (compression == 1) {
            pixels += char(width), pixels += char(1), pixels += char(0), pixels += char(0);
            continue;
        }
        if (compression == 2) {
            pixels += char(width), pixels += char(0x11), pixels += char(0), pixels += char(0);
            continue;
        }
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            switch (bits) {
            case 1:
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
                break;
            case 4:
                row[x / 2] = char(row[x / 2] | (x % 2 ? 0x01 : 0x10));
                break;
            case 8:
                row[x] = 1;
                break;
            case 16: // 5-5-5: red in bits 10-14
                row[2 * x + 1] = char(0x7C);
                break;
            default:
                row[x * (bits / 8) + 2] = char(0xFF);
            }
        }
        pixels += row;
    }
    if (compression)
        pixels += char(0), pixels += char(1);
    const int colours = bits <= 8 ? (1 << bits) : 0;
    const int offset = 14 + 40 + 4 * colours;
    QByteArray file;
    const auto put16 = [&file](int v) { file += char(v & 0xFF), file += char((v >> 8) & 0xFF); };
    const auto put32 = [&](int v) { put16(v & 0xFFFF), put16((v >> 16) & 0xFFFF); };
    file += "BM";
    put32(offset + int(pixels.size()));
    put32(0);
    put32(offset);
    put32(40);
    put32(width);
    put32(height);
    put16(1);
    put16(bits);
    put32(compression);
    put32(int(pixels.size()));
    put32(3780);
    put32(3780);
    put32(colours);
    put32(0);
    for (int i = 0; i < colours; ++i)
        put32(i == 1 ? 0x00FF0000 : 0);
    file += pixels;
    return file;
}

} // namespace

class MainLexFigureTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FixtureDictionary> fixture_;
    std::unique_ptr<MainWindowUnderTest> ui_;
    FigureRecorder recorder_;

    TMainLex &w() { return *ui_->Window; }
    std::filesystem::path figure(const char *name) { return fixture_->Folder() / "content" / name; }

    void writeFigure(const char *name, int width, int height)
    {
        std::filesystem::create_directories(fixture_->Folder() / "content");
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(QString::fromStdString(figure(name).string()), "BMP"));
    }

    // Selects the text in the description pane, as a drag over it does.
    void select(const QString &text, int extra = 0)
    {
        const QString plain =
            QString::fromStdString(pelrida::Cp1253ToUtf8(w().Description_Text->PlainText()));
        const int at = plain.indexOf(text);
        QVERIFY2(at >= 0, qPrintable(plain));
        w().Description_Text->SetSelection(at, int(text.size()) + extra);
    }

private slots:
    void initTestCase() { fixture_ = std::make_unique<FixtureDictionary>(); }
    void init()
    {
        recorder_ = FigureRecorder();
        pelrida::SetInteraction(&recorder_);
        ui_ = std::make_unique<MainWindowUnderTest>(*fixture_);
        QVERIFY(ui_->Show());
    }
    void cleanup()
    {
        pelrida::SetInteraction(nullptr);
        ui_.reset();
        std::filesystem::remove_all(fixture_->Folder() / "content");
    }

    void SelectingTheMarkerOpensTheFigureSizedFromItsPicture()
    {
        writeFigure("Fig_balanceofpayments1.bmp", 300, 200);
        TypeEntry(w(), "balance of payments");
        select("Σχήμα1");
        QCOMPARE(recorder_.Files, QStringList{"content/Fig_balanceofpayments1.bmp"});
        QCOMPARE(recorder_.Sizes.value(0), QSize(304, 204));
        // Centred over the main window (to the pixel: the centre of an even size is rounded).
        QVERIFY((recorder_.Centres.value(0) - w().frameGeometry().center()).manhattanLength() <= 2);
        // A plain caret move and a word that is no figure word open nothing.
        w().Description_Text->SetSelection(3, 0);
        select("record");
        QCOMPARE(recorder_.Files.size(), 1);
    }

    void TheGreekSearchLanguageStillNamesTheEnglishHeadwordsFigure()
    {
        writeFigure("Fig_balanceofpayments1.bmp", 30, 20);
        TypeEntry(w(), "ισοζύγιο πληρωμών");
        QVERIFY(w().GreekMode());
        select("[Σχήμα");
        QCOMPARE(recorder_.Files, QStringList{"content/Fig_balanceofpayments1.bmp"});
    }

    void AMissingOrUnreadableFigureOpensNothing()
    {
        TypeEntry(w(), "balance of payments");
        select("Σχήμα1");
        QVERIFY(recorder_.Files.isEmpty());
        WriteTextFile(figure("Fig_balanceofpayments1.bmp"), "BM not a bitmap at all");
        w().Description_Text->SetSelection(0, 0);
        select("Σχήμα1");
        QVERIFY(recorder_.Files.isEmpty());
    }

    void SelectingTheWholeDescriptionOpensItsLastFigure()
    {
        writeFigure("Fig_balanceofpayments1.bmp", 30, 20);
        TypeEntry(w(), "balance of payments");
        w().Description_Text->SelectAll();
        QCOMPARE(recorder_.Files, QStringList{"content/Fig_balanceofpayments1.bmp"});
    }

    void AClickClosesTheFigureWindowAndKeysDoNot_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("picture") << "FigImage";
        QTest::newRow("frame") << "FigPanel";
        QTest::newRow("window") << "FigForm";
    }
    void AClickClosesTheFigureWindowAndKeysDoNot()
    {
        QFETCH(QString, target);
        pelrida::SetInteraction(nullptr);
        writeFigure("Fig_balanceofpayments1.bmp", 300, 200);
        TypeEntry(w(), "balance of payments");
        bool stayedAfterKeys = false; // and after a release without a press
        bool closedByClick = false;
        QTimer::singleShot(0, this, [&] {
            auto *figure = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!figure)
                return;
            QTest::keyClick(figure, Qt::Key_Escape);
            QTest::keyClick(figure, Qt::Key_Return);
            stayedAfterKeys = figure->isVisible();
            QWidget *clicked = target == "FigForm" ? figure : figure->findChild<QWidget *>(target);
            // The window's own pixel row below the frame is the window itself.
            const QPoint at = target == "FigForm"    ? QPoint(150, figure->height() - 1)
                              : target == "FigPanel" ? QPoint(1, 100)
                                                     : QPoint(100, 100);
            // The release of the drag that opened the figure is no click.
            QTest::mouseRelease(clicked, Qt::LeftButton, {}, at);
            stayedAfterKeys = stayedAfterKeys && figure->isVisible();
            QTest::mouseClick(clicked, Qt::LeftButton, {}, at);
            closedByClick = !figure->isVisible();
            // A safety net: never leave the modal loop running.
            QTimer::singleShot(2000, figure, &QDialog::reject);
        });
        select("Σχήμα1");
        QVERIFY(stayedAfterKeys);
        QVERIFY(closedByClick);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void EveryKindOfBitmapThatShipsLoads()
    {
        const QDir content(QStringLiteral(PELMARO_CONTENT_DIR));
        const QStringList shipped = content.entryList({"Fig_*.bmp"}, QDir::Files);
        QVERIFY(!shipped.isEmpty());
        for (const QString &name : shipped) {
            const QImage expected(content.filePath(name));
            QVERIFY2(!expected.isNull(), qPrintable(name));
            TFigForm form(&w());
            form.FigFileName = content.filePath(name);
            form.show();
            QCOMPARE(form.size(), expected.size() + QSize(4, 4));
            QCOMPARE(form.FigImage->pixmap().size(), expected.size());
        }
    }

    void BitmapVariantsLoad_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("compression");
        QTest::newRow("1 bit") << 1 << 0;
        QTest::newRow("4 bits") << 4 << 0;
        QTest::newRow("8 bits") << 8 << 0;
        QTest::newRow("4 bits RLE") << 4 << 2;
        QTest::newRow("8 bits RLE") << 8 << 1;
        QTest::newRow("16 bits") << 16 << 0;
        QTest::newRow("24 bits") << 24 << 0;
        QTest::newRow("32 bits") << 32 << 0;
    }
    void BitmapVariantsLoad()
    {
        QFETCH(int, bits);
        QFETCH(int, compression);
        std::filesystem::create_directories(fixture_->Folder() / "content");
        const QByteArray bytes = Bitmap(10, 6, bits, compression);
        WriteTextFile(figure("Fig_variant.bmp"), bytes.toStdString());
        TFigForm form(&w());
        form.FigFileName = QStringLiteral("content/Fig_variant.bmp");
        form.show();
        QCOMPARE(form.size(), QSize(14, 10));
        // Red, to the 5 bits of a 16-bit pixel.
        const QColor pixel = form.FigImage->pixmap().toImage().pixelColor(3, 3);
        QVERIFY2(pixel.red() >= 0xF8 && pixel.green() == 0 && pixel.blue() == 0, qPrintable(pixel.name()));
    }

    void AFileThatIsGoneWhenShownLeavesTheDesignSize()
    {
        TFigForm form(&w());
        form.FigFileName = QStringLiteral("content/Fig_missing.bmp");
        form.show();
        QCOMPARE(form.size(), QSize(688, 446));
        QCOMPARE(form.FigPanel->geometry(), QRect(0, -1, 280, 64));
    }
};

PELMARO_GUI_TEST_MAIN(MainLexFigureTest)

#include "MainLexFigureTest.moc"
