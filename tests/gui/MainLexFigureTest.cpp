// Figures: a marker selected in the description opens the entry's figure in the figure window,
// which is sized from its picture and closed by a click.

#include "MainLexFixture.h"

#include <BitmapFiles.h>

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
using pelrida::testing::BitmapFile;
using pelrida::testing::BitmapPixelOffset;
using pelrida::testing::TestBitmap;

namespace {

// Shows the figure window, notes what it shows and the messages, and closes it.
class FigureRecorder : public pelrida::UserInteraction
{
public:
    // Stands in for the modal loop: the window is shown, measured and closed before the call
    // returns, so a test can check the lists straight after selecting text. Dialogs of other types
    // are cancelled without a note.
    int ExecModal(QDialog &dialog) override
    {
        auto *figure = dynamic_cast<TFigForm *>(&dialog);
        if (!figure)
            return ResultCancel;
        figure->show();
        // Read after show(), because showing is what loads the picture and sizes the window. The
        // four lists grow together, so one index refers to the same figure in each.
        Files << figure->FigFileName;
        Sizes << figure->size();
        Centres << figure->geometry().center();
        Pictures << !figure->FigImage->pixmap().isNull();
        figure->close();
        return ResultCancel;
    }
    // Both kinds of message share one list, so an empty list proves that neither was given.
    void PlainMessage(const QString &text) override { Messages << text; }
    void ProblemMessage(const QString &text) override { Messages << text; }
    QStringList Files;
    QList<QSize> Sizes;
    QList<QPoint> Centres;
    QList<bool> Pictures;
    QStringList Messages;
};

} // namespace

class MainLexFigureTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FixtureDictionary> fixture_;
    std::unique_ptr<MainWindowUnderTest> ui_;
    FigureRecorder recorder_;

    TMainLex &w() { return *ui_->Window; }
    // The place on disk, for writing the file. The program itself names the same figure by the
    // relative path content/..., which is what the recorder sees.
    std::filesystem::path figure(const char *name) { return fixture_->Folder() / "content" / name; }

    void writeFigure(const char *name, int width, int height)
    {
        // cleanup() deletes the content folder after each test, so it has to be made again here.
        std::filesystem::create_directories(fixture_->Folder() / "content");
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(QString::fromStdString(figure(name).string()), "BMP"));
    }

    // Selects the text in the description pane, as a drag over it does.
    void select(const QString &text, int extra = 0)
    {
        // The control holds text in code page 1253, where each character is one byte. After
        // conversion each is again one QString character, so an index found here is also the
        // position in the control.
        const QString plain =
            QString::fromStdString(pelrida::Cp1253ToUtf8(w().Description_Text->PlainText()));
        const int at = plain.indexOf(text);
        QVERIFY2(at >= 0, qPrintable(plain));
        // Setting the selection is itself the trigger: when it covers a marker, the figure is
        // opened and closed again before this call returns.
        w().Description_Text->SetSelection(at, int(text.size()) + extra);
    }

