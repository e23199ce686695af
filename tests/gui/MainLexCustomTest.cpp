// The user-entry commands of the main window: the menu, listing, inserting, modifying and deleting
// through the entry dialog, the folder of the user's entries and its dialog, and what the user is
// told when a change cannot be saved.

#include "MainLexFixture.h"

#include <Cp1253Text.h>
#include <DataFiles.h>
#include <DictionaryFixture.h>
#include <InsertEntryfrmU.h>
#include <MainLexU.h>
#include <RichEditControl.h>
#include <SelectCustomDirFormU.h>
#include <UserInteraction.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include <filesystem>
#include <fstream>
#include <functional>

using pelmaro::guitest::FixtureDictionary;
using pelmaro::guitest::MainWindowUnderTest;
using pelmaro::guitest::TypeText;

namespace fs = std::filesystem;

namespace {

// Shows each modal dialog for real, lets the test act on it, and answers the questions and
// messages, recording what was shown.
class CustomInteraction : public pelrida::UserInteraction
{
public:
    // Handler for the folder dialog, run while it is on screen. Left unset, the dialog is
    // cancelled as soon as it has been shown.
    std::function<void(pelrida::TSelectCustomDirForm &)> Folder;
    std::function<void(TInsertEntryFrm &)> Entry;
    // Yes unless a test says otherwise, so a deletion goes through without the test setting an
    // answer.
    int Answer = ResultYes;
    // Dialogs holds object names in the order of opening, and Questions holds "caption: text".
    // Tests compare whole lists, so an unexpected extra dialog or message fails them too.
    QStringList Dialogs, Plain, Problems, Questions;

    // Stands in for a blocking modal loop: the handler runs at once and the method returns when it
    // is done. A command that opens dialogs has therefore finished, changes included, when its
    // trigger() returns.
    int ExecModal(QDialog &dialog) override
    {
        Dialogs << dialog.objectName();
        // Clears the result of an earlier run, so that 0 at the end can only mean that this run
        // set no other result.
        dialog.setResult(0);
        dialog.show();
        // The dialog's type picks the handler. A dialog of another type, or one whose handler is
        // unset, falls through both branches and is cancelled below.
        if (auto *folder = dynamic_cast<pelrida::TSelectCustomDirForm *>(&dialog); folder && Folder)
            Folder(*folder);
        else if (auto *entry = dynamic_cast<TInsertEntryFrm *>(&dialog); entry && Entry)
            Entry(*entry);
        // A dialog the test left open is cancelled, as a person would close it.
        if (dialog.isVisible())
            dialog.done(ResultCancel);
        // QDialog::reject() leaves 0, which is turned into ResultCancel here so that callers see
        // one value for every way of cancelling.
        return dialog.result() == 0 ? ResultCancel : dialog.result();
    }
    void PlainMessage(const QString &text) override { Plain << text; }
    void ProblemMessage(const QString &text) override { Problems << text; }
    int YesNoQuestion(const QString &text, const QString &caption) override
    {
        Questions << caption + ": " + text;
        return Answer;
    }
};

// Reads the variable on each call. If it were unset the path would be empty, and "Pelmaro.ini"
// would then be looked for in the current directory.
std::filesystem::path configHome()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME").toStdString();
}

// Window texts and dialog state are held as Windows-1253 bytes. They are converted before being
// compared with the Unicode literals of the tests.
QString u(const std::string &cp1253)
{
    return pelmaro::forms::FromCp1253(cp1253);
}

} // namespace

// A test first puts the files it needs on disk, then calls start(), which builds the window, then
// sets the dialog handlers and triggers commands. Files meant to be seen at start-up must exist
// before start(). The dictionary fixture lasts for the whole run, so cleanup() has to take away
// whatever a test added to it.
class MainLexCustomTest : public QObject
{
    Q_OBJECT

private:
    // Declared before ui_, which is built from it, so that on destruction the window goes first.
    std::unique_ptr<FixtureDictionary> fixture_;
    std::unique_ptr<MainWindowUnderTest> ui_;
    // A new temporary folder for each test, used as the place a user might choose for the entries.
    std::unique_ptr<pelmaro::fixture::TempDir> folder_;
    // Registered by address for the whole run, so it is reset by assignment and never replaced by
    // another object.
    CustomInteraction interaction_;

    // Valid only after start(); before that ui_ is null.
    TMainLex &w() { return *ui_->Window; }

    // Builds a new window over the shared fixture and waits until it is exposed, so that focus,
    // clicks and positions work on a window that is really on screen.
    void start()
    {
        ui_ = std::make_unique<MainWindowUnderTest>(*fixture_);
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
    }

    // Runs as from a hard-disk installation: the user's files go to the program folder's Data.
    void installed()
    {
        // The presence of this file in the program folder makes the run count as installed. It has
        // to be there before start(), and cleanup() removes it so that the next test is not
        // installed.
        std::ofstream(fixture_->Folder() / "Pelmaro") << "program";
        // Without further options fs::permissions replaces the whole mode, so the file ends up
        // with owner read and write only, whatever the umask gave it.
        fs::permissions(fixture_->Folder() / "Pelmaro", fs::perms::owner_read | fs::perms::owner_write);
    }

    // Looks a headword up the way a user does, by typing it. The box is emptied first, so a
    // headword already in it is typed again from nothing and looked up afresh, which tests rely on
    // after a change.
    void show(const QString &headword)
    {
        w().Entry_Text->setFocus();
        w().Entry_Text->clear();
        TypeText(w().Entry_Text, headword);
    }

