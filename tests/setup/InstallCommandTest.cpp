// The install command of the main window: the folder dialog in installation mode, answered as the
// user does (a folder typed, OK pressed), on a fixture dictionary made into a medium.

#include <FileSystem.h>
#include <FolderControls.h>
#include <Installation.h>
#include <MainLexFixture.h>
#include <MainLexU.h>
#include <SelectCustomDirFormU.h>
#include <UserInteraction.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace pelmaro::guitest;

namespace {

// Stands in for the user while a test runs: it keeps the messages it is given and answers the
// folder dialog from Folder and ListFolder, which a test sets before it clicks. Any other dialog
// is shown and cancelled, and leaves Mode empty.
class InstallInteraction : public pelrida::UserInteraction
{
public:
    void PlainMessage(const QString &text) override { Messages << text; }
    int ExecModal(QDialog &dialog) override
    {
        auto *form = dynamic_cast<pelrida::TSelectCustomDirForm *>(&dialog);
        Mode = form ? form->DirMode : QString();
        if (!form || Folder.isEmpty()) {
            dialog.show();
            return ResultCancel;
        }
        dialog.show(); // the dialog fills its field when it shows
        // If the list cannot be moved to ListFolder, the dialog is cancelled, so a relative name
        // is not installed under some other folder.
        if (!ListFolder.empty() && !form->DirectoryListBox1->SetDirectory("/", ListFolder))
            return ResultCancel;
        form->Dir_Edit->setText(Folder);
        // The OK handler is called directly and its result read back from the form, so no modal
        // event loop runs and nothing has to press the button from outside.
        form->BitBtn1Click();
        const int result = form->result();
        dialog.hide();
        return result;
    }

