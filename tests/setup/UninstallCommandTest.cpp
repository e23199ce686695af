// The removal command of the catalogue window: the question, and the removal's steps recorded
// instead of acting on the machine.

#include <ClickableLabel.h>
#include <ConfirmUninstallFormU.h>
#include <EntryFormU.h>
#include <Removal.h>
#include <UserInteraction.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Plays the user for the form under test: it notes dialog titles and message texts, and answers
// the confirmation dialog by pressing Keys in order. A dialog of another type is answered with
// ResultCancel without being shown.
class ConfirmInteraction : public pelrida::UserInteraction
{
public:
    void PlainMessage(const QString &text) override { Messages << text; }
    int ExecModal(QDialog &dialog) override
    {
        Dialogs << dialog.windowTitle();
        auto *form = dynamic_cast<TConfirmUninstallForm *>(&dialog);
        if (form == nullptr)
            return ResultCancel;
        // The dialog is shown, not executed, because the keys are sent from this same function and
        // exec() would not return until the dialog was closed.
        dialog.show();
        // The focus comes with the activation, as when the dialog opens modally.
        if (!QTest::qWaitForWindowActive(&dialog))
            return 0;
        // Taken before the first key, since a Tab would already have moved the focus.
        FirstFocus = dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString();
        // Each key goes where the focus is, as the keyboard's would.
        for (const Qt::Key key : Keys) {
            // A key may have closed the dialog; the keys left over are then dropped.
            if (!dialog.isVisible())
                break;
            QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, key);
        }
        // A dialog still open after its last key counts as unanswered and gives 0.
        const int result = dialog.isVisible() ? 0 : dialog.result();
        dialog.hide();
        return result;
    }

    // The object outlives a single test and init() does not reset Keys, so a test that opens the
    // dialog sets its own.
    QList<Qt::Key> Keys{Qt::Key_Escape};
    QString FirstFocus;
    QStringList Dialogs;
    QStringList Messages;
};

// Notes each step in Steps instead of carrying it out. Writable and Startable choose the result of
// the two steps that can fail here, so a test can stop the removal at either point.
class RecordedRemoval : public pelrida::setup::RemovalActions
{
public:
    // Answers a question and adds no entry, so Steps holds actions alone.
    std::string DesktopDir() override { return Desktop; }
    void DeleteDesktopShortcut() override { Steps.push_back("delete shortcut"); }
    bool WriteBatchFile(const std::string &path, const std::string &) override
    {
        // Noted before the result is known: a failed write still counts as a step, which the
        // expected numbers in StepThatFailsIsTold_data() include.
        Steps.push_back("write " + path);
        return Writable;
    }
    void PostQuit(const std::string &title) override { Steps.push_back("quit " + title); }
    bool StartBatchFile(const std::string &path) override
    {
        Steps.push_back("start " + path);
        return Startable;
    }
    void Terminate() override { Steps.push_back("terminate"); }

    std::string Desktop;
    bool Writable = true;
    bool Startable = true;
    std::vector<std::string> Steps;
};

} // namespace

