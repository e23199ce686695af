// The main window under a window manager, on an X server of the test's own: the frame is told
// only after the window is shown, and the design's outer size must still be applied.

#include "MainLexFixture.h"

#include <MainLexU.h>
#include <RichEditControl.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

using pelmaro::guitest::FixtureDictionary;
using pelmaro::guitest::MainWindowUnderTest;

class MainLexUnderWmTest : public QObject
{
    Q_OBJECT

private slots:
    void DesignOuterSizeOnceTheFrameIsKnown()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server with a window manager");
        FixtureDictionary fixture;
        MainWindowUnderTest ui(fixture);
        TMainLex &w = *ui.Window;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The width of the first showing (the exit button's right edge and 12) and the design's
        // height, both outer.
        QTRY_COMPARE(w.frameGeometry().size(), QSize(604, 355));
        const QSize frame = w.frameGeometry().size() - w.size();
        QVERIFY2(frame.width() > 0 && frame.height() > 0, "the window manager frames the window");
        QCOMPARE(w.Description_Text->width(), 348);
        QCOMPARE(w.Description_Text->y() + w.Description_Text->height(),
                 w.Entries_List->y() + w.Entries_List->height());
        // The bottom bar keeps its design distance to the bottom edge of the design's client area.
        QCOMPARE(w.height() - w.Morvanis_Label->y(), 355 - frame.height() - 304);
        QCOMPARE(w.CopyrightLabel->y(), 304);
        // Centred on the screen.
        const QRect screen = w.screen()->availableGeometry();
        QVERIFY(qAbs(w.frameGeometry().center().x() - screen.center().x()) <= 1);
    }
};

PELMARO_GUI_TEST_MAIN(MainLexUnderWmTest)
#include "MainLexUnderWmTest.moc"
