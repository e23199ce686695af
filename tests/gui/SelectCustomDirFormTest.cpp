// The folder dialog: texts and pictures by mode, the default folder, the OK rules, Cancel, and
// browsing drives and folders, which moves the current directory.

#include "MainLexFixture.h"

#include <FileSystem.h>
#include <FolderControls.h>
#include <SelectCustomDirFormU.h>
#include <UserInteraction.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

#include <filesystem>
#include <fstream>

using pelrida::TSelectCustomDirForm;

namespace {

// Stands in for the message display throughout the class: a text is appended to Messages and
// control returns at once, so a click that leads to a message does not wait for an answer.
class RecordingInteraction : public pelrida::UserInteraction
{
public:
    void PlainMessage(const QString &text) override { Messages << text; }
    QStringList Messages;
};

std::string home()
{
    return qEnvironmentVariable("HOME").toStdString();
}

const QString CannotCreate =
    QStringLiteral("Παρουσιάστηκε πρόβλημα κατά τη δημιουργία του φακέλου. Παρακαλώ επιλέξτε άλλο φάκελο");

} // namespace

// QtTest runs init and cleanup around each test and, where there is a _data method, around each
// row. A row therefore gets its own scratch folder and an empty message list.
class SelectCustomDirFormTest : public QObject
{
    Q_OBJECT

private:
    RecordingInteraction interaction_;
    std::unique_ptr<QTemporaryDir> scratch_;
    std::string startDir_;

    std::filesystem::path scratch() const { return scratch_->path().toStdString(); }

    // The dialog shown in mode, its FormShow run.
    std::unique_ptr<TSelectCustomDirForm> shown(const QString &mode)
    {
        auto form = std::make_unique<TSelectCustomDirForm>();
        // Has to come before show: caption, text and pictures are chosen from DirMode while the
        // form is being shown.
        form->DirMode = mode;
        form->show();
        return form;
    }

private slots:
    void initTestCase() { pelrida::SetInteraction(&interaction_); }
    // Withdraws the pointer while interaction_ still exists; as a member it goes away with the
    // test object.
    void cleanupTestCase() { pelrida::SetInteraction(nullptr); }
    void init()
    {
        scratch_ = std::make_unique<QTemporaryDir>();
        // The recorder is shared by the tests. Without this, the message from the row "folder
        // below a file" would still be there when the next row expects none.
        interaction_.Messages.clear();
        startDir_ = pelrida::platform::currentDirectory();
    }
    void cleanup()
    {
        // Browsing can leave the current directory inside the scratch folder. The process goes
        // back before that folder is deleted, or the next init would record a place that no longer
        // exists.
        pelrida::platform::setCurrentDirectory(startDir_);
        std::filesystem::permissions(scratch(), std::filesystem::perms::owner_all);
        scratch_.reset();
    }