// Clicks the uninstall label or icon of a real TEntryForm and looks at what reached interaction_
// and removal_. Qt Test runs all functions on one object, with init() and cleanup() around each
// data row: the form and the recorder are new each time, while dir_, state_ and interaction_ carry
// over.
class UninstallCommandTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(dir_.isValid());
        // Ends with the separator, which is why the tests add "/" to the current path before
        // comparing.
        folder_ = dir_.path().toStdString() + "/Λεξικό Πελμάρο/";
        // Also makes folder_ itself, and accepts folders left by an earlier test in the same dir_.
        fs::create_directories(folder_ + "Data");
        std::ofstream(folder_ + "Pelmaro") << "program";
        // Set before the form is built, so that whatever the form asks from its constructor on
        // reaches the recorder.
        pelrida::SetInteraction(&interaction_);
        interaction_.Messages.clear();
        interaction_.Dialogs.clear();
        form_ = std::make_unique<TEntryForm>(state_, std::vector<std::string>{"MorvPres", folder_});
        removal_ = std::make_shared<RecordedRemoval>();
        removal_->Desktop = dir_.path().toStdString() + "/desktop";
        // Shared with the form: the test reads the steps through its own pointer after the click.
        form_->Removal = removal_;
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        // Comes after the form is built, so a current path equal to folder_ later in a test was
        // set after this point and is not left over from the constructor or an earlier test.
        fs::current_path(dir_.path().toStdString());
    }

    void cleanup()
    {
        // The form goes while its interaction is still registered, in the reverse order of init().
        form_.reset();
        pelrida::SetInteraction(nullptr);
    }

    // Holds the dialog to fixed texts, positions and sizes without showing it, so a changed layout
    // or wording fails here and not in the tests that press keys.
    void ConfirmationDialogHasItsDesign()
    {
        TConfirmUninstallForm dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Απεγκατάσταση Λεξικού"));
        QCOMPARE(dialog.size(), QSize(292, 153));
        QCOMPARE(dialog.Image1->geometry(), QRect(16, 12, 45, 45));
        QVERIFY(!dialog.Image1->pixmap().isNull());
        QCOMPARE(dialog.Memo1->geometry(), QRect(72, 16, 209, 89));
        QVERIFY(dialog.Memo1->isReadOnly());
        QVERIFY(dialog.Memo1->font().bold());
        QCOMPARE(dialog.Memo1->toPlainText(),
                 QStringLiteral("Πρόκειται να απεγκατασταθεί το Λεξικό Πελμάρο από το σκληρό σας δίσκο.\n\n"
                                "Να συνεχιστεί η διαδικασία;"));
        QCOMPARE(dialog.BitBtn1->geometry(), QRect(28, 112, 101, 25));
        QCOMPARE(dialog.BitBtn1->text(), QStringLiteral("Ναι"));
        QVERIFY(dialog.BitBtn1->isDefault());
        QCOMPARE(dialog.BitBtn2->geometry(), QRect(156, 112, 101, 25));
        QCOMPARE(dialog.BitBtn2->text(), QStringLiteral("Όχι"));
        // The tab order from the dialog itself: the first control is the one that opens focused.
        QList<QWidget *> tabOrder;
        // The focus chain is a ring, so the walk ends when it comes back to the dialog. Widgets
        // that Tab does not stop at are left out.
        for (QWidget *w = dialog.nextInFocusChain(); w != &dialog; w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus)
                tabOrder << w;
        QCOMPARE(tabOrder, (QList<QWidget *>{dialog.BitBtn1, dialog.BitBtn2, dialog.Memo1}));
    }

    // Only "Ναι" removes: the dialog opens on it, one Tab leads to "Όχι", a second to the memo,
    // which keeps Enter to itself, and a third back to "Ναι".
    void OnlyYesRemoves_data()
    {
        QTest::addColumn<QList<Qt::Key>>("keys");
        QTest::addColumn<bool>("removes");
        QTest::newRow("Enter on Ναι") << QList<Qt::Key>{Qt::Key_Return} << true;
        QTest::newRow("keypad Enter on Ναι") << QList<Qt::Key>{Qt::Key_Enter} << true;
        QTest::newRow("Space on Ναι") << QList<Qt::Key>{Qt::Key_Space} << true;
        // "Ναι" is the default button, but Enter has to press the button with the focus; this row
        // fails if the default wins.
        QTest::newRow("Tab, Enter on Όχι") << QList<Qt::Key>{Qt::Key_Tab, Qt::Key_Return} << false;
        QTest::newRow("Tab, keypad Enter on Όχι") << QList<Qt::Key>{Qt::Key_Tab, Qt::Key_Enter} << false;
        QTest::newRow("Tab, Space on Όχι") << QList<Qt::Key>{Qt::Key_Tab, Qt::Key_Space} << false;
        QTest::newRow("Tab, Escape") << QList<Qt::Key>{Qt::Key_Tab, Qt::Key_Escape} << false;
        QTest::newRow("Escape") << QList<Qt::Key>{Qt::Key_Escape} << false;
        // Enter must leave the dialog open, and Escape then closes it. Had Enter confirmed, the
        // dialog would be gone before Escape and Steps would not be empty.
        QTest::newRow("Tab, Tab, Enter in the memo")
            << QList<Qt::Key>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return, Qt::Key_Escape} << false;
        // Goes once round the ring, Ναι, Όχι, memo, Ναι, so it also needs the memo to let Tab
        // through.
        QTest::newRow("Tab three times, Enter on Ναι")
            << QList<Qt::Key>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return} << true;
        QTest::newRow("Shift-Tab to the memo, Shift-Tab, Enter on Όχι")
            << QList<Qt::Key>{Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Return} << false;
    }
    void OnlyYesRemoves()
    {
        QFETCH(QList<Qt::Key>, keys);
        QFETCH(bool, removes);
        interaction_.Keys = keys;
        QTest::mouseClick(form_->UninstallLabel, Qt::LeftButton, {}, QPoint(4, 4));
        // Checks just whether the removal began; the order of its steps is checked in
        // ConfirmingRemovesInOrderAndEndsTheLauncher().
        QCOMPARE(removal_->Steps.empty(), !removes);
        // The same in every row, because it is noted before the row's keys are pressed.
        QCOMPARE(interaction_.FirstFocus, QStringLiteral("BitBtn1"));
        QVERIFY(interaction_.Messages.isEmpty());
        // Holds for rows that decline too: the working folder moves to the program folder whatever
        // the answer.
        QCOMPARE(fs::current_path().string() + "/", folder_);
    }

    void DecliningTouchesNothing()
    {
        interaction_.Keys = {Qt::Key_Escape};
        QTest::mouseClick(form_->UninstallLabel, Qt::LeftButton, {}, QPoint(4, 4));
        // Comparing the whole list also shows that the question is asked once and that no second
        // dialog follows a "no".
        QCOMPARE(interaction_.Dialogs, QStringList{QStringLiteral("Απεγκατάσταση Λεξικού")});
        QVERIFY(removal_->Steps.empty());
        QVERIFY(interaction_.Messages.isEmpty());
        QCOMPARE(fs::current_path().string() + "/", folder_);
    }

    void ConfirmingRemovesInOrderAndEndsTheLauncher_data()
    {
        QTest::addColumn<bool>("fromIcon");
        QTest::newRow("label") << false;
        QTest::newRow("icon") << true;
    }

    void ConfirmingRemovesInOrderAndEndsTheLauncher()
    {
        QFETCH(bool, fromIcon);
        interaction_.Keys = {Qt::Key_Return}; // "Ναι" is the default button
        QTest::mouseClick(fromIcon ? form_->InstallImage : form_->UninstallLabel, Qt::LeftButton, {},
                          QPoint(4, 4));
        const std::string batch = removal_->Desktop + "/uninst.bat";
        // The interpreter starts before the dictionary is asked to quit, so a failed start leaves
        // the dictionary running. Ending the launcher comes last, as nothing could follow it.
        QCOMPARE(removal_->Steps,
                 (std::vector<std::string>{"delete shortcut", "write " + batch, "start " + batch,
                                           "quit Λεξικό Πελμάρο", "terminate"}));
        QVERIFY(interaction_.Messages.isEmpty());
        QCOMPARE(fs::current_path().string() + "/", folder_);
    }

    // A step that fails is told, the dictionary is not asked to quit and the launcher stays.
    void StepThatFailsIsTold_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("startable");
        QTest::addColumn<int>("steps");
        // Two steps are noted, the shortcut and the failed write; in the next row the failed start
        // makes three.
        QTest::newRow("batch file cannot be written") << false << true << 2;
        QTest::newRow("interpreter does not start") << true << false << 3;
    }

    void StepThatFailsIsTold()
    {
        QFETCH(bool, writable);
        QFETCH(bool, startable);
        QFETCH(int, steps);
        removal_->Writable = writable;
        removal_->Startable = startable;
        interaction_.Keys = {Qt::Key_Return};
        QTest::mouseClick(form_->UninstallLabel, Qt::LeftButton, {}, QPoint(4, 4));
        // Exactly one message is expected, so a failure must not be told twice.
        QCOMPARE(interaction_.Messages,
                 QStringList{QString::fromUtf8(pelrida::setup::UninstallProblemsMessage)});
        // With 2 or 3 entries the list ends at the failed step, so neither "quit" nor "terminate"
        // can have been added after it.
        QCOMPARE(removal_->Steps.size(), std::size_t(steps));
        QCOMPARE(fs::current_path().string() + "/", folder_);
    }

private:
    QTemporaryDir dir_;
    std::string folder_;
    pelrida::PelridaState state_;
    ConfirmInteraction interaction_;
    // Declared after state_ and interaction_, so it is destroyed before them.
    std::unique_ptr<TEntryForm> form_;
    std::shared_ptr<RecordedRemoval> removal_;
};

// The environment is pointed at a temporary home before QApplication exists, so that settings,
// desktop and runtime files stay out of the user's folders. The home is declared first and so is
// removed after the application has gone.
int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
    qputenv("XDG_DESKTOP_DIR", QFile::encodeName(home.path() + QStringLiteral("/desktop")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    UninstallCommandTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "UninstallCommandTest.moc"
