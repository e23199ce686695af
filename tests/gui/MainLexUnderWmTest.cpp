// The main window under a window manager, on an X server of the test's own: the frame is told
// only after the window is shown, and the design's outer size must still be applied.

#include "MainLexFixture.h"

#include <KeyboardLayouts.h>
#include <MainLexU.h>
#include <RichEditControl.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <X11/Xlib.h>

#include <filesystem>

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
        // (Before the window manager tells the frame, the client alone has that size.)
        QTRY_VERIFY(w.frameGeometry().size() == QSize(604, 355) && w.frameGeometry().size() != w.size());
        const QSize frame = w.frameGeometry().size() - w.size();
        QVERIFY2(frame.width() > 0 && frame.height() > 0, "the window manager frames the window");
        QCOMPARE(w.Description_Text->width(), 348);
        QCOMPARE(w.Description_Text->y() + w.Description_Text->height(),
                 w.Entries_List->y() + w.Entries_List->height());
        // The bottom bar keeps its design distance to the bottom edge of the design's client area.
        QCOMPARE(w.height() - w.Morvanis_Label->y(), 355 - frame.height() - 304);
        QCOMPARE(w.CopyrightLabel->y(), 304);
        // Centred on the screen, once the move that follows the frame has been carried out.
        const QRect screen = w.screen()->availableGeometry();
        QTRY_VERIFY(qAbs(w.frameGeometry().center().x() - screen.center().x()) <= 1);
    }

    void KeyboardLayoutIsTheDictionarysOnlyWhileItIsActive()
    {
        // The keyboard groups are the display's: another program keeps the user's.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server with a window manager");
        auto layouts = pelrida::platform::createKeyboardLayouts();
        auto probe = pelrida::platform::createKeyboardLayouts();
        const auto list = layouts->layoutList(20);
        if (dynamic_cast<pelrida::platform::InProcessKeyboardLayouts *>(probe.get()) || list.size() != 2)
            QSKIP("needs the keyboard groups us and gr");
        const auto us = list[0], gr = list[1];
        QVERIFY(layouts->activate(gr)); // the user types Greek elsewhere

        FixtureDictionary fixture;
        std::filesystem::current_path(fixture.Folder());
        TMainLex::Options options;
        options.Layouts = std::move(layouts);
        options.Letters = fixture.Letters();
        pelrida::PelridaState state;
        TMainLex w(state, std::move(options));
        QCOMPARE(w.LatinLayout(), us);

        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTRY_COMPARE(probe->activeLayout(), us); // the dictionary starts in English

        // Another program's window takes the focus: the user's group comes back.
        Display *display = XOpenDisplay(nullptr);
        QVERIFY(display != nullptr);
        const Window other =
            XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0, 0, 0);
        XMapRaised(display, other);
        XSync(display, False);
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                XSetInputFocus(display, other, RevertToParent, CurrentTime);
                XSync(display, False);
                return QGuiApplication::applicationState() != Qt::ApplicationActive;
            }(),
            5000);
        QTRY_COMPARE(probe->activeLayout(), gr);

        // Back in the dictionary, its own layout again.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTRY_COMPARE(probe->activeLayout(), us);
        XDestroyWindow(display, other);
        XCloseDisplay(display);
        w.close();
    }
};

PELMARO_GUI_TEST_MAIN(MainLexUnderWmTest)
#include "MainLexUnderWmTest.moc"