    // The visible texts in list order. An entry of the user's own ends in " *", while a dictionary
    // entry that only carries the user's addition has no star: "equity swap *" but "supply".
    QStringList rows()
    {
        QStringList texts;
        for (int i = 0; i < w().Entries_List->count(); ++i)
            texts << w().Entries_List->RowText(i);
        return texts;
    }

    // trigger() does nothing on a disabled action, so the check makes a disabled command fail here
    // instead of passing unnoticed.
    void command(QAction *item)
    {
        QVERIFY(item->isEnabled());
        item->trigger();
    }

    // The entry dialog filled and accepted.
    void enter(const QString &english, const QString &greek, const QString &description)
    {
        // Only installs the handler; it runs when a later command opens the dialog, and stays in
        // place until replaced. The texts are captured by value because the arguments are gone by
        // then. Clicking OK goes through the dialog's own field checks, and a refused entry leaves
        // the dialog open for ExecModal to cancel.
        interaction_.Entry = [=](TInsertEntryFrm &d) {
            d.InsertEntry_Text->setText(english);
            d.InsertEntry_Trans->setText(greek);
            d.InsertEntry_Descr->setPlainText(description);
            QTest::mouseClick(d.InsertOk_Button, Qt::LeftButton);
        };
    }

    // The folder dialog answered with folder.
    void chooseFolder(const fs::path &folder)
    {
        // Also runs later, when a command asks for the folder. The folder need not exist yet: the
        // first-insertion test passes one that was never created.
        interaction_.Folder = [=](pelrida::TSelectCustomDirForm &d) {
            d.Dir_Edit->setText(QString::fromStdString(folder.string()));
            QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
        };
    }

private slots:
    void initTestCase()
    {
        fixture_ = std::make_unique<FixtureDictionary>();
        // Must come before any window or dialog is used, since all modal dialogs and messages of
        // the tests go through this object.
        pelrida::SetInteraction(&interaction_);
    }
    // Takes the pointer back before the test object, and interaction_ with it, is destroyed.
    void cleanupTestCase() { pelrida::SetInteraction(nullptr); }
    void init()
    {
        // Assigning a fresh object drops the handlers and records of the last test and restores
        // the Yes answer, while the registered address stays the same.
        interaction_ = CustomInteraction{};
        folder_ = std::make_unique<pelmaro::fixture::TempDir>();
    }
    // Runs after a failed test as well, so it cannot count on how far the test got: the popup, the
    // window and any of the files may or may not be there.
    void cleanup()
    {
        // The menu test ends with its menu still open; it is closed while its window still exists.
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        // The window goes before the files it worked with are removed.
        ui_.reset();
        fixture_->RemoveUserEntries();
        // fs::remove only returns false for a file that is not there, so tests that wrote no user
        // files pass through here without an error.
        for (const char *name : {"PelmaroIC.tbo", "PelmaroHIC.tbo", "PelmaroC.tbo"})
            fs::remove(fixture_->Folder() / "data" / name);
        fs::remove(fixture_->Folder() / "Pelmaro");
        // A settings file left behind would name a folder for the next test, which would then not
        // be asked for one on its first insertion.
        fs::remove(configHome() / "Pelmaro.ini");
        folder_.reset();
    }

    // With no entry shown, the menu offers listing and inserting but neither modifying nor
    // deleting.
    void MenuDropsDownBelowTheButton()
    {
        start();
        QTest::mouseClick(w().CustomEntries_Button, Qt::LeftButton);
        // Retried, because the popup may become active only after further events have been
        // handled.
        QTRY_COMPARE(QApplication::activePopupWidget(), w().CustomEntriesMenu);
        const QRect frame = w().frameGeometry();
        // The position is counted from the window frame, not its client area. With a frame at
        // (100, 50) and a button at (10, 5) that is 25 high, the menu opens at x = 100 + 10 + 4 =
        // 114 and y = 50 + 5 + 25 + 22 = 102.
        QCOMPARE(w().CustomEntriesMenu->pos(), QPoint(frame.left() + w().CustomEntries_Button->x() + 4,
                                                      frame.top() + w().CustomEntries_Button->y() +
                                                          w().CustomEntries_Button->height() + 22));
        QVERIFY(w().CustomEntriesItem->isEnabled() && w().InsertEntryItem->isEnabled());
        QVERIFY(!w().ModifyEntryItem->isEnabled() && !w().DeleteEntryItem->isEnabled());
    }

    // Listing only reads, so it must not ask for a folder even when none has been chosen.
    void ListingShowsTheUsersEntriesWithoutAFolder()
    {
        fixture_->AddUserEntries();
        start();
        // Puts text in the entry box, so that the check below can see the listing command empty
        // it.
        show(QStringLiteral("cost"));
        command(w().CustomEntriesItem);
        QCOMPARE(w().Entry_Text->text(), QString());
        QCOMPARE(rows(), (QStringList{"equity premium *", "equity swap *", "supply"}));
        QVERIFY(interaction_.Dialogs.isEmpty());
    }

