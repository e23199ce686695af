// The documents, the copyright dialog and the start of the catalogue program, seen through the
// interaction interface: what was opened or started, with which arguments, and what was told.

#include "MainLexFixture.h"

#include <CopyrightFormU.h>
#include <MainLexU.h>
#include <RichEditControl.h>
#include <UserInteraction.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <functional>

using pelmaro::guitest::FixtureDictionary;
using pelmaro::guitest::MainWindowUnderTest;

namespace {

// Records every shell launch and message; a launch succeeds unless the test says otherwise.
class RecordingInteraction : public pelrida::UserInteraction
{
public:
    // One launch as it was asked for. The working directory belongs to it because the program path
    // the tests expect is relative and means nothing without the folder it is resolved from.
    struct Start
    {
        QString Program;
        QStringList Arguments;
        QString CurrentDirectory;
    };

    void ProblemMessage(const QString &text) override { Problems << text; }
    int ShellOpen(const QString &target) override
    {
        // The target is noted before the result is returned, so a failed attempt is in the list
        // too. Tests that set a failing ShellResult count on this.
        Opened << target;
        return ShellResult;
    }
    int ShellStart(const QString &program, const QStringList &arguments) override
    {
        // The current directory is read at the moment of the call, since a test that looked it up
        // later could see a different one.
        Started.push_back({program, arguments, QDir::currentPath()});
        return ShellResult;
    }
    // Without a handler the dialog is answered as Cancel and is never shown, so no test can hang
    // in a modal loop by accident. With a handler, the handler plays the user and its return value
    // becomes the result.
    int ExecModal(QDialog &dialog) override
    {
        Dialog = &dialog;
        return OnModal ? OnModal(dialog) : ResultCancel;
    }

    // A value above 32 counts as success and one up to 32 as failure, so 42 merely stands clear of
    // the boundary.
    int ShellResult = 42;
    QStringList Opened;
    QStringList Problems;
    std::vector<Start> Started;
    // A QPointer turns null when its object is destroyed, so a test can ask after the call whether
    // the dialog was freed without touching a dead pointer.
    QPointer<QDialog> Dialog;
    std::function<int(QDialog &)> OnModal;
};

// Latin-1 is enough for the ASCII samples compared here; Greek text would need decoding from code
// page 1253. Trimming drops the line end that a closing \par may leave.
QString plainText(const pelrida::RichEditControl &control)
{
    return QString::fromLatin1(QByteArray::fromStdString(control.PlainText())).trimmed();
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, 3));
}

} // namespace

class MainLexDocumentsTest : public QObject
{
    Q_OBJECT

private:
    // Built once and shared by the tests of this class, whereas the window is rebuilt for each. It
    // is declared before ui_, which is constructed from it, so it is also destroyed after it.
    std::unique_ptr<FixtureDictionary> fixture_;
    std::unique_ptr<MainWindowUnderTest> ui_;
    RecordingInteraction interaction_;

    TMainLex &w() { return *ui_->Window; }

    // A failing QVERIFY returns from this helper alone; the failure is recorded for the running
    // test.
    void start()
    {
        ui_ = std::make_unique<MainWindowUnderTest>(*fixture_);
        QVERIFY(ui_->Show());
    }

private slots:
    void initTestCase() { fixture_ = std::make_unique<FixtureDictionary>(); }
    void init()
    {
        // Besides the lists this resets ShellResult and OnModal. A handler captures locals of its
        // test by reference, so it must not survive into the next one.
        interaction_ = {};
        // Installed before the window is built, so that whatever the window asks for during its
        // start already reaches the recorder.
        pelrida::SetInteraction(&interaction_);
        start();
    }
    void cleanup()
    {
        // A test that fails between opening the documents menu and closing it leaves the popup up.
        // It is closed before the window it belongs to is destroyed.
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        ui_.reset();
        std::filesystem::remove_all(fixture_->Folder() / "content");
        pelrida::SetInteraction(nullptr);
    }

