// The dialogs and the catalogue window under a window manager, on an X server of the test's own:
// each window's outer frame, as the window manager draws it, stands centred over the main window's
// frame or on the screen, as each command opens it.

#include "MainLexFixture.h"

#include <EntryFormU.h>
#include <MainLexU.h>
#include <UserInteraction.h>
#include <WindowPlacement.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <X11/Xlib.h>

#include <filesystem>
#include <fstream>
#include <functional>

using pelmaro::guitest::FixtureDictionary;
using pelmaro::guitest::MainWindowUnderTest;

namespace {

Display *display()
{
    static Display *const shared = XOpenDisplay(nullptr);
    return shared;
}

// The window's outer frame as the X server has it: the window manager's frame window that holds
// it, or the window itself while it is not framed.
QRect serverFrame(const QWidget &widget)
{
    Display *d = display();
    XSync(d, False);
    Window window = static_cast<Window>(widget.winId());
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(d, window, &root, &parent, &children, &count))
            return {};
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            break;
        window = parent;
    }
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(d, window, &attributes))
        return {};
    return QRect(attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
                 attributes.height + 2 * attributes.border_width);
}

bool framed(const QWidget &widget)
{
    return serverFrame(widget).size() != widget.size();
}

// What a shown window's frame was once the window manager had framed it and the frame's centre
// had come to rest where it should be (or the wait ran out).
struct Placement
{
    QString Window;
    QRect Frame;
};

Placement placementOf(QWidget &window, const std::function<QPoint()> &centre)
{
    (void)QTest::qWaitFor(
        [&] {
            const QRect frame = serverFrame(window);
            return framed(window) && (frame.center() - centre()).manhattanLength() <= 1;
        },
        5000);
    return {window.objectName(), serverFrame(window)};
}

// Shows each modal dialog for real, notes where its frame came to rest, and cancels it.
class PlacementInteraction : public pelrida::UserInteraction
{
public:
    std::function<QPoint()> Centre;
    QList<Placement> Shown;

    int ExecModal(QDialog &dialog) override
    {
        dialog.show();
        Shown << placementOf(dialog, Centre);
        dialog.done(ResultCancel);
        return ResultCancel;
    }
    void PlainMessage(const QString &) override {}
    void ProblemMessage(const QString &) override {}
};

QPoint screenCentre()
{
    return QGuiApplication::primaryScreen()->availableGeometry().center();
}

void checkCentred(const QList<Placement> &shown, const QString &window, QPoint centre)
{
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].Window, window);
    const QPoint off = shown[0].Frame.center() - centre;
    QVERIFY2(
        qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1,
        qPrintable(
            QStringLiteral("%1's frame centre is off by (%2, %3)").arg(window).arg(off.x()).arg(off.y())));
}

} // namespace

class DialogsUnderWmTest : public QObject
{
    Q_OBJECT

private:
    PlacementInteraction interaction_;

private slots:
    void init()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !display())
            QSKIP("needs an X server with a window manager");
        interaction_.Shown.clear();
        pelrida::SetInteraction(&interaction_);
    }
    void cleanup() { pelrida::SetInteraction(nullptr); }

    void DictionaryDialogsCentredByTheirFrames_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("overMainWindow");
        QTest::newRow("criteria search") << "Search_Button"
                                         << "SearchForm" << true;
        QTest::newRow("description search") << "DescrSearch_Button"
                                            << "MessageForm" << true;
        QTest::newRow("folder of the user's entries") << "InsertEntryItem"
                                                      << "SelectCustomDirForm" << true;
        QTest::newRow("entry dialog") << "InsertEntryItem, installed"
                                      << "InsertEntryFrm" << true;
        QTest::newRow("installation folder") << "InstallLabel"
                                             << "SelectCustomDirForm" << true;
        QTest::newRow("copyright, on the screen") << "CopyrightLabel"
                                                  << "CopyrightForm" << false;
    }

    void DictionaryDialogsCentredByTheirFrames()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(bool, overMainWindow);
        FixtureDictionary fixture;
        if (command.endsWith(QLatin1String("installed"))) {
            // From a hard-disk installation the user's files go to the program folder's Data.
            std::ofstream(fixture.Folder() / "Pelmaro") << "program";
            std::filesystem::permissions(fixture.Folder() / "Pelmaro",
                                         std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_write);
        }
        MainWindowUnderTest ui(fixture);
        TMainLex &w = *ui.Window;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Framed, at the design's outer size and centred on the screen: the main window has settled.
        QTRY_VERIFY(framed(w) && serverFrame(w).size() == QSize(604, 355));
        QTRY_COMPARE(pelrida::OuterFrame(w), serverFrame(w));
        // Away from the screen's centre, so that the two placements differ.
        const QPoint at(40, 30);
        w.windowHandle()->setFramePosition(at);
        QTRY_COMPARE(serverFrame(w).topLeft(), at);
        // The program has seen the move too.
        QTRY_COMPARE(pelrida::OuterFrame(w), serverFrame(w));
        interaction_.Centre = [&] { return overMainWindow ? serverFrame(w).center() : screenCentre(); };

        if (command.startsWith(QLatin1String("InsertEntryItem")))
            w.InsertEntryItem->trigger();
        else if (command == QLatin1String("InstallLabel") || command == QLatin1String("CopyrightLabel"))
            QTest::mouseClick(w.findChild<QLabel *>(command), Qt::LeftButton, {}, QPoint(3, 3));
        else
            QTest::mouseClick(w.findChild<QPushButton *>(command), Qt::LeftButton);
        checkCentred(interaction_.Shown, window, interaction_.Centre());
    }

    void CatalogueWindowAndConfirmationCentredByTheirFrames()
    {
        QTemporaryDir folder;
        pelrida::PelridaState state;
        TEntryForm w(state, {"content/MorvPres", QFile::encodeName(folder.path()).toStdString() + "/"});
        w.Terminate = [] {};
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        checkCentred({placementOf(w, screenCentre)}, "EntryForm", screenCentre());
        QTRY_COMPARE(pelrida::OuterFrame(w), serverFrame(w));

        const QPoint at(30, 20);
        w.windowHandle()->setFramePosition(at);
        QTRY_COMPARE(serverFrame(w).topLeft(), at);
        // The program has seen the move too.
        QTRY_COMPARE(pelrida::OuterFrame(w), serverFrame(w));
        interaction_.Centre = [&] { return serverFrame(w).center(); };
        w.UninstallLabelClick();
        checkCentred(interaction_.Shown, "ConfirmUninstallForm", serverFrame(w).center());
    }
};

PELMARO_GUI_TEST_MAIN(DialogsUnderWmTest)
#include "DialogsUnderWmTest.moc"
