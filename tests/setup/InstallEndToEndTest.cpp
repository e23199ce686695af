// Installation and removal end to end, on an X server of the test's own and a fresh home: the
// dictionary is installed from the assembled medium through its install command, the installed
// copy is started through its desktop launcher, a user entry is added, the catalogue program is
// started from the installation, and the removal is confirmed in it with the mouse while the
// dictionary runs.

#include <FileOperations.h>
#include <Installation.h>
#include <MainLexU.h>
#include <PelridaState.h>
#include <ProcessGuard.h>
#include <SelectCustomDirFormU.h>
#include <UserEntryChanges.h>
#include <UserInteraction.h>
#include <WindowTitleRegistry.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace {

// What a hostile desktop puts in the programs' way before they write.
enum class Attack
{
    None,
    Links,     // links to private files elsewhere at every name the programs write
    OtherCase, // an "UNINST.BAT" of someone else's on the desktop
};

const QString DesktopLauncher = QStringLiteral("Λεξικό Πελμάρο.desktop");

class Answers : public pelrida::UserInteraction
{
public:
    void PlainMessage(const QString &text) override { Messages << text; }
    void ProblemMessage(const QString &text) override { Messages << text; }
    int ExecModal(QDialog &dialog) override
    {
        auto *form = dynamic_cast<pelrida::TSelectCustomDirForm *>(&dialog);
        if (form == nullptr)
            return ResultCancel;
        dialog.show();
        form->Dir_Edit->setText(Folder);
        form->BitBtn1Click();
        dialog.hide();
        return form->result();
    }
    QString Folder;
    QStringList Messages;
};

std::string readAll(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The value of a key of a launcher file's group.
QString desktopValue(const QString &text, const QString &key)
{
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    return {};
}

// The program of an Exec line without arguments, read by the Desktop Entry rules: double quotes
// group, a backslash escapes the next character inside them, "%%" is one percent sign.
QString execProgram(const QString &exec)
{
    QString program;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (quoted && c == QLatin1Char('\\') && i + 1 < exec.size())
            program += exec[++i];
        else if (c == QLatin1Char('%') && i + 1 < exec.size() && exec[i + 1] == QLatin1Char('%'))
            program += exec[++i];
        else if (!quoted && c == QLatin1Char(' '))
            break;
        else
            program += c;
    }
    return program;
}

QString xdotool(const QStringList &arguments, int timeoutMs = 15000)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The visible windows whose title is exactly title.
QStringList windowsTitled(const QString &title)
{
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                    QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$')})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool waitFor(const std::function<bool()> &done, int timeoutMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QTest::qWait(50);
    return done();
}

void click(const QString &window, int x, int y)
{
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"), window,
             QString::number(x), QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
}

// Clicks at the point of the window until done() holds, waiting a while after each click.
bool clickUntil(const QString &window, QPoint point, const std::function<bool()> &done)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        click(window, point.x(), point.y());
        if (waitFor(done, 2000))
            return true;
    }
    return false;
}

// Private files outside the installation that must come out of the test byte-identical, with their
// mode.
class Canaries
{
public:
    explicit Canaries(fs::path folder) : folder_(std::move(folder)) { fs::create_directories(folder_); }

    // A new private file outside; its path.
    fs::path add(const std::string &name)
    {
        const fs::path file = folder_ / name;
        std::ofstream(file) << "private: " << name;
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
        names_.push_back(name);
        return file;
    }

    // The first canary that is not as it was, or that a write made appear; empty when none.
    QString changed() const
    {
        for (const std::string &name : names_) {
            const fs::path file = folder_ / name;
            if (readAll(file) != "private: " + name ||
                fs::status(file).permissions() != (fs::perms::owner_read | fs::perms::owner_write))
                return QString::fromStdString(name);
        }
        if (std::distance(fs::directory_iterator(folder_), fs::directory_iterator()) !=
            static_cast<std::ptrdiff_t>(names_.size()))
            return QStringLiteral("a new file");
        return {};
    }

private:
    fs::path folder_;
    std::vector<std::string> names_;
};

} // namespace

Q_DECLARE_METATYPE(Attack)

class InstallEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "runs on an X server of its own");
        QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty());
        QVERIFY(fs::exists(fs::path(PELMARO_MEDIUM_DIR) / "content/fil.tbo"));
    }

    void cleanup()
    {
        for (QProcess *process : {&dictionary_, &launcher_}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished();
            }
        }
        pelrida::SetInteraction(nullptr);
        fs::current_path(PELMARO_MEDIUM_DIR);
    }

    void InstallStartAndRemove_data()
    {
        QTest::addColumn<QString>("folderName");
        QTest::addColumn<bool>("desktopWritable");
        QTest::addColumn<Attack>("attack");
        QTest::newRow("blanks") << QStringLiteral("My Dictionary") << true << Attack::None;
        QTest::newRow("percent") << QStringLiteral("100% sure %HOME%") << true << Attack::None;
        QTest::newRow("greek") << QStringLiteral("Λεξικό Πελμάρο") << true << Attack::None;
        QTest::newRow("apostrophe") << QStringLiteral("O'Brien's") << true << Attack::None;
        QTest::newRow("desktop cannot be written") << QStringLiteral("Pelmaro") << false << Attack::None;
        QTest::newRow("links where the programs write") << QStringLiteral("Pelmaro") << true << Attack::Links;
        QTest::newRow("UNINST.BAT on the desktop") << QStringLiteral("Pelmaro") << true << Attack::OtherCase;
    }

    void InstallStartAndRemove()
    {
        QFETCH(QString, folderName);
        QFETCH(bool, desktopWritable);
        QFETCH(Attack, attack);

        QTemporaryDir root;
        QVERIFY(root.isValid());
        // Every program started from the installation ends with the test, also when a check fails.
        const pelmaro::testing::ProcessGuard guard(root.path().toStdString());
        const fs::path home = root.path().toStdString() + "/home";
        const fs::path desktop = home / "Desktop";
        const fs::path runtime = root.path().toStdString() + "/runtime";
        fs::create_directories(home / ".config");
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
        qputenv("HOME", QFile::encodeName(QString::fromStdString(home.string())));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(QString::fromStdString((home / ".config").string())));
        qputenv("XDG_DESKTOP_DIR", QFile::encodeName(QString::fromStdString(desktop.string())));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(QString::fromStdString(runtime.string())));
        // A folder of user entries elsewhere, which the removal must not touch.
        const fs::path elsewhere = home / "Other entries/Data";
        fs::create_directories(elsewhere);
        std::ofstream(elsewhere / "PelmaroCustom.tbo") << "someone's entries";
        Canaries canaries(root.path().toStdString() + "/outside");
        const fs::path launcherFile = desktop / DesktopLauncher.toStdString();
        const fs::path settings = home / ".config/Pelmaro.ini";
        fs::create_directories(desktop);
        if (attack == Attack::Links) {
            fs::create_symlink(canaries.add("launcher"), launcherFile);
            fs::create_symlink(canaries.add("settings"), settings);
        }

        // Install from the medium through the install command.
        const fs::path D = home / folderName.toStdString();
        Answers answers;
        answers.Folder = QString::fromStdString(D.string());
        pelrida::SetInteraction(&answers);
        {
            fs::current_path(PELMARO_MEDIUM_DIR);
            pelrida::PelridaState state;
            TMainLex medium(state);
            medium.show();
            QVERIFY(QTest::qWaitForWindowExposed(&medium));
            QVERIFY(!medium.InstallLabel->isHidden());
            QTest::mouseClick(medium.InstallLabel, Qt::LeftButton, {}, QPoint(4, 4));
        }
        QCOMPARE(answers.Messages, QStringList{QString::fromUtf8(pelrida::setup::InstallSucceededMessage)});
        answers.Messages.clear();
        // The installation holds every file of the medium's content folder.
        for (const auto &entry : fs::recursive_directory_iterator(fs::path(PELMARO_MEDIUM_DIR) / "content")) {
            const fs::path relative = fs::relative(entry.path(), fs::path(PELMARO_MEDIUM_DIR) / "content");
            if (relative != "fil.tbo")
                QVERIFY2(fs::exists(D / "Content" / relative), relative.c_str());
        }
        QVERIFY(!fs::is_symlink(settings));
        QCOMPARE(readAll(settings), D.string() + "\r\n");

        // The installed copy, as it starts from its folder: no install label, its entries in its
        // own Data without a dialog.
        {
            fs::current_path(D);
            pelrida::PelridaState state;
            TMainLex installed(state);
            installed.show();
            QVERIFY(QTest::qWaitForWindowExposed(&installed));
            QVERIFY(installed.InstallLabel->isHidden());
            QCOMPARE(state.CustomZizedarFile.rfind(D.string(), 0), 0u);
            if (attack == Attack::Links) // a link at a temporary, to a file not there yet
                fs::create_symlink(root.path().toStdString() + "/outside/temporary", D / "Data/tempi.tbo");
            state.NewEntryEnglish = "zero-sum game";
            state.NewEntryGreek = "παίγνιο μηδενικού αθροίσματος";
            state.NewEntryDescription = "{\\rtf1 mine}";
            const auto result = pelmaro::InsertCustomEntry(installed.Index(), state,
                                                           pelrida::platform::systemFileOperations());
            QVERIFY(result.Changed);
            QVERIFY(answers.Messages.isEmpty());
        }
        QVERIFY(!fs::is_empty(D / "Data"));
        std::ofstream(D / "notes.txt") << "the user's own file";

        // Start the installed copy through its desktop launcher.
        QVERIFY(!fs::is_symlink(launcherFile));
        const QString launcherText = QString::fromStdString(readAll(launcherFile));
        if (!QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty())
            QCOMPARE(QProcess::execute(QStringLiteral("desktop-file-validate"),
                                       {QString::fromStdString(launcherFile.string())}),
                     0);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
        dictionary_.setProcessEnvironment(environment);
        dictionary_.setWorkingDirectory(desktopValue(launcherText, QStringLiteral("Path")));
        dictionary_.setProgram(execProgram(desktopValue(launcherText, QStringLiteral("Exec"))));
        QCOMPARE(dictionary_.program(), QString::fromStdString((D / "Pelmaro").string()));
        dictionary_.start();
        QVERIFY(dictionary_.waitForStarted());
        QVERIFY(waitFor([] { return !windowsTitled(QStringLiteral("Λεξικό Πελμάρο")).isEmpty(); }));

        // The catalogue program from the installation, as the dictionary starts it.
        launcher_.setProcessEnvironment(environment);
        launcher_.setWorkingDirectory(QString::fromStdString(D.string()));
        launcher_.start(QString::fromStdString((D / "Content/MorvPres").string()),
                        {QString::fromStdString(D.string()) + QLatin1Char('/')});
        QVERIFY(launcher_.waitForStarted());
        QStringList catalogue;
        QVERIFY(waitFor(
            [&] { return !(catalogue = windowsTitled(QStringLiteral("Εκδόσεις Μορβάνη"))).isEmpty(); }));
        if (!desktopWritable)
            fs::create_directories(desktop / "uninst.bat"); // a folder in the batch file's place
        if (attack == Attack::Links)
            fs::create_symlink(canaries.add("batch"), desktop / "uninst.bat");
        if (attack == Attack::OtherCase)
            std::ofstream(desktop / "UNINST.BAT") << "someone else's batch file";

        // The removal label, then "Ναι".
        // A click that comes before the window takes input is lost: it is repeated until it shows.
        QStringList question;
        QVERIFY(clickUntil(catalogue.first(), {258, 426}, [&] {
            return !(question = windowsTitled(QStringLiteral("Απεγκατάσταση Λεξικού"))).isEmpty();
        }));
        QVERIFY(clickUntil(question.first(), {78, 124},
                           [&] { return windowsTitled(QStringLiteral("Απεγκατάσταση Λεξικού")).isEmpty(); }));

        if (!desktopWritable) {
            // The message comes in a box titled as the application; nothing is removed.
            QVERIFY(waitFor([] { return windowsTitled(QStringLiteral("Εκδόσεις Μορβάνη")).size() == 2; }));
            QVERIFY(!fs::exists(launcherFile));
            QVERIFY(fs::exists(D / "Pelmaro"));
            QVERIFY(fs::exists(D / "Content/MorvPres"));
            QVERIFY(!fs::is_empty(D / "Data"));
            QCOMPARE(dictionary_.state(), QProcess::Running);
            QCOMPARE(launcher_.state(), QProcess::Running);
            QVERIFY(pelrida::PostQuitToWindow("Λεξικό Πελμάρο"));
            QVERIFY(dictionary_.waitForFinished(15000));
            return;
        }

        QVERIFY(launcher_.waitForFinished(15000));
        QVERIFY(dictionary_.waitForFinished(15000)); // asked to quit, and ended
        QCOMPARE(dictionary_.exitStatus(), QProcess::NormalExit);
        QVERIFY(waitFor([&] { return !fs::exists(desktop / "uninst.bat"); }));
        QVERIFY(!fs::exists(D / "Content"));
        QVERIFY(!fs::exists(D / "Data"));
        QVERIFY(!fs::exists(D / "Pelmaro"));
        QCOMPARE(readAll(D / "notes.txt"), std::string("the user's own file"));
        QVERIFY(!fs::exists(launcherFile));
        QCOMPARE(readAll(settings), D.string() + "\r\n");
        QCOMPARE(readAll(elsewhere / "PelmaroCustom.tbo"), std::string("someone's entries"));
        if (attack == Attack::OtherCase)
            QCOMPARE(readAll(desktop / "UNINST.BAT"), std::string("someone else's batch file"));
        QCOMPARE(canaries.changed(), QString());
    }

private:
    QProcess dictionary_;
    QProcess launcher_;
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    InstallEndToEndTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "InstallEndToEndTest.moc"