    void DocumentCommandsOpenTheirFiles_data()
    {
        // The command is the object name used to find the button or menu item. File and message
        // are compared whole, so the path must stay relative with a forward slash.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("Help_Button") << "Help_Button"
                                     << "content/Pelmaro.htm"
                                     << "Το αρχείο βοήθειας δε βρέθηκε";
        QTest::newRow("PrefaceMenu") << "PrefaceMenu"
                                     << "content/Preface.htm"
                                     << "Το αρχείο προλόγου δε βρέθηκε";
        QTest::newRow("AbbreviationsMenu") << "AbbreviationsMenu"
                                           << "content/PinAbbrev.htm"
                                           << "Ο Πίνακας Συντομογραφιών δε βρέθηκε";
        QTest::newRow("BibliographyMenu") << "BibliographyMenu"
                                          << "content/Biblio.htm"
                                          << "Το αρχείο βιβλιογραφίας δε βρέθηκε";
    }
    void DocumentCommandsOpenTheirFiles()
    {
        QFETCH(QString, command);
        QFETCH(QString, file);
        QFETCH(QString, message);
        const auto run = [&] {
            // Only the help command is a push button. For the other rows this lookup gives null
            // and the lambda goes on to the menu actions.
            if (auto *button = w().findChild<QPushButton *>(command)) {
                click(button);
                return;
            }
            auto *item = w().findChild<QAction *>(command);
            QVERIFY(item);
            // The items are reached through the documents menu.
            click(w().Pinakes_Button);
            QTRY_COMPARE(QApplication::activePopupWidget(), w().PinakesMenu);
            // trigger() fires the action without the menu noticing a choice, so the menu stays
            // open and is closed by hand. Left open, it would catch the click of the next run.
            item->trigger();
            w().PinakesMenu->close();
        };
        run();
        QCOMPARE(interaction_.Opened, QStringList{file});
        QVERIFY(interaction_.Problems.isEmpty());
        QVERIFY(interaction_.Started.empty());

        // The shell's "file not found": the command's own message, and the window as it was.
        const QString shownBefore = w().Entry_Label->text();
        interaction_.ShellResult = 2;
        run();
        QCOMPARE(interaction_.Opened, (QStringList{file, file}));
        QCOMPARE(interaction_.Problems, QStringList{message});
        QCOMPARE(w().Entry_Label->text(), shownBefore);
        QVERIFY(w().isVisible());
        // 32 is still the shell's failure range; 33 is success.
        interaction_.ShellResult = 32;
        run();
        // One message came from result 2 and one from 32, which makes two. The run with 33 must
        // leave the count there.
        QCOMPARE(interaction_.Problems.size(), 2);
        interaction_.ShellResult = 33;
        run();
        QCOMPARE(interaction_.Problems.size(), 2);
    }

    void DocumentsMenuPopsUpBelowItsButtonWhateverTheWindowsSize()
    {
        // The count comes first because a failed comparison ends the test, which keeps the at()
        // calls below within range.
        QCOMPARE(w().PinakesMenu->actions().size(), 3);
        QCOMPARE(w().PinakesMenu->actions().at(0), w().PrefaceMenu);
        QCOMPARE(w().PinakesMenu->actions().at(1), w().AbbreviationsMenu);
        QCOMPARE(w().PinakesMenu->actions().at(2), w().BibliographyMenu);
        QCOMPARE(w().PrefaceMenu->text(), QStringLiteral("Πρόλογος"));
        QCOMPARE(w().AbbreviationsMenu->text(), QStringLiteral("Συντομογραφίες"));
        QCOMPARE(w().BibliographyMenu->text(), QStringLiteral("Βιβλιογραφία"));
        // Two places and two widths, 603 and 700, so that a menu position that ignored the
        // window's own place would fail in at least one round.
        for (const QPoint &at : {QPoint(40, 30), QPoint(120, 90)}) {
            w().move(at);
            w().SetOuterWidth(at.x() == 40 ? 603 : 700);
            // The window system may apply a move later, so the test waits until the frame has
            // arrived before it measures anything.
            QTRY_COMPARE(w().frameGeometry().topLeft(), at);
            click(w().Pinakes_Button);
            QTRY_COMPARE(QApplication::activePopupWidget(), w().PinakesMenu);
            const QRect frame = w().frameGeometry();
            // The position is counted from the outer frame, not from the client area. With the
            // frame at (40, 30) the menu's x is the button's x plus 44, and its y is the button's
            // y plus its height plus 52.
            QCOMPARE(w().PinakesMenu->pos(),
                     QPoint(frame.left() + w().Pinakes_Button->x() + 4,
                            frame.top() + w().Pinakes_Button->y() + w().Pinakes_Button->height() + 22));
            w().PinakesMenu->close();
        }
        QVERIFY(interaction_.Opened.isEmpty());
    }

