/*
 * Checks that a watcher keeps its registry in step with the application name and the window
 * titles, and that a quit request ends the Qt event loop. Changes are noticed while events run, so
 * the tests wait for them with QTRY_VERIFY.
 */
#include <WindowTitleRegistry.h>
#include <WindowTitleWatcher.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <memory>

using pelrida::PostQuitToWindow;
using pelrida::WindowTitleWatcher;

namespace {

const std::string Title = "Λεξικό Πελμάρο";

bool holds(const WindowTitleWatcher &watcher, const std::string &title)
{
    const auto titles = watcher.Registry().HeldTitles();
    return std::find(titles.begin(), titles.end(), title) != titles.end();
}

} // namespace

// The dictionary's registration under the titles its windows bear, and the end of its message loop
// on a quit request.
class WindowTitleWatcherTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. The runtime folder is redirected before a watcher exists, so its
    // sockets stay apart from those of a dictionary the user has open.
    void initTestCase()
    {
        QVERIFY(runtime_.isValid());
        ::setenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit().constData(), 1);
        QCoreApplication::setApplicationName(QString::fromStdString(Title));
    }

    void cleanup()
    {
        // The application name belongs to the whole process, so it is put back along with removing
        // the window; the quit test has no window and relies on that name alone.
        window_.reset();
        QCoreApplication::setApplicationName(QString::fromStdString(Title));
    }

    void FollowsTheTitlesOfTheWindows()
    {
        window_ = std::make_unique<QWidget>();
        window_->setWindowTitle(QString::fromStdString(Title));
        window_->show();
        WindowTitleWatcher watcher;
        QVERIFY(holds(watcher, Title));

        // Quick translation: the application and the window bear other titles.
        QCoreApplication::setApplicationName(QStringLiteral("Γρήγορη Μετάφραση - Λεξικό Πελμάρο"));
        window_->setWindowTitle(QStringLiteral("Λεξικό Πελμάρο - Γρήγορη Μετάφραση"));
        QTRY_VERIFY(!holds(watcher, Title));
        QVERIFY(holds(watcher, "Λεξικό Πελμάρο - Γρήγορη Μετάφραση"));
        QVERIFY(holds(watcher, "Γρήγορη Μετάφραση - Λεξικό Πελμάρο"));
        QVERIFY(!PostQuitToWindow(Title));

        // Only the window gets the old title back; the application name still differs, so a window
        // title alone is enough to hold it.
        window_->setWindowTitle(QString::fromStdString(Title));
        QTRY_VERIFY(holds(watcher, Title));
    }

    void QuitRequestEndsTheMessageLoop()
    {
        WindowTitleWatcher watcher;
        QVERIFY(holds(watcher, Title));
        bool posted = false;
        // A zero timer fires only once the loop runs, so the request is sent from inside exec and
        // not before it.
        QTimer::singleShot(0, [&posted] { posted = PostQuitToWindow(Title); });
        // A request that never arrives ends the loop with another code.
        QTimer::singleShot(10000, [] { QCoreApplication::exit(3); });
        // A quit gives 0, while the ten-second guard gives 3, so a lost request fails here and
        // does not hang.
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(posted);
    }

private:
    QTemporaryDir runtime_;
    std::unique_ptr<QWidget> window_;
};

QTEST_MAIN(WindowTitleWatcherTest)
#include "WindowTitleWatcherTest.moc"
