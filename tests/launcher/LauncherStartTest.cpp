// The dictionary's command starts the real catalogue program, on an X server of the test's own:
// its window comes up, and the process received the program folder whole as its one argument and
// runs in it, also when the folder's name holds blanks, quotes, a percent sign and Greek letters.

#include "MainLexFixture.h"

#include <MainLexU.h>
#include <ProcessGuard.h>
#include <UserInteraction.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace fs = std::filesystem;

namespace {

// The titles of the X server's top-level windows, as their _NET_WM_NAME (UTF-8) or WM_NAME says.
QStringList topLevelTitles()
{
    QStringList titles;
    // A separate connection to the server named by DISPLAY sees the windows of other processes
    // too, which Qt's own window list would not show. If it cannot be opened, the list is empty.
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return titles;
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    // Only direct children of the root window are visited, so a title is found as long as no
    // window manager puts the window into a frame of its own.
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i) {
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char *data = nullptr;
            // The length 1024 counts units of 32 bits, so at most 4096 bytes of a title are read.
            // A window without the property leaves data null and is skipped.
            if (XGetWindowProperty(display, children[i], netName, 0, 1024, False, utf8, &type, &format,
                                   &items, &after, &data) == Success &&
                data) {
                titles << QString::fromUtf8(reinterpret_cast<const char *>(data),
                                            static_cast<qsizetype>(items));
                XFree(data);
            }
        }
        XFree(children);
    }
    XCloseDisplay(display);
    return titles;
}

std::string readAll(const fs::path &file)
{
    // The stream is read until it ends and the file's size is not asked, because files under /proc
    // report a size of zero. A file that cannot be opened gives an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct StartedProcess
{
    pid_t Pid = 0;
    std::vector<std::string> Arguments;
    fs::path CurrentDirectory;
};

// The processes running the program file.
std::vector<StartedProcess> processesOf(const fs::path &program)
{
    std::vector<StartedProcess> found;
    std::error_code error;
    for (const auto &entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        // Only entries whose names are all digits are processes; this also makes the later
        // std::stol valid.
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code linkError;
        // The exe link names the file that the process runs. If it cannot be read, as for a
        // process that has just ended, the path is empty and does not match. The program's path
        // must be spelled as the kernel reports it.
        if (fs::read_symlink(entry.path() / "exe", linkError) != program)
            continue;
        StartedProcess process;
        process.Pid = static_cast<pid_t>(std::stol(name));
        const std::string cmdline = readAll(entry.path() / "cmdline");
        // In cmdline a zero byte ends each argument. For "a\0b\0" the loop takes a from 0 to 1,
        // then b from 2 to 3, and stops at 4; an empty argument is kept. Without a last zero byte,
        // substr cuts the length at the end of the text.
        for (std::size_t start = 0; start < cmdline.size();) {
            const std::size_t end = cmdline.find('\0', start);
            process.Arguments.push_back(cmdline.substr(start, end - start));
            start = end == std::string::npos ? cmdline.size() : end + 1;
        }
        process.CurrentDirectory = fs::read_symlink(entry.path() / "cwd", linkError);
        found.push_back(std::move(process));
    }
    return found;
}

} // namespace

class LauncherStartTest : public QObject
{
    Q_OBJECT

private slots:
    void DictionaryStartsTheCatalogueWithItsFolderWhole()
    {
        const pelmaro::guitest::FixtureDictionary fixture;
        QTemporaryDir dir;
        // The catalogue program started below ends with the test, also when a check fails first.
        const pelmaro::testing::ProcessGuard guard(QFile::encodeName(dir.path()).toStdString());
        // The name holds two blanks, quotes, a percent sign and Greek letters, so splitting or
        // reinterpreting it anywhere on the way would change what the process receives.
        const fs::path folder =
            fs::path(QFile::encodeName(dir.path()).toStdString()) / "Λεξικό \"100%\" Πελμάρο";
        fs::create_directories(folder / "content");
        fs::copy(fixture.Folder() / "data", folder / "data", fs::copy_options::recursive);
        // Files whose names start with Fig_ are left out of the copied content.
        for (const auto &entry : fs::directory_iterator(PELMARO_CONTENT_DIR))
            if (entry.path().filename().string().rfind("Fig_", 0) != 0)
                fs::copy_file(entry.path(), folder / "content" / entry.path().filename());
        const fs::path program = folder / "content/MorvPres";
        // The program is copied and not linked, because a symbolic link would appear in /proc as
        // its target and processesOf would not find it under this path.
        fs::copy_file(MORVPRES_PROGRAM, program);

        const fs::path saved = fs::current_path();
        fs::current_path(folder);
        pelrida::PelridaState state;
        TMainLex::Options options;
        options.Layouts = std::make_unique<pelrida::platform::InProcessKeyboardLayouts>("us,gr");
        options.Letters = fixture.Letters();
        auto window = std::make_unique<TMainLex>(state, std::move(options));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The title must be absent before the click, or the wait below could succeed on a window
        // that was already there.
        QVERIFY(!topLevelTitles().contains(QStringLiteral("Εκδόσεις Μορβάνη")));

        QTest::mouseClick(window->Morvanis_Label, Qt::LeftButton, {}, QPoint(3, 3));
        // The check is repeated while Qt's events are processed, for up to 20 seconds, since the
        // other process needs time to show its window.
        QTRY_VERIFY_WITH_TIMEOUT(topLevelTitles().contains(QStringLiteral("Εκδόσεις Μορβάνη")), 20000);

        // The processes are recorded before they are signalled, since their /proc entries vanish
        // when they end. The comparisons come after the clean-up because a failing QCOMPARE
        // returns from the function at once.
        const auto processes = processesOf(program);
        for (const StartedProcess &process : processes)
            ::kill(process.Pid, SIGTERM);
        window.reset();
        fs::current_path(saved);

        QCOMPARE(processes.size(), std::size_t(1));
        const StartedProcess &started = processes.front();
        // The program's name and the folder make two arguments; a folder split at its two blanks
        // would make four.
        QCOMPARE(started.Arguments.size(), std::size_t(2));
        QCOMPARE(QString::fromStdString(started.Arguments[1]), QString::fromStdString(folder.string() + "/"));
        // The working directory is reported without the separator that ends the argument.
        QCOMPARE(QString::fromStdString(started.CurrentDirectory.string()),
                 QString::fromStdString(folder.string()));
    }
};

PELMARO_GUI_TEST_MAIN(LauncherStartTest)

#include "LauncherStartTest.moc"