    void LauncherStartsWithTheProgramFolderAsItsOneArgument()
    {
        click(w().Morvanis_Label);
        click(w().MorvImage);
        // Each click starts one more.
        QCOMPARE(interaction_.Started.size(), std::size_t(2));
        // The program folder carries a closing slash, both in the state and in the argument.
        // QDir::currentPath() has none, so the loop adds one before comparing.
        const std::string folder = fixture_->Folder().string() + "/";
        QCOMPARE(ui_->State.ProgramDir, folder);
        for (const auto &started : interaction_.Started) {
            QCOMPARE(started.Program, QStringLiteral("content/MorvPres"));
            QCOMPARE(started.Arguments, QStringList{QFile::decodeName(folder.c_str())});
            QCOMPARE(started.CurrentDirectory + QLatin1Char('/'), QFile::decodeName(folder.c_str()));
        }
        QVERIFY(interaction_.Problems.isEmpty());

        interaction_.ShellResult = 2;
        click(w().Morvanis_Label);
        QCOMPARE(interaction_.Problems,
                 QStringList{QStringLiteral("Το πρόγραμμα της παρουσίασης δε βρέθηκε")});
        // The right button starts nothing.
        QTest::mouseClick(w().Morvanis_Label, Qt::RightButton, {}, QPoint(3, 3));
        // Two launches succeeded and the third failed but was still recorded; a fourth entry could
        // only come from the right button.
        QCOMPARE(interaction_.Started.size(), std::size_t(3));
    }

    void CopyrightDialogInItsDesignWithTheTextOfTheContentFolder()
    {
        pelmaro::guitest::WriteTextFile(fixture_->Folder() / "content/copyright.rtf",
                                        "{\\rtf1\\ansi {\\b Copyright} text\\par}");
        QPointer<QDialog> seen;
        // The handler runs inside the click on the label further down, while this function is
        // still active, so capturing its locals by reference holds.
        interaction_.OnModal = [&](QDialog &dialog) {
            seen = &dialog;
            auto *form = dynamic_cast<TCopyrightForm *>(&dialog);
            if (!form)
                return pelrida::UserInteraction::ResultCancel;
            // The checks sit in a void lambda because QCOMPARE and QVERIFY leave with a bare
            // return, which a function returning int cannot contain. A failed check thus skips the
            // remaining ones, and the dialog is still closed below.
            [&] {
                // With no parent, the dialog is not deleted along with the main window; freeing it
                // is up to the code that opened it.
                QCOMPARE(form->parent(), nullptr);
                QCOMPARE(form->windowTitle(), QStringLiteral("Λεξικό Δορβίλη"));
                QCOMPARE(form->size(), QSize(255, 288));
                QCOMPARE(form->Image1->geometry(), QRect(8, 8, 81, 81));
                QVERIFY(!form->Image1->pixmap().isNull());
                QCOMPARE(form->SiteLabel->pos(), QPoint(152, 16));
                QCOMPARE(form->SiteLabel->text(), QStringLiteral("www.example.org"));
                QCOMPARE(form->MailLabel->pos(), QPoint(144, 40));
                QCOMPARE(form->MailLabel->text(), QStringLiteral("info@example.org"));
                for (QLabel *link : {form->SiteLabel, form->MailLabel}) {
                    QVERIFY(link->font().underline());
                    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
                    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
                }
                QCOMPARE(form->CopyrightRTF->geometry(), QRect(8, 80, 241, 161));
                // The text can take the focus by a click but is passed over by the Tab key.
                QCOMPARE(form->CopyrightRTF->focusPolicy(), Qt::ClickFocus);
                QVERIFY(form->CopyrightRTF->isReadOnly());
                QCOMPARE(form->BitBtn1->geometry(), QRect(70, 252, 113, 25));
                QCOMPARE(form->BitBtn1->text(), QStringLiteral("OK"));
                QVERIFY(form->BitBtn1->isDefault());
                // The text is read when the dialog becomes active.
                form->show();
                QVERIFY(QTest::qWaitForWindowActive(form));
                QCOMPARE(plainText(*form->CopyrightRTF), QStringLiteral("Copyright text"));
            }();
            // OK closes the dialog as Cancel.
            form->BitBtn1->click();
            return form->result() == QDialog::Rejected ? pelrida::UserInteraction::ResultCancel
                                                       : pelrida::UserInteraction::ResultOk;
        };
        // The whole life of the dialog lies within this click: it is created, handed to the
        // handler, closed and freed before the next line runs.
        click(w().CopyrightLabel);
        // The dialog is freed when it closes.
        QVERIFY(interaction_.Dialog.isNull());
        QVERIFY(seen.isNull());
        // The focus returns through window activation events, so it is polled for instead of being
        // compared once.
        QTRY_COMPARE(QApplication::focusWidget(), w().Entry_Text);
        QVERIFY(interaction_.Problems.isEmpty());
    }