    // The form is built but never shown, so these are the values from construction, before a mode
    // has replaced the caption or hidden a picture.
    void DesignOfTheForm()
    {
        TSelectCustomDirForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Επιλογή Φακέλου για Επεξεργασμένα Λήμματα"));
        QCOMPARE(form.size(), QSize(477, 232));
        QVERIFY(!form.windowFlags().testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(form.Image1->geometry(), QRect(8, 16, 41, 33));
        QCOMPARE(form.Image2->geometry(), QRect(8, 16, 49, 49));
        QCOMPARE(form.MsgMemo->geometry(), QRect(48, 16, 233, 129));
        QVERIFY(form.MsgMemo->isReadOnly());
        QCOMPARE(form.Label1->text(), QStringLiteral("Φάκελος"));
        QCOMPARE(form.Label1->pos(), QPoint(8, 152));
        // The label's width depends on the font, so just its limit is checked: it must end at or
        // before x = 64, where the field begins.
        QVERIFY(form.Label1->x() + form.Label1->width() <= form.Dir_Edit->x());
        QCOMPARE(form.Dir_Edit->geometry(), QRect(64, 152, 209, 21));
        QCOMPARE(form.BitBtn1->text(), QStringLiteral("OK"));
        QCOMPARE(form.BitBtn1->geometry(), QRect(128, 192, 105, 25));
        QVERIFY(form.BitBtn1->isDefault());
        QVERIFY(!form.BitBtn1->icon().isNull());
        QCOMPARE(form.BitBtn2->text(), QStringLiteral("Άκυρο"));
        QCOMPARE(form.BitBtn2->geometry(), QRect(256, 192, 105, 25));
        QCOMPARE(form.DriveComboBox1->geometry().topLeft(), QPoint(288, 152));
        QCOMPARE(form.DirectoryListBox1->geometry(), QRect(288, 17, 177, 128));
        // Tab order: memo, field, OK, cancel, drives, folders.
        QStringList order;
        // The focus chain is a ring that can also pass through unnamed inner widgets. The walk
        // starts at the memo, keeps the names of widgets that Tab can reach, and ends when it is
        // back at the memo or has ten names.
        QWidget *w = form.MsgMemo;
        do {
            if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty() &&
                !order.contains(w->objectName()))
                order << w->objectName();
            w = w->nextInFocusChain();
        } while (w != form.MsgMemo && order.size() < 10);
        QCOMPARE(order, (QStringList{"MsgMemo", "Dir_Edit", "BitBtn1", "BitBtn2", "DriveComboBox1",
                                     "DirectoryListBox1"}));
    }

    void ShowingSetsTextsAndPicturesByMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("caption");
        // Visibility expected of the two pictures, which share the corner (8, 16): each of the
        // three known modes hides one of them, the unknown mode in the last row neither.
        QTest::addColumn<bool>("image1");
        QTest::addColumn<bool>("image2");
        QTest::addColumn<QString>("text");
        const QString user = QStringLiteral("Επιλογή φακέλου για επεξεργασμένα λήμματα");
        QTest::newRow("first folder")
            << "NULL" << user << true << false
            << QStringLiteral("Για να επεξεργαστείτε λήμματα στο Λεξικό Πελμάρο πρέπει "
                              "να ορίσετε στον υπολογιστή σας το φάκελο μέσα στον οποίο "
                              "θα αποθηκεύονται οι τροποποιήσεις.\n\nΓια δική σας "
                              "ευκολία μπορείτε να κρατήσετε το φάκελο που "
                              "προτείνεται παρακάτω.");
        QTest::newRow("missing folder")
            << "INVALID" << user << true << false
            << QStringLiteral(
                   "Ο φάκελος που έχει οριστεί για την αποθήκευση των επεξεργασμένων λημμάτων δεν "
                   "είναι έγκυρος. Αν υπάρχουν ήδη επεξεργασμένα λήμματα πρέπει να ορίσετε το φάκελο "
                   "που τα περιέχει ώστε το λεξικό να τα βρει. Αν δεν υπάρχουν τότε πρέπει να "
                   "ορίσετε το φάκελο μέσα στον οποίο θα αποθηκεύονται αυτά που θα δημιουργήσετε.");
        QTest::newRow("installation")
            << "INSTALL" << QStringLiteral("Επιλογή φακέλου για εγκατάσταση λεξικού") << false << true
            << QStringLiteral(
                   "Παρακαλώ επιλέξτε το φάκελο του δίσκου σας στον οποίο θα εγκατασταθεί το Λεξικό "
                   "Πελμάρο. Αν επιθυμείτε να εγκατασταθεί σε νέο φάκελο απλά πληκτρολογήστε τον στο "
                   "χώρο από κάτω. \n\nΗ διαδικασία της εγκατάστασης θα δημιουργήσει εικονίδιο για το "
                   "λεξικό στην επιφάνεια εργασίας.");
        // Modes are compared exactly: another value keeps the design and leaves the text empty.
        QTest::newRow("lower case is another mode")
            << "null" << QStringLiteral("Επιλογή Φακέλου για Επεξεργασμένα Λήμματα") << true << true
            << QString();
    }
    void ShowingSetsTextsAndPicturesByMode()
    {
        QFETCH(QString, mode);
        QFETCH(QString, caption);
        QFETCH(bool, image1);
        QFETCH(bool, image2);
        QFETCH(QString, text);
        auto form = shown(mode);
        QCOMPARE(form->windowTitle(), caption);
        QCOMPARE(form->Image1->isVisible(), image1);
        QCOMPARE(form->Image2->isVisible(), image2);
        QCOMPARE(form->MsgMemo->toPlainText(), text);
        QCOMPARE(form->MsgMemo->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
    }

    void ShowingProposesThePelmaroFolderOfTheHome()
    {
        auto form = shown(QStringLiteral("NULL"));
        QCOMPARE(form->Dir_Edit->text(), QString::fromStdString(home() + "/Pelmaro"));
        // Focus arrives with the activation of the window, which the event loop may deliver after
        // show has returned. The macro keeps processing events and comparing until the values
        // match or its time runs out.
        QTRY_COMPARE(QApplication::focusWidget(), form->Dir_Edit);
        // The list shows the current folder of the home drive, not the field's folder.
        QCOMPARE(form->DriveComboBox1->currentIndex(), 0);
        QCOMPARE(form->DriveComboBox1->Drives().front().Path, home());
    }

    // Both numbers are tried while the same folder exists: 8 gives the Pelmaro folder directly in
    // the home, 7 prefers the one below Program Files.
    void DefaultFolderFollowsTheReleaseCode()
    {
        const std::string programFiles = home() + "/Program Files";
        std::filesystem::create_directory(programFiles);
        QCOMPARE(pelrida::platform::defaultDialogFolder(8), home() + "/Pelmaro");
        QCOMPARE(pelrida::platform::defaultDialogFolder(7), programFiles + "/Pelmaro");
        // With the folder gone, 7 must give the same result as 8, so the choice depends on what is
        // on the disk at the call.
        std::filesystem::remove(programFiles);
        QCOMPARE(pelrida::platform::defaultDialogFolder(7), home() + "/Pelmaro");
    }

    void OkRules_data()
    {
        QTest::addColumn<QString>("typed"); // relative to the scratch folder; "" for an empty field
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("dataFolder"); // relative; "" when none is to be made
        QTest::newRow("empty field closes with OK, makes nothing") << "" << true << "";
        QTest::newRow("new folder gets its Data folder") << "new/entries" << true << "new/entries/Data";
        QTest::newRow("trailing separator: the same Data folder")
            << "new/entries/" << true << "new/entries/Data";
        QTest::newRow("existing folder with Data") << "has" << true << "has/Data";
        // OkRules writes "file" as a plain file, so nothing can be created beneath it: the dialog
        // stays open and reports CannotCreate.
        QTest::newRow("folder below a file cannot be made") << "file/sub" << false << "";
        // The chosen folder exists, but a file named Data occupies the place of the subfolder. The
        // dialog still closes with OK and without a message, unlike the row above, where the
        // chosen folder itself cannot be made.
        QTest::newRow("existing folder where Data cannot be made") << "blocked" << true << "";
    }
    void OkRules()
    {
        QFETCH(QString, typed);
        QFETCH(bool, closes);
        QFETCH(QString, dataFolder);
        std::filesystem::create_directories(scratch() / "has/Data");
        std::ofstream(scratch() / "file") << "x";
        std::filesystem::create_directories(scratch() / "blocked");
        std::ofstream(scratch() / "blocked/Data") << "a file where the folder would go";

        auto form = shown(QStringLiteral("NULL"));
        // The empty row needs a truly empty field. Joining scratch() with "" would give the
        // scratch folder with a trailing separator, which is an existing folder.
        form->Dir_Edit->setText(
            typed.isEmpty() ? QString() : QString::fromStdString((scratch() / typed.toStdString()).string()));
        // Counts the entries at every depth: has, has/Data, file, blocked and blocked/Data make 5.
        // The {} is the end iterator.
        const auto before = std::distance(std::filesystem::recursive_directory_iterator(scratch()), {});
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        QCOMPARE(form->isVisible(), !closes);
        if (closes) {
            QCOMPARE(form->result(), int(pelrida::UserInteraction::ResultOk));
            QVERIFY(interaction_.Messages.isEmpty());
        } else {
            QCOMPARE(interaction_.Messages, QStringList{CannotCreate});
        }
        // A named Data folder must exist afterwards, and with an empty field the count must still
        // be 5. The two rows that type a folder but name no Data folder are judged by the window
        // and the messages above.
        if (!dataFolder.isEmpty())
            QVERIFY(std::filesystem::is_directory(scratch() / dataFolder.toStdString()));
        else if (typed.isEmpty())
            QCOMPARE(std::distance(std::filesystem::recursive_directory_iterator(scratch()), {}), before);
    }

    void EnterInTheFieldPressesOk()
    {
        auto form = shown(QStringLiteral("INVALID"));
        form->Dir_Edit->setText(QString::fromStdString((scratch() / "typed").string()));
        // The key goes to the field, not to a button, and must have the full effect of OK: the
        // window closes, the result is set, and both typed and typed/Data are made.
        QTest::keyClick(form->Dir_Edit, Qt::Key_Return);
        QVERIFY(!form->isVisible());
        QCOMPARE(form->result(), int(pelrida::UserInteraction::ResultOk));
        QVERIFY(std::filesystem::is_directory(scratch() / "typed/Data"));
    }

    void EscapeAndCancelCloseWithCancelMakingNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Esc") << true;
        QTest::newRow("Άκυρο") << false;
    }
    void EscapeAndCancelCloseWithCancelMakingNothing()
    {
        QFETCH(bool, escape);
        auto form = shown(QStringLiteral("NULL"));
        form->Dir_Edit->setText(QString::fromStdString((scratch() / "never").string()));
        if (escape)
            QTest::keyClick(form->Dir_Edit, Qt::Key_Escape);
        else
            QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
        QVERIFY(!form->isVisible());
        QCOMPARE(form->result(), int(pelrida::UserInteraction::ResultCancel));
        QVERIFY(!std::filesystem::exists(scratch() / "never"));
    }

    void OpeningAFolderMovesTheListTheFieldAndTheCurrentDirectory()
    {
        // In byte order "Beta" would come before "alpha", yet alpha is expected first: the list
        // sorts without regard to case. The folder .hidden and the plain file must not appear.
        std::filesystem::create_directories(scratch() / "Beta");
        std::filesystem::create_directories(scratch() / "alpha/inner");
        std::filesystem::create_directories(scratch() / ".hidden");
        std::ofstream(scratch() / "a file") << "x";
        auto form = shown(QStringLiteral("NULL"));
        pelrida::DirectoryListBox &list = *form->DirectoryListBox1;
        QVERIFY(list.SetDirectory("/", scratch().string()));
        QCOMPARE(form->Dir_Edit->text(), QString::fromStdString(scratch().string()));
        QCOMPARE(pelrida::platform::currentDirectory(), scratch().string());

        // The folders from the top down to the shown one, then its folders, hidden ones left out.
        const auto chain = pelrida::platform::folderChain("/", scratch().string());
        // For a scratch folder /tmp/x the chain is /, /tmp, /tmp/x. Then alpha and Beta follow as
        // rows 3 and 4, which makes 5 rows, and the current row is 2, the shown folder itself.
        std::vector<std::string> expected = chain;
        expected.push_back((scratch() / "alpha").string());
        expected.push_back((scratch() / "Beta").string());
        QCOMPARE(list.RowFolders(), expected);
        QCOMPARE(list.count(), int(expected.size()));
        QCOMPARE(list.currentRow(), int(chain.size()) - 1);

        // Opening "alpha" (Enter on its row) moves everything there.
        list.setCurrentRow(int(chain.size()));
        QTest::keyClick(&list, Qt::Key_Return);
        QCOMPARE(list.Directory(), (scratch() / "alpha").string());
        QCOMPARE(form->Dir_Edit->text(), QString::fromStdString((scratch() / "alpha").string()));
        QCOMPARE(pelrida::platform::currentDirectory(), (scratch() / "alpha").string());
        QCOMPARE(list.RowFolders().back(), (scratch() / "alpha/inner").string());

        // Opening a parent of the chain goes back up.
        list.setCurrentRow(int(chain.size()) - 1);
        // Opening alpha lengthened the chain at its end, so the scratch folder still has the same
        // row as before.
        QTest::keyClick(&list, Qt::Key_Return);
        QCOMPARE(list.Directory(), scratch().string());
    }

    void ChoosingADriveMovesTheListToIt()
    {
        auto form = shown(QStringLiteral("NULL"));
        const auto &drives = form->DriveComboBox1->Drives();
        QVERIFY(drives.size() >= 2);
        QCOMPARE(drives[1].Path, std::string("/"));
        // The argument is an index into Drives(): 1 is the root, 0 the home. List, field and
        // current directory have to agree afterwards.
        form->DriveComboBox1->SetDrive(1);
        QCOMPARE(form->DirectoryListBox1->Directory().front(), '/');
        QCOMPARE(form->Dir_Edit->text(), QString::fromStdString(form->DirectoryListBox1->Directory()));
        QCOMPARE(pelrida::platform::currentDirectory(), form->DirectoryListBox1->Directory());
        // The home drive with the current directory elsewhere: the home itself, or the folder last shown
        // there.
        pelrida::platform::setCurrentDirectory("/");
        form->DriveComboBox1->SetDrive(0);
        // Two outcomes are allowed, so just the beginning is compared: substr cuts a longer path
        // down to the length of the home.
        QCOMPARE(form->DirectoryListBox1->Directory().substr(0, home().size()), home());
        QCOMPARE(form->DirectoryListBox1->RowFolders().front(), home());
    }

    void DrivesAndChains()
    {
        using pelrida::platform::Drive;
        const std::vector<Drive> drives{{"h", "/home/u"}, {"/", "/"}, {"m", "/media/u/stick"}};
        // This folder lies under /home/u and under /, and the longer path wins. The check for
        // index 2 shows that list order does not decide, since / stands before /media/u/stick.
        QCOMPARE(pelrida::platform::driveOfFolder(drives, "/home/u/docs"), 0);
        // Starts with the characters /home/u but is not below that folder. Whole folder names have
        // to match, so the root is left.
        QCOMPARE(pelrida::platform::driveOfFolder(drives, "/home/user2"), 1);
        QCOMPARE(pelrida::platform::driveOfFolder(drives, "/media/u/stick"), 2);
        QCOMPARE(pelrida::platform::driveOfFolder(drives, "relative"), -1);
        QCOMPARE(pelrida::platform::folderChain("/", "/a/b"), (std::vector<std::string>{"/", "/a", "/a/b"}));
        QCOMPARE(pelrida::platform::folderChain("/home/u/", "/home/u/x/"),
                 (std::vector<std::string>{"/home/u", "/home/u/x"}));
        // Again whole names count: /home/uv is not below /home/u, so the chain is the top folder
        // alone.
        QCOMPARE(pelrida::platform::folderChain("/home/u", "/home/uv"),
                 (std::vector<std::string>{"/home/u"}));
    }
};

PELMARO_GUI_TEST_MAIN(SelectCustomDirFormTest)
#include "SelectCustomDirFormTest.moc"