    // The first insertion opens both dialogs in one command, the folder before the entry, and
    // creates the chosen folder with its Data subfolder. The choice is kept for the second
    // insertion.
    void FirstInsertionAsksForTheFolderAndTheSecondDoesNot()
    {
        start();
        chooseFolder(folder_->path() / "mine");
        enter(QStringLiteral("cost price"), QStringLiteral("τιμή κόστους"),
              QStringLiteral("Line one\nline two"));
        command(w().InsertEntryItem);
        QCOMPARE(interaction_.Dialogs, (QStringList{"SelectCustomDirForm", "InsertEntryFrm"}));
        QVERIFY(fs::exists(folder_->path() / "mine/Data/PelmaroIC.tbo"));
        std::ifstream settings(configHome() / "Pelmaro.ini");
        std::string first;
        std::getline(settings, first);
        // The settings file has lines ending in CR LF and getline removes only the LF. The test
        // for empty comes first because back() must not be called on an empty string.
        if (!first.empty() && first.back() == '\r')
            first.pop_back();
        QCOMPARE(first, (folder_->path() / "mine").string());
        QVERIFY(interaction_.Problems.isEmpty());

        show(QStringLiteral("cost price"));
        QCOMPARE(w().Entry_Label->text(), QStringLiteral("cost price"));
        QCOMPARE(w().Trans_Label->text(), QStringLiteral("τιμή κόστους"));
        // A line break typed in the memo comes back in the display as a blank followed by CR LF.
        QVERIFY(u(w().Description_Text->PlainText()).contains(QStringLiteral("Line one \r\nline two")));
        // Looked up by its Greek headword, the entry is shown the other way round, with the
        // English headword as the translation.
        show(QStringLiteral("τιμή κόστους"));
        QCOMPARE(w().Trans_Label->text(), QStringLiteral("cost price"));

        // Forgets the dialogs of the first insertion, so the next comparison sees only those of
        // the second.
        interaction_.Dialogs.clear();
        // No Greek headword: the description alone is enough for the entry to be accepted.
        enter(QStringLiteral("wage rate"), QString(), QStringLiteral("rate"));
        command(w().InsertEntryItem);
        QCOMPARE(interaction_.Dialogs, (QStringList{"InsertEntryFrm"}));
        show(QStringLiteral("wage rate"));
        // value(0) gives an empty string for an empty list, so a missing row fails the comparison
        // instead of stopping the program.
        QCOMPARE(rows().value(0), QStringLiteral("wage rate *"));
    }

    // Giving up the folder has to end the whole insertion: no entry dialog follows, no settings
    // file is written and no file name is set in the state.
    void CancelledFolderDialogChangesNothing()
    {
        start();
        interaction_.Folder = [](pelrida::TSelectCustomDirForm &d) {
            QTest::keyClick(d.Dir_Edit, Qt::Key_Escape);
        };
        // Set although it should not run. If the entry dialog did open, it would be accepted and
        // the checks below would notice.
        enter(QStringLiteral("never"), QStringLiteral("ποτέ"), QString());
        command(w().InsertEntryItem);
        QCOMPARE(interaction_.Dialogs, (QStringList{"SelectCustomDirForm"}));
        QVERIFY(!fs::exists(configHome() / "Pelmaro.ini"));
        QVERIFY(ui_->State.CustomEnglishIndexFile.empty());
    }

    // A settings file that names a folder which is no longer there must lead to the same question
    // as having no settings, but with the dialog told that the old folder was invalid.
    void MissingFolderOfTheSettingsFileAsksAgain()
    {
        // "gone" is never created. The file has to be written before start() for the window to
        // find it.
        std::ofstream(configHome() / "Pelmaro.ini") << (folder_->path() / "gone").string() << "\r\n";
        start();
        QString mode;
        // Capturing by reference works here because the handler runs inside command(), while mode
        // is still in scope.
        interaction_.Folder = [&](pelrida::TSelectCustomDirForm &d) {
            mode = d.DirMode;
            QCOMPARE(d.windowTitle(), QStringLiteral("Επιλογή φακέλου για επεξεργασμένα λήμματα"));
            d.Dir_Edit->setText(QString::fromStdString((folder_->path() / "new").string() + "/"));
            QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
        };
        enter(QStringLiteral("cost price"), QString(), QStringLiteral("x"));
        command(w().InsertEntryItem);
        // mode is filled only by the handler, so this also fails when the dialog never opened.
        QCOMPARE(mode, QStringLiteral("INVALID"));
        // A folder chosen with a trailing separator: one separator before Data.
        QCOMPARE(QString::fromStdString(ui_->State.CustomEnglishIndexFile),
                 QString::fromStdString((folder_->path() / "new/Data/PelmaroIC.tbo").string()));
        QVERIFY(fs::exists(folder_->path() / "new/Data/PelmaroIC.tbo"));
        // Choosing a folder must leave the program folder as the working directory.
        QCOMPARE(QString::fromStdString(fs::current_path().string()),
                 QString::fromStdString(fixture_->Folder().string()));
    }

    // An installed program already has a place for the entries, so the first insertion opens the
    // entry dialog straight away.
    void InstalledProgramKeepsTheEntriesInItsOwnDataFolder()
    {
        installed();
        start();
        enter(QStringLiteral("cost price"), QString(), QStringLiteral("x"));
        command(w().InsertEntryItem);
        QCOMPARE(interaction_.Dialogs, (QStringList{"InsertEntryFrm"}));
        QCOMPARE(interaction_.Problems, QStringList{});
        // "Data" is the program folder's "data", letter case aside.
        QVERIFY(fs::exists(fixture_->Folder() / "data/PelmaroIC.tbo"));
    }