    void CopyrightDialogReloadsItsTextAtEveryActivation()
    {
        const auto file = fixture_->Folder() / "content/copyright.rtf";
        pelmaro::guitest::WriteTextFile(file, "{\\rtf1 first}");
        TCopyrightForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(plainText(*form.CopyrightRTF), QStringLiteral("first"));

        pelmaro::guitest::WriteTextFile(file, "{\\rtf1 second}");
        // The form can only become active again after losing activation, so the main window takes
        // it in between. The file has already changed by then, which shows that the change alone
        // does not reload the text.
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
        // Not read while inactive.
        QCOMPARE(plainText(*form.CopyrightRTF), QStringLiteral("first"));
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(plainText(*form.CopyrightRTF), QStringLiteral("second"));

        // A missing file leaves the text as it was.
        std::filesystem::remove(file);
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(plainText(*form.CopyrightRTF), QStringLiteral("second"));
        QVERIFY(interaction_.Problems.isEmpty());
    }

    void CopyrightLinksOpenTheWebAndMailAddresses()
    {
        TCopyrightForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // No copyright file in the fixture.
        QVERIFY(form.CopyrightRTF->PlainText().empty());
        // The targets are not the label texts: the web target gains a scheme and a closing slash,
        // the mail target the mailto scheme.
        click(form.SiteLabel);
        click(form.MailLabel);
        QCOMPARE(interaction_.Opened, (QStringList{QStringLiteral("https://www.example.org/"),
                                                   QStringLiteral("mailto:info@example.org")}));
        QVERIFY(interaction_.Problems.isEmpty());
        // Zero lies in the failure range as well. Each link has its own message, and they are
        // expected in the order of the clicks.
        interaction_.ShellResult = 0;
        click(form.SiteLabel);
        click(form.MailLabel);
        QCOMPARE(
            interaction_.Problems,
            (QStringList{
                QStringLiteral("Δεν είναι δυνατή η ενεργοποίηση του προγράμματος περιήγησης στο διαδίκτυο"),
                QStringLiteral("Δεν είναι δυνατή η ενεργοποίηση του προγράμματος διαχείρισης email")}));
    }

    void DesktopOpensOnlyFilesThatExist()
    {
        // The default interaction: a missing document is the shell's "file not found" and
        // launches nothing; a missing program likewise.
        pelrida::UserInteraction desktop;
        // The object is called directly, so the recorder installed by init() plays no part. The 2
        // returned here is the same value the other tests feed in through ShellResult.
        QCOMPARE(desktop.ShellOpen(QStringLiteral("content/Pelmaro.htm")), 2);
        QCOMPARE(desktop.ShellStart(QStringLiteral("content/MorvPres"), {QStringLiteral("/x/")}), 2);
    }

    void DesktopStartsAProgramDetachedWithItsArgumentWholeAndCaseIgnored()
    {
        // A program in "Content" started as "content/...", as from a hard-disk installation, in a
        // folder whose name holds blanks, quotes, a percent sign and Greek letters.
        QTemporaryDir dir;
        // A command line put through a shell would mangle this name: the blanks would split it
        // into several arguments and $HOME would be replaced. The argument count and text written
        // by the script reveal either.
        const std::filesystem::path folder =
            std::filesystem::path(QFile::encodeName(dir.path()).toStdString()) / "Λεξικό \"100%\" 'x' $HOME";
        const auto program = folder / "Content/MorvPres";
        // The script writes to a temporary name and renames it at the end, so the waiting test
        // never finds a half-written result. Both names are relative and land in the directory the
        // script was started in.
        pelmaro::guitest::WriteTextFile(program,
                                        "#!/bin/sh\nprintf '%s|%s|%s' \"$PWD\" \"$#\" \"$1\" > started.tmp\n"
                                        "mv started.tmp started\n");
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        // The current directory belongs to the whole process. It is put back before the first
        // check, because a failing check returns at once and would leave later tests in a folder
        // that QTemporaryDir is about to delete.
        const auto saved = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        pelrida::UserInteraction desktop;
        const QString argument = QFile::decodeName((folder.string() + "/").c_str());
        const int result = desktop.ShellStart(QStringLiteral("content/MorvPres"), {argument});
        std::filesystem::current_path(saved);
        QVERIFY(result > 32);
        QFile started(QFile::decodeName((folder / "started").c_str()));
        // The result above 32 says only that the program was started. It runs on its own, so its
        // output is waited for, up to ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(started.exists(), 10000);
        QVERIFY(started.open(QIODevice::ReadOnly));
        // The expected text is the folder, then 1 as the number of arguments, then the folder
        // again with its closing slash, parted by bars.
        QCOMPARE(QString::fromUtf8(started.readAll()),
                 QFile::decodeName(folder.c_str()) + QStringLiteral("|1|") + argument);
    }
};

PELMARO_GUI_TEST_MAIN(MainLexDocumentsTest)

#include "MainLexDocumentsTest.moc"