private slots:
    void initTestCase() { fixture_ = std::make_unique<FixtureDictionary>(); }
    void init()
    {
        recorder_ = FigureRecorder();
        // Installed before the window exists, so no dialog or message can reach the real desktop.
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
        // The name is the headword without its blanks followed by the figure number: "balance of
        // payments" and Σχήμα1 give Fig_balanceofpayments1.bmp.
        writeFigure("Fig_balanceofpayments1.bmp", 300, 200);
        TypeEntry(w(), "balance of payments");
        select("Σχήμα1");
        QCOMPARE(recorder_.Files, QStringList{"content/Fig_balanceofpayments1.bmp"});
        // The window is 4 pixels larger than the picture each way: 300 by 200 becomes 304 by 204.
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
        // Makes sure the Greek headword really switched the search language; otherwise the test
        // would only repeat the English case.
        QVERIFY(w().GreekMode());
        // The selection stops before the number, and the figure is still found.
        select("[Σχήμα");
        QCOMPARE(recorder_.Files, QStringList{"content/Fig_balanceofpayments1.bmp"});
    }

    void AMissingFigureOpensNothing()
    {
        TypeEntry(w(), "balance of payments");
        select("Σχήμα1");
        // A missing file is passed over in silence, with no window and no message, unlike a file
        // that is present but damaged.
        QVERIFY(recorder_.Files.isEmpty());
        QVERIFY(recorder_.Messages.isEmpty());
    }

    // A file that is there but is no whole bitmap: the message names it, and the window opens at
    // its design size without a picture.
    void AnUnreadableFigureIsToldAndOpensWithoutAPicture_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not a bitmap") << QByteArray("BM not a bitmap at all");
        QTest::newRow("empty") << QByteArray();
        const QByteArray whole = BitmapFile(TestBitmap(24, 0, 40, 300, 200));
        // A row of 300 pixels at 3 bytes takes 900 bytes, so 100 bytes do not hold even one. The
        // half file below keeps many complete rows and must be refused all the same.
        QTest::newRow("cut to 100 bytes") << whole.left(100);
        QTest::newRow("half the pixels") << whole.left(whole.size() / 2);
        QTest::newRow("one byte short") << whole.left(whole.size() - 1);
        const QByteArray runs = BitmapFile(TestBitmap(8, 1, 40, 300, 200));
        // The cut falls 400 bytes into the run data, so what precedes the pixels is intact and
        // only the runs break off.
        QTest::newRow("run lengths without their end")
            << runs.left(BitmapPixelOffset(TestBitmap(8, 1)) + 400);
    }
    void AnUnreadableFigureIsToldAndOpensWithoutAPicture()
    {
        QFETCH(QByteArray, bytes);
        std::filesystem::create_directories(fixture_->Folder() / "content");
        WriteTextFile(figure("Fig_balanceofpayments1.bmp"), bytes.toStdString());
        TypeEntry(w(), "balance of payments");
        select("Σχήμα1");
        const QString file = QStringLiteral("content/Fig_balanceofpayments1.bmp");
        QCOMPARE(recorder_.Files, QStringList{file});
        QCOMPARE(recorder_.Messages, QStringList{FigureUnreadableMessage(file)});
        // The expected message comes from the program's own function, so this line checks
        // separately that the function puts the file name into it.
        QVERIFY(recorder_.Messages.value(0).contains(file));
        QCOMPARE(recorder_.Sizes, QList<QSize>{QSize(688, 446)});
        QCOMPARE(recorder_.Pictures, QList<bool>{false});
        QVERIFY((recorder_.Centres.value(0) - w().frameGeometry().center()).manhattanLength() <= 2);
    }

    void SelectingTheWholeDescriptionOpensItsLastFigure()
    {
        writeFigure("Fig_balanceofpayments1.bmp", 30, 20);
        TypeEntry(w(), "balance of payments");
        w().Description_Text->SelectAll();
        // The selection covers all the text around the marker, yet the figure opens exactly once.
        QCOMPARE(recorder_.Files, QStringList{"content/Fig_balanceofpayments1.bmp"});
    }

    void AClickClosesTheFigureWindowAndKeysDoNot_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("picture") << "FigImage";
        QTest::newRow("frame") << "FigPanel";
        // This name stands for the window itself. findChild() searches descendants only, so the
        // test body treats it separately.
        QTest::newRow("window") << "FigForm";
    }
    void AClickClosesTheFigureWindowAndKeysDoNot()
    {
        QFETCH(QString, target);
        // The recorder would close the window on its own. Without it the figure runs in a real
        // modal loop, and only the events sent below can end it.
        pelrida::SetInteraction(nullptr);
        writeFigure("Fig_balanceofpayments1.bmp", 300, 200);
        TypeEntry(w(), "balance of payments");
        bool stayedAfterKeys = false; // and after a release without a press
        bool closedByClick = false;
        // select() blocks while the figure is open, so the user's part is queued beforehand and
        // runs once the modal loop handles events. If no dialog is up, both flags stay false and
        // the test fails.
        QTimer::singleShot(0, this, [&] {
            auto *figure = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!figure)
                return;
            // A plain QDialog closes on Escape, and Return can press a default button, so the
            // figure window has to hold out against both.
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
        // With an empty list the loop would check nothing and the test would pass.
        QVERIFY(!shipped.isEmpty());
        for (const QString &name : shipped) {
            // Qt's own reader supplies the expected size, independently of the form.
            const QImage expected(content.filePath(name));
            QVERIFY2(!expected.isNull(), qPrintable(name));
            TFigForm form(&w());
            // The name must be set before show(), which loads the file.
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
        // The compression number goes with the depth: 2 marks runs of 4-bit pixels and 1 runs of
        // 8-bit ones.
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
        const QByteArray bytes = BitmapFile(TestBitmap(bits, compression));
        WriteTextFile(figure("Fig_variant.bmp"), bytes.toStdString());
        TFigForm form(&w());
        form.FigFileName = QStringLiteral("content/Fig_variant.bmp");
        form.show();
        // By the same margin of 4, this size means a picture of 10 by 6 pixels.
        QCOMPARE(form.size(), QSize(14, 10));
        // Red, to the 5 bits of a 16-bit pixel.
        const QColor pixel = form.FigImage->pixmap().toImage().pixelColor(3, 3);
        // Full red in 5 bits is 31. Shifted up to 8 bits it is 248, or 0xF8, and with the low bits
        // filled it is 255; the limit admits both.
        QVERIFY2(pixel.red() >= 0xF8 && pixel.green() == 0 && pixel.blue() == 0, qPrintable(pixel.name()));
    }

    void AFileThatIsGoneWhenShownLeavesTheDesignSize()
    {
        TFigForm form(&w());
        form.FigFileName = QStringLiteral("content/Fig_missing.bmp");
        form.show();
        QCOMPARE(form.size(), QSize(688, 446));
        // With no picture to measure, the frame keeps its design geometry too, not just the
        // window.
        QCOMPARE(form.FigPanel->geometry(), QRect(0, -1, 280, 64));
        QVERIFY(recorder_.Messages.isEmpty());
    }
};

PELMARO_GUI_TEST_MAIN(MainLexFigureTest)

#include "MainLexFigureTest.moc"