    // The last column tells the user's own entries from those of the dictionary: headwords can be
    // edited only in the former, while for the latter only the user's addition can. "wage" has no
    // addition, so its memo starts empty.
    void ModifyShowsTheEntrysValuesByKind_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("greek");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("headwordsEnabled");
        QTest::newRow("user entry, English") << "equity premium"
                                             << "equity premium"
                                             << "ασφάλιστρο κινδύνου"
                                             << "Equity premium: extra return.\r\n"
                                             << true;
        // Looked up in Greek, the entry must still fill the English and Greek fields the same way
        // as the row above.
        QTest::newRow("user entry, Greek") << "ασφάλιστρο κινδύνου"
                                           << "equity premium"
                                           << "ασφάλιστρο κινδύνου"
                                           << "Equity premium: extra return.\r\n"
                                           << true;
        QTest::newRow("dictionary entry") << "wage"
                                          << "wage"
                                          << "μισθός"
                                          << "" << false;
        QTest::newRow("entry with an addition") << "supply"
                                                << "supply"
                                                << "προσφορά"
                                                << "My own note on supply. \r\n"
                                                << false;
    }
    // The handler only looks and leaves the dialog open, so ExecModal cancels it. That also shows
    // that a cancelled change leaves the display alone.
    void ModifyShowsTheEntrysValuesByKind()
    {
        QFETCH(QString, typed);
        QFETCH(QString, english);
        QFETCH(QString, greek);
        QFETCH(QString, description);
        QFETCH(bool, headwordsEnabled);
        fixture_->AddUserEntries();
        installed();
        start();
        show(typed);
        QVERIFY(w().ModifyEntryItem->isEnabled());
        bool checked = false;
        interaction_.Entry = [&](TInsertEntryFrm &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Τροποποίηση Λήμματος"));
            QCOMPARE(d.InsertOk_Button->text(), QStringLiteral("Ok"));
            QCOMPARE(d.InsertEntry_Text->text(), english);
            QCOMPARE(d.InsertEntry_Trans->text(), greek);
            // toPlainText() separates lines with LF and the expected texts use CR LF. The
            // replacement works on a copy, as replace() changes the string it is called on.
            QCOMPARE(d.InsertEntry_Descr->toPlainText(), QString(description).replace("\r\n", "\n"));
            QCOMPARE(d.InsertEntry_Text->isEnabled(), headwordsEnabled);
            QCOMPARE(d.InsertEntry_Trans->isEnabled(), headwordsEnabled);
            // With both headword fields disabled, the memo is the first field that can take the
            // focus.
            if (!headwordsEnabled)
                QCOMPARE(d.focusWidget(), d.InsertEntry_Descr);
            checked = true;
        };
        command(w().ModifyEntryItem);
        // Fails if the dialog never opened or if a comparison in the handler failed, since a
        // failed QCOMPARE returns from the lambda before checked is set.
        QVERIFY(checked);
        QVERIFY2(!w().Entry_Label->text().isEmpty(), "cancelled: the display stays");
    }

    // First the headwords and text of a user entry are changed, then a dictionary entry receives
    // an addition.
    void ModifyChangesEntriesAndAdditions()
    {
        fixture_->AddUserEntries();
        installed();
        start();
        show(QStringLiteral("equity premium"));
        enter(QStringLiteral("risk premium"), QStringLiteral("ασφάλιστρο"), QStringLiteral("changed"));
        command(w().ModifyEntryItem);
        QVERIFY(interaction_.Problems.isEmpty());
        // After the change the list is empty, so the renamed entry has to be looked up again.
        QCOMPARE(w().Entries_List->count(), 0);
        show(QStringLiteral("equity premium"));
        // Asks only that the old headword no longer brings up its entry; what is displayed instead
        // is left open.
        QVERIFY(w().Entry_Label->text() != QStringLiteral("equity premium"));
        show(QStringLiteral("risk premium"));
        QCOMPARE(w().Entry_Label->text(), QStringLiteral("risk premium"));
        QCOMPARE(w().Trans_Label->text(), QStringLiteral("ασφάλιστρο"));

        // An addition to a dictionary entry, shown under its heading.
        show(QStringLiteral("wage"));
        // Sets the description alone, because the headword fields of a dictionary entry are
        // disabled.
        interaction_.Entry = [](TInsertEntryFrm &d) {
            d.InsertEntry_Descr->setPlainText(QStringLiteral("my note"));
            QTest::mouseClick(d.InsertOk_Button, Qt::LeftButton);
        };
        command(w().ModifyEntryItem);
        show(QStringLiteral("wage"));
        QVERIFY(u(w().Description_Text->PlainText()).contains(QStringLiteral("Συμπλήρωση δική σας:")));
        QVERIFY(u(w().Description_Text->PlainText()).contains(QStringLiteral("my note")));
        command(w().CustomEntriesItem);
        // No " *" in the expected text, since an addition does not make the entry the user's own.
        QVERIFY(rows().contains(QStringLiteral("wage")));
    }

    // Goes through No, Yes and then a deletion with no row selected, checking the questions asked
    // and the rows left each time.
    void DeleteAsksAndRemovesOnlyOnYes()
    {
        fixture_->AddUserEntries();
        installed();
        start();
        command(w().CustomEntriesItem);
        w().Entries_List->setCurrentRow(0);
        // The click handler is called directly to show the entry of the row just selected.
        w().Entries_ListClick();
        QCOMPARE(w().Entry_Label->text(), QStringLiteral("equity premium"));
        QVERIFY(w().DeleteEntryItem->isEnabled());
        interaction_.Answer = pelrida::UserInteraction::ResultNo;
        command(w().DeleteEntryItem);
        QCOMPARE(interaction_.Questions, QStringList{"Επιβεβαίωση Διαγραφής: Να διαγραφεί το Λήμμα;"});
        QCOMPARE(rows().size(), 3);

        interaction_.Answer = pelrida::UserInteraction::ResultYes;
        command(w().DeleteEntryItem);
        // The list is corrected in place, without the listing command being given again.
        QCOMPARE(rows(), (QStringList{"equity swap *", "supply"}));
        QVERIFY(w().Trans_Label->text().isEmpty());
        // No row is selected now: modify does nothing, and delete asks and removes nothing.
        interaction_.Dialogs.clear();
        command(w().ModifyEntryItem);
        QCOMPARE(interaction_.Dialogs, QStringList{});
        command(w().DeleteEntryItem);
        // One question each for No, for Yes and for the attempt without a selection. The answer is
        // still Yes, so the rows survive because nothing was selected and not because of the
        // answer.
        QCOMPARE(interaction_.Questions.size(), 3);
        QCOMPARE(rows(), (QStringList{"equity swap *", "supply"}));
        // Every row left still opens its own entry.
        for (int row = 0; row < rows().size(); ++row) {
            w().Entries_List->setCurrentRow(row);
            w().Entries_ListClick();
            // Row 0, "equity swap *", is a user entry and its label lacks the star, so the star is
            // added before comparing; row 1, "supply", has none.
            QCOMPARE(w().Entry_Label->text() + (row == 0 ? " *" : ""), rows().at(row));
        }
        // Lists again from the index, which must agree with the list that was corrected in place.
        command(w().CustomEntriesItem);
        QCOMPARE(rows(), (QStringList{"equity swap *", "supply"}));
    }

    // A list can be filled by the listing command or by typing a prefix. Both must be put right
    // after a deletion.
    void DeletionRenumbersTheRowsTheListItselfHolds_data()
    {
        QTest::addColumn<QString>("typed");   // "" lists the user's entries
        QTest::addColumn<QString>("deleted"); // the row of the entry deleted
        QTest::newRow("the user's entries") << ""
                                            << "equity premium *";
        QTest::newRow("a prefix fill") << "e"
                                       << "equity premium *";
    }
    void DeletionRenumbersTheRowsTheListItselfHolds()
    {
        // The list's own rows, which the window reads its entry numbers from, name the entries of
        // the reloaded index: each row's entry number is that of its headword.
        QFETCH(QString, typed);
        QFETCH(QString, deleted);
        fixture_->AddUserEntries();
        installed();
        start();
        if (typed.isEmpty())
            command(w().CustomEntriesItem);
        else
            show(typed);
        // indexOf gives -1 for a missing row, which the next check stops before it is used as a
        // row number.
        const int row = rows().indexOf(deleted);
        QVERIFY(row >= 0);
        w().Entries_List->setCurrentRow(row);
        w().Entries_ListClick();
        interaction_.Answer = pelrida::UserInteraction::ResultYes;
        command(w().DeleteEntryItem);
        QVERIFY(!rows().contains(deleted));
        QVERIFY(!rows().isEmpty());
        // Fetched after the deletion, so the entry numbers are checked against the reloaded index.
        const pelmaro::DictionaryIndex &index = w().Index();
        for (int r = 0; r < w().Entries_List->count(); ++r) {
            // A number left over from before the deletion would name a different entry, or none,
            // and its text would not match the row.
            const int n = w().Entries_List->Row(r).EntryNo;
            QCOMPARE(pelmaro::forms::FromCp1253(pelmaro::EnglishRowText(index, n)), rows().at(r));
        }
    }

    // The same renumbering rule for a list in Greek order, where a row's position says nothing
    // about the entry's place in the English order.
    void DeletionInGreekOrderKeepsEveryRowOnItsEntry()
    {
        fixture_->AddUserEntries();
        installed();
        start();
        show(QStringLiteral("κ"));
        const QStringList before = rows();
        const int row = before.indexOf(QStringLiteral("κόστος"));
        QVERIFY(row >= 0);
        // A user entry with a Greek headword in the Greek list: "ασφάλιστρο κινδύνου" sorts under α.
        show(QStringLiteral("ασφάλιστρο κινδύνου"));
        QCOMPARE(w().Entry_Label->text(), QStringLiteral("ασφάλιστρο κινδύνου"));
        show(QStringLiteral("α"));
        // The star marks the row in the list only; the label compared above shows the headword
        // without it.
        const int userRow = rows().indexOf(QStringLiteral("ασφάλιστρο κινδύνου *"));
        QVERIFY(userRow >= 0);
        w().Entries_List->setCurrentRow(userRow);
        w().Entries_ListClick();
        // Goes ahead because the answer is Yes by default.
        command(w().DeleteEntryItem);
        QVERIFY(!rows().contains(QStringLiteral("ασφάλιστρο κινδύνου *")));
        for (int r = 0; r < rows().size(); ++r) {
            w().Entries_List->setCurrentRow(r);
            w().Entries_ListClick();
            // The star is cut from the row's text, as the label does not carry it.
            QCOMPARE(w().Entry_Label->text(), QString(rows().at(r)).remove(QStringLiteral(" *")));
        }
    }

    // The user files are damaged before the window starts, so saving a new entry has to fail. The
    // user gets a single message that says the change was not saved and then gives the cause.
    void AFailedChangeIsToldAndChangesNothing()
    {
        installed();
        pelmaro::fixture::writeUserFile(fixture_->Folder() / "Data/PelmaroIC.tbo",
                                        {pelmaro::fixture::userEnglishLine(6, 101, "damaged", 1, 500)});
        pelmaro::fixture::writeFile(fixture_->Folder() / "Data/PelmaroC.tbo", "{}");
        start();
        enter(QStringLiteral("cost price"), QString(), QStringLiteral("x"));
        command(w().InsertEntryItem);
        QCOMPARE(interaction_.Problems.size(), 1);
        QVERIFY(
            interaction_.Problems.at(0).startsWith(QStringLiteral("Η αλλαγή στα επεξεργασμένα λήμματα δεν "
                                                                  "αποθηκεύτηκε.\n")));
        QVERIFY(interaction_.Problems.at(0).contains(QStringLiteral("κατεστραμμένα")));
        // No override cursor may remain after the failure, or the program would go on showing it.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // The user's files, byte for byte.
    std::string userFiles()
    {
        std::string bytes;
        for (const char *name : {"PelmaroIC.tbo", "PelmaroHIC.tbo", "PelmaroC.tbo"})
            bytes += std::string(name) + ":" +
                     pelrida::readWholeFile((fixture_->Folder() / "data" / name).string()).value_or("") +
                     "\n";
        return bytes;
    }

    // The three ways a description is stored: with a new user entry, as an addition to an entry
    // that has a Greek headword, and as an addition to one that has none.
    void OkWithoutAnEditLeavesTheUserFilesAsTheyWere_data()
    {
        QTest::addColumn<QString>("headword"); // empty: a new entry, else an addition to this entry
        QTest::newRow("user entry") << QString();
        QTest::newRow("addition") << QStringLiteral("wage");
        QTest::newRow("addition to an entry without a Greek headword") << QStringLiteral("market c");
    }
    // Stores a difficult text once, then opens the entry and accepts it unchanged ten times. Memo
    // and files must be identical after each round.
    void OkWithoutAnEditLeavesTheUserFilesAsTheyWere()
    {
        // QFETCH makes a local copy, which lets the first branch below replace the empty headword
        // with that of the entry it creates.
        QFETCH(QString, headword);
        // Leading blanks, blanks at line ends, empty lines, RTF specials, what spells an RTF control,
        // Greek, a no-break space and a closing line end: the memo gives back exactly this.
        const QString typed = QStringLiteral("  line one  \n\n\\par {\\'41} \\\n"
                                             "Ελληνικά\u00A0και τόνοι: άέή \n");
        installed();
        start();
        if (headword.isEmpty()) {
            enter(QStringLiteral("my term"), QStringLiteral("ο όρος μου"), typed);
            command(w().InsertEntryItem);
            headword = QStringLiteral("my term");
        } else {
            show(headword);
            interaction_.Entry = [&](TInsertEntryFrm &d) {
                d.InsertEntry_Descr->setPlainText(typed);
                QTest::mouseClick(d.InsertOk_Button, Qt::LeftButton);
            };
            command(w().ModifyEntryItem);
        }
        QCOMPARE(interaction_.Problems, QStringList{});
        const std::string stored = userFiles();
        // An empty or missing description file would appear as its name followed directly by a
        // line end. Without this check the loop could pass by comparing nothing with nothing.
        QVERIFY(stored.find("PelmaroC.tbo:\n") == std::string::npos);

        // Each round is compared with the first save and not with the round before, so a blank or
        // line end gained along the way cannot build up unnoticed.
        for (int ok = 1; ok <= 10; ++ok) {
            show(headword);
            QCOMPARE(w().Entry_Label->text(), headword);
            QString shown;
            interaction_.Entry = [&](TInsertEntryFrm &d) {
                // Raw: the plain text would show the no-break space as a blank.
                shown = d.InsertEntry_Descr->document()->toRawText().replace(QChar::ParagraphSeparator,
                                                                             QLatin1Char('\n'));
                QTest::mouseClick(d.InsertOk_Button, Qt::LeftButton);
            };
            command(w().ModifyEntryItem);
            QCOMPARE(shown, typed);
            QVERIFY2(userFiles() == stored, qPrintable(QStringLiteral("after OK %1").arg(ok)));
        }
        // The dialog refused none of the rounds; a refusal would have been told as a plain
        // message.
        QCOMPARE(interaction_.Plain, QStringList{});
    }

    // A new entry with neither Greek headword nor description is refused, but here the same empty
    // fields mean that the addition is to be removed, so OK must be accepted without a message.
    void EmptyingTheMemoRemovesTheAdditionOfAnEntryWithoutAGreekHeadword()
    {
        installed();
        start();
        // Shows the entry, replaces its memo text and accepts. The labels are checked first, so
        // the change is known to concern an entry without a Greek headword.
        const auto modify = [&](const QString &headword, const QString &text) {
            show(headword);
            QCOMPARE(w().Entry_Label->text(), headword);
            QCOMPARE(w().Trans_Label->text(), QString());
            bool closed = false;
            interaction_.Entry = [&](TInsertEntryFrm &d) {
                d.InsertEntry_Descr->setPlainText(text);
                QTest::mouseClick(d.InsertOk_Button, Qt::LeftButton);
                // Read inside the handler, because ExecModal closes a dialog that is still open
                // and a refusal could not be told apart afterwards.
                closed = !d.isVisible();
            };
            command(w().ModifyEntryItem);
            QVERIFY(closed);
        };
        modify(QStringLiteral("market c"), QStringLiteral("my note"));
        command(w().CustomEntriesItem);
        QCOMPARE(rows(), QStringList{"market c"});

        modify(QStringLiteral("market c"), QString());
        QCOMPARE(interaction_.Plain, QStringList{});
        // The addition was the only user entry, so its index file must now be empty or gone;
        // value_or treats both alike.
        QCOMPARE(pelrida::readWholeFile((fixture_->Folder() / "data/PelmaroIC.tbo").string()).value_or(""),
                 std::string());
        command(w().CustomEntriesItem);
        QCOMPARE(rows(), QStringList{});
        show(QStringLiteral("market c"));
        QVERIFY(!u(w().Description_Text->PlainText()).contains(QStringLiteral("Συμπλήρωση δική σας:")));

        // An entry without an addition: nothing to remove, nothing written.
        const std::string before = userFiles();
        modify(QStringLiteral("market d"), QString());
        QCOMPARE(interaction_.Plain, QStringList{});
        QCOMPARE(userFiles(), before);
        QCOMPARE(w().Entry_Label->text(), QStringLiteral("market d"));
    }

    // Damage in the user's file must cost only the user's entries from the damaged line on. The
    // message names the file, and look-ups in both languages still work.
    void ADamagedUserFileIsToldAtStartUpAndTheDictionaryStaysWhole()
    {
        installed();
        const std::string good = pelmaro::fixture::userEnglishLine(6, 101, "equity premium", 1, 0);
        std::string damaged = pelmaro::fixture::userEnglishLine(6, 102, "equity swap", 1, 0);
        // Overwrites one character, the 96th as counting starts at 0, which is enough to make the
        // line count as damaged.
        damaged[95] = 'x';
        pelmaro::fixture::writeUserFile(fixture_->Folder() / "data/PelmaroIC.tbo", {good, damaged});
        pelmaro::fixture::writeFile(fixture_->Folder() / "data/PelmaroC.tbo", "");
        start();
        // Retried, since the message may arrive only after the window is on screen.
        QTRY_COMPARE(interaction_.Problems.size(), 1);
        QVERIFY(interaction_.Problems.at(0).contains(QStringLiteral("PelmaroIC.tbo")));
        QVERIFY(interaction_.Problems.at(0).contains(QStringLiteral("κατεστραμμένο")));
        show(QStringLiteral("market"));
        QCOMPARE(rows().size(), 20);
        show(QStringLiteral("wage"));
        QCOMPARE(w().Trans_Label->text(), QStringLiteral("μισθός"));
        show(QStringLiteral("κόστος"));
        QCOMPARE(w().Trans_Label->text(), QStringLiteral("cost"));
        // The user's line before the damaged one stays merged.
        show(QStringLiteral("equity"));
        // Only the first of the two lines is merged: "equity swap" stood on the damaged line and
        // is absent.
        QCOMPARE(rows(), QStringList{"equity premium *"});
    }

    // The entry dialog itself.

    void EntryDialogDesign()
    {
        pelrida::PelridaState state;
        // Set before the dialog is built. The title and the OK caption checked below are those for
        // inserting; modifying has its own.
        state.EditMode = "INSERT";
        TInsertEntryFrm d(state);
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("Εισαγωγή Νέου Λήμματος"));
        QCOMPARE(d.size(), QSize(367, 233));
        QCOMPARE(d.Label1->text(), QStringLiteral("Λήμμα (Αγγλικά)"));
        QCOMPARE(d.Label3->text(), QStringLiteral("Λήμμα (Ελληνικά)"));
        QCOMPARE(d.Label2->text(), QStringLiteral("Περιγραφή"));
        QVERIFY(d.Label1->font().bold());
        // The longest caption must end before its field begins, or the two would overlap.
        QVERIFY2(d.Label3->x() + d.Label3->width() <= d.InsertEntry_Trans->x(), "the caption fits");
        QCOMPARE(d.InsertEntry_Text->geometry(), QRect(112, 8, 242, 21));
        QCOMPARE(d.InsertEntry_Trans->geometry(), QRect(112, 32, 242, 21));
        QCOMPARE(d.InsertEntry_Descr->geometry(), QRect(112, 56, 242, 129));
        QCOMPARE(d.InsertEntry_Text->maxLength(), 80);
        QCOMPARE(d.InsertEntry_Trans->maxLength(), 80);
        QCOMPARE(d.InsertOk_Button->geometry(), QRect(112, 192, 113, 25));
        QCOMPARE(d.InsertOk_Button->text(), QStringLiteral("Εισαγωγή"));
        QVERIFY(d.InsertOk_Button->isDefault());
        QCOMPARE(d.InsertCancel_Button->geometry(), QRect(244, 192, 113, 25));
        QCOMPARE(d.InsertCancel_Button->text(), QStringLiteral("Ακύρωση"));
        QCOMPARE(d.InsertEntry_Text->palette().color(QPalette::Base), QColor(0xFA, 0xFF, 0xFF));
        QCOMPARE(d.InsertEntry_Descr->palette().color(QPalette::Base), QColor(0xFA, 0xFF, 0xFF));
        QCOMPARE(d.InsertEntry_Text->palette().color(QPalette::Text), QColor(0, 0x80, 0x80));
        // Collects the names in tab order by following the focus chain from the first field. The
        // chain is a ring, so the walk ends on returning to that field; widgets without a name or
        // without tab focus are passed over.
        QStringList order;
        QWidget *x = d.InsertEntry_Text;
        do {
            if ((x->focusPolicy() & Qt::TabFocus) && !x->objectName().isEmpty() &&
                !order.contains(x->objectName()))
                order << x->objectName();
            x = x->nextInFocusChain();
        } while (x != d.InsertEntry_Text && order.size() < 8);
        // Cancel comes before OK in tab order although OK stands to its left.
        QCOMPARE(order, (QStringList{"InsertEntry_Text", "InsertEntry_Trans", "InsertEntry_Descr",
                                     "InsertCancel_Button", "InsertOk_Button"}));
    }

    // Covers each rule of the OK button: an English headword is required, together with a Greek
    // one or a description, control characters are refused in headwords, and the description has a
    // maximum length.
    void EntryDialogChecksItsFields_data()
    {
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("greek");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("message"); // empty: the dialog closes with OK
        QTest::newRow("no English headword") << ""
                                             << "ελληνικό"
                                             << "x"
                                             << "Πρέπει να συμπληρωθεί το Αγγλικό Λήμμα";
        QTest::newRow("neither Greek nor description")
            << "english"
            << ""
            << ""
            << "Πρέπει να συμπληρωθεί το Ελληνικό Λήμμα ή η Περιγραφή";
        QTest::newRow("Greek without description") << "english"
                                                   << "ελληνικό"
                                                   << ""
                                                   << "";
        QTest::newRow("description without Greek") << "english"
                                                   << ""
                                                   << "text"
                                                   << "";
        // The fields are not trimmed before the check, so two blanks pass as an English headword
        // and one blank as a Greek one.
        QTest::newRow("blanks count as filled") << "  "
                                                << " "
                                                << ""
                                                << "";
        QTest::newRow("control character") << "a\tb"
                                           << "x"
                                           << ""
                                           << "Τα λήμματα δεν μπορούν να περιέχουν χαρακτήρες ελέγχου (για "
                                              "παράδειγμα στηλοθέτες)";
        QTest::newRow("description too long")
            << "english"
            << "" << QString(7750, QLatin1Char('x'))
            << "Η περιγραφή είναι πολύ μεγάλη για να αποθηκευτεί. Παρακαλώ συντομεύστε την.";
    }
    // An accepted dialog closes and hands its texts to the state. A refused one stays open with
    // its fields kept, gives one message and leaves the state empty.
    void EntryDialogChecksItsFields()
    {
        QFETCH(QString, english);
        QFETCH(QString, greek);
        QFETCH(QString, description);
        QFETCH(QString, message);
        pelrida::PelridaState state;
        state.EditMode = "INSERT";
        TInsertEntryFrm d(state);
        d.show();
        d.InsertEntry_Text->setText(english);
        d.InsertEntry_Trans->setText(greek);
        d.InsertEntry_Descr->setPlainText(description);
        QTest::mouseClick(d.InsertOk_Button, Qt::LeftButton);
        if (message.isEmpty()) {
            QVERIFY(!d.isVisible());
            // The cast is needed because QCOMPARE takes two values of the same type and result()
            // is an int.
            QCOMPARE(d.result(), int(pelrida::UserInteraction::ResultOk));
            QCOMPARE(u(state.NewEntryEnglish), english);
            QCOMPARE(u(state.NewEntryGreek), greek);
        } else {
            QVERIFY(d.isVisible());
            QCOMPARE(interaction_.Plain, QStringList{message});
            QCOMPARE(d.InsertEntry_Text->text(), english);
            QVERIFY(state.NewEntryEnglish.empty());
        }
    }

    // Return means a new line in the memo but acceptance in a headword field, and Escape cancels
    // without touching the state.
    void EntryDialogKeys()
    {
        pelrida::PelridaState state;
        state.EditMode = "INSERT";
        {
            TInsertEntryFrm d(state);
            d.show();
            d.InsertEntry_Text->setText(QStringLiteral("english"));
            d.InsertEntry_Descr->setPlainText(QStringLiteral("one"));
            d.InsertEntry_Descr->setFocus();
            // Puts the cursor after "one", so that the new line is added at the end and the text
            // becomes "one" plus a line end.
            d.InsertEntry_Descr->moveCursor(QTextCursor::End);
            QTest::keyClick(d.InsertEntry_Descr, Qt::Key_Return);
            QVERIFY2(d.isVisible(), "Enter in the description starts a new line");
            QCOMPARE(d.InsertEntry_Descr->toPlainText(), QStringLiteral("one\n"));
            QTest::keyClick(d.InsertEntry_Text, Qt::Key_Return);
            QVERIFY2(!d.isVisible(), "Enter in a headword accepts");
            QCOMPARE(d.result(), int(pelrida::UserInteraction::ResultOk));
            // The memo's LF is stored as CR LF: "one\n" becomes "one\r\n".
            QCOMPARE(state.NewEntryDescription, std::string("one\r\n"));
        }
        {
            // A value set in advance shows whether Cancel writes to the state; it must still be
            // there after Escape.
            state.NewEntryEnglish = "kept";
            TInsertEntryFrm d(state);
            d.show();
            d.InsertEntry_Text->setText(QStringLiteral("typed"));
            QTest::keyClick(d.InsertEntry_Text, Qt::Key_Escape);
            QVERIFY(!d.isVisible());
            QCOMPARE(d.result(), int(pelrida::UserInteraction::ResultCancel));
            // Cancelling also empties the field, so the typed text does not stay in the dialog.
            QCOMPARE(d.InsertEntry_Text->text(), QString());
            QCOMPARE(state.NewEntryEnglish, std::string("kept"));
        }
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the moc output has to be included after it
// for the test to link.
PELMARO_GUI_TEST_MAIN(MainLexCustomTest)
#include "MainLexCustomTest.moc"