    QString Folder;         // typed into the dialog before OK; empty: Cancel
    std::string ListFolder; // the folder the dialog's list is moved to first, unless empty
    QString Mode;
    QStringList Messages;
};

// A file that is missing or cannot be opened reads as an empty string, so a comparison with
// expected content fails instead of throwing.
std::string readAll(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

class InstallCommandTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function, so each one gets a new medium and a new window.
    void init()
    {
        fixture_ = std::make_unique<FixtureDictionary>();
        const fs::path medium = fixture_->Folder();
        WriteTextFile(medium / "Pelmaro", "program");
        ::chmod((medium / "Pelmaro").c_str(), 0555);
        WriteTextFile(medium / "content/MorvPres", "launcher");
        WriteTextFile(medium / "content/Pelmaro.htm", "help");
        WriteTextFile(medium / "content/fil.tbo", "MorvPres\r\nPelmaro.htm\r\n");
        // Only the name is made here, for example $HOME/CancelChangesNothing; the folder itself is
        // not created, which lets a test check that nothing appeared there.
        target_ = fs::path(qEnvironmentVariable("HOME").toStdString()) / QTest::currentTestFunction();
        // One interaction object serves all the tests, so what an earlier one left must be
        // cleared. Folder is not cleared here: each test sets or empties it before clicking.
        interaction_.Messages.clear();
        interaction_.ListFolder.clear();
        pelrida::SetInteraction(&interaction_);
        window_ = std::make_unique<MainWindowUnderTest>(*fixture_);
    }

    void cleanup()
    {
        // The window was built on the fixture, and the next init() replaces the fixture, so the
        // window has to go first.
        window_.reset();
        pelrida::SetInteraction(nullptr);
        std::error_code error;
        fs::remove_all(target_, error);
        // The settings file lies outside target_ and would otherwise carry the installed folder
        // over into the next test.
        fs::remove(qEnvironmentVariable("XDG_CONFIG_HOME").toStdString() + "/Pelmaro.ini", error);
    }

    void InstallsIntoTheTypedFolder()
    {
        // Neither this folder nor its parent exists yet, so the installation has to create both.
        interaction_.Folder = QString::fromStdString((target_ / "Λεξικό 100%").string());
        clickInstallLabel();
        QCOMPARE(interaction_.Mode, QStringLiteral("INSTALL"));
        QCOMPARE(interaction_.Messages, QStringList{text(pelrida::setup::InstallSucceededMessage)});
        const fs::path D = target_ / "Λεξικό 100%";
        QCOMPARE(readAll(D / "Content/MorvPres"), std::string("launcher"));
        QVERIFY(fs::exists(D / "Data/Pelmaro.tbo"));
        QVERIFY(pelrida::platform::InstalledMarker(D.string() + "/"));
        QCOMPARE(window_->State.InstallFolder, D.string());
        // current_path() has no separator at its end while ProgramDir has one, hence the added
        // "/".
        QCOMPARE(fs::current_path().string() + "/", window_->State.ProgramDir);
        // The running copy still runs from the medium.
        QVERIFY(!window_->Window->InstallLabel->isHidden());
    }

    // A relative folder typed into the field lies in the folder the dialog's list shows, whatever
    // the current directory is when the files are copied; everything is told the whole path.
    void RelativeFolderIsTakenInTheFolderTheDialogShows()
    {
        // The dialog's list is moved to this folder, so here it must exist before the click.
        fs::create_directories(target_);
        interaction_.ListFolder = target_.string();
        interaction_.Folder = QStringLiteral("RelInst");
        clickInstallLabel();
        const fs::path D = target_ / "RelInst";
        QCOMPARE(interaction_.Messages, QStringList{text(pelrida::setup::InstallSucceededMessage)});
        QCOMPARE(readAll(D / "Content/MorvPres"), std::string("launcher"));
        QVERIFY(pelrida::platform::InstalledMarker(D.string() + "/"));
        QVERIFY(!fs::exists(fixture_->Folder() / "RelInst"));
        QCOMPARE(window_->State.InstallFolder, D.string());
        const std::string config = qEnvironmentVariable("XDG_CONFIG_HOME").toStdString();
        QCOMPARE(readAll(config + "/Pelmaro.ini"), D.string() + "\r\n");
        const std::string launcher =
            readAll(qEnvironmentVariable("XDG_DESKTOP_DIR").toStdString() + "/Λεξικό Πελμάρο.desktop");
        // The line breaks on both sides make this match one whole line: "TryExec=" or a longer
        // path would not do.
        QVERIFY2(launcher.find("\nExec=" + (D / "Pelmaro").string() + "\n") != std::string::npos,
                 launcher.c_str());
        QVERIFY2(launcher.find("\nPath=" + D.string() + "\n") != std::string::npos, launcher.c_str());
    }

    void CancelChangesNothing()
    {
        interaction_.Folder.clear();
        clickInstallLabel();
        QCOMPARE(interaction_.Mode, QStringLiteral("INSTALL"));
        QVERIFY(interaction_.Messages.isEmpty());
        QVERIFY(!fs::exists(target_));
        QCOMPARE(fs::current_path().string() + "/", window_->State.ProgramDir);
    }

    void ProgramMissingFromTheMediumGivesBothMessages()
    {
        fs::remove(fixture_->Folder() / "Pelmaro");
        interaction_.Folder = QString::fromStdString(target_.string());
        clickInstallLabel();
        // The inner parentheses keep the preprocessor from splitting the braced list at its comma.
        // The order of the two messages is checked as well.
        QCOMPARE(interaction_.Messages, (QStringList{text(pelrida::setup::InstallProblemsMessage),
                                                     text(pelrida::setup::InstallCommandProblemsMessage)}));
        // The help file is in place although the program was missing: what could be copied is
        // kept.
        QVERIFY(fs::exists(target_ / "Content/Pelmaro.htm"));
    }

private:
    void clickInstallLabel()
    {
        QVERIFY(window_->Show());
        // The click is delivered before mouseClick returns, and the dialog is answered within it,
        // so the tests check the outcome without waiting.
        QTest::mouseClick(window_->Window->InstallLabel, Qt::LeftButton, {}, QPoint(4, 4));
    }

    std::unique_ptr<FixtureDictionary> fixture_;
    std::unique_ptr<MainWindowUnderTest> window_;
    fs::path target_;
    InstallInteraction interaction_;
};

PELMARO_GUI_TEST_MAIN(InstallCommandTest)

#include "InstallCommandTest.moc"
