// The main window's start-up, design, sizes and own commands.

#include "MainLexFixture.h"

#include <HeadwordListBox.h>
#include <MainLexU.h>
#include <RichEditControl.h>
#include <UserInteraction.h>

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

using pelmaro::guitest::FixtureDictionary;
using pelmaro::guitest::MainWindowUnderTest;

namespace {

// Answers every message and records its text.
class RecordingInteraction : public pelrida::UserInteraction
{
public:
    // Returns at once, so the code that reports a message goes on and nobody has to dismiss a box;
    // the texts stay in the order they came.
    void PlainMessage(const QString &text) override { Messages << text; }
    void ProblemMessage(const QString &text) override { Problems << text; }
    // Kept apart from Problems, so a test can demand one kind of message and the absence of the
    // other.
    QStringList Messages;
    QStringList Problems;
};

// The first place where the tests put Pelmaro.ini. With the variable unset the path is empty and
// the file name built on it is relative to the current folder.
std::filesystem::path configHome()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME").toStdString();
}

std::filesystem::path home()
{
    return qEnvironmentVariable("HOME").toStdString();
}

} // namespace

// One fixture folder serves the whole run, while each test builds its own window through start().
// A test first arranges files and the interaction, then calls start(), then checks the window;
// cleanup() destroys the window and puts the folder back, so the tests do not depend on their
// order.
class MainLexWindowTest : public QObject
{
    Q_OBJECT

private:
    // Declared before ui_ and therefore destroyed after it: the window is built on this fixture.
    std::unique_ptr<FixtureDictionary> fixture_;
    // Null until start() and again after cleanup().
    std::unique_ptr<MainWindowUnderTest> ui_;
    // The fixture's data folder as built, put back after each test: tests move it, rename it and
    // remove or add files in it, and a failed check must not leave that to the tests after it.
    QTemporaryDir builtData_;

    // Valid only after start(), since it dereferences ui_ without a check.
    TMainLex &w() { return *ui_->Window; }

    // Called by the tests themselves instead of an init() slot, because many of them must move,
    // remove or write files before the window is built and shown.
    void start()
    {
        ui_ = std::make_unique<MainWindowUnderTest>(*fixture_);
        QVERIFY(ui_->Show());
    }

private slots:
    // Qt Test runs this once before the first test, so the copy is taken while the data folder is
    // still as built.
    void initTestCase()
    {
        fixture_ = std::make_unique<FixtureDictionary>();
        QVERIFY(builtData_.isValid());
        std::filesystem::copy(fixture_->Folder() / "data",
                              builtData_.filePath(QStringLiteral("data")).toStdString(),
                              std::filesystem::copy_options::recursive);
    }
    // Qt Test runs this after every test function and every data row, also when a check failed.
    void cleanup()
    {
        // The window goes first, so that it no longer exists while its data folder is replaced.
        ui_.reset();
        // These are the names the folder can have after a test: renamed to "data-away" or "Data",
        // or a "Data" created next to "data". A name that does not exist is no error for
        // remove_all.
        for (const char *moved : {"data", "data-away", "Data"})
            std::filesystem::remove_all(fixture_->Folder() / moved);
        // Works only after the removal above: without an overwrite option, copying onto existing
        // files fails.
        std::filesystem::copy(builtData_.filePath(QStringLiteral("data")).toStdString(),
                              fixture_->Folder() / "data", std::filesystem::copy_options::recursive);
        // The program file and the two settings files exist only after some of the tests; remove
        // just returns false for the others.
        std::filesystem::remove(fixture_->Folder() / "Pelmaro");
        std::filesystem::remove(configHome() / "Pelmaro.ini");
        std::filesystem::remove(home() / "Pelmaro.ini");
        // The recorders are local variables of the tests, so their address must not stay
        // registered for the next test.
        pelrida::SetInteraction(nullptr);
    }

    void FirstShowingSetsWidthAndPane()
    {
        start();
        // 604 is the exit button's right edge and 12: 547 + 45 + 12. The pane gets what is left
        // after 256, hence 348.
        QCOMPARE(w().OuterWidth(), 604);
        QCOMPARE(w().Description_Text->width(), 348);
        QCOMPARE(w().windowTitle(), QStringLiteral("Λεξικό Πελμάρο"));
        // The application title, which captions the plain messages, is not appended to the titles
        // of the other windows.
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Λεξικό Πελμάρο"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Λεξικό Πελμάρο"));
        QCOMPARE(w().SearchMode(), QStringLiteral("START"));
        QVERIFY(w().Medical_Image->isVisible());
        // The division is in whole numbers: 19 / 2 gives 9, so the picture stands at 250.
        QCOMPARE(w().Medical_Image->x(), (348 - 329) / 2 + 241);
        // ProgramDir ends with a slash, so file names can be appended to it directly.
        QCOMPARE(ui_->State.ProgramDir, fixture_->Folder().string() + "/");
    }

    void ToolbarTakesItsNormalGeometry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("NextMenu_Button") << "NextMenu_Button" << QRect(144, 2, 13, 39);
        QTest::newRow("Pin_Button") << "Pin_Button" << QRect(520, 11, 25, 22);
        QTest::newRow("Exit_Button") << "Exit_Button" << QRect(547, 2, 45, 39);
    }
    void ToolbarTakesItsNormalGeometry()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        start();
        // Finds the button by its object name; a wrong name or another widget type gives null,
        // which is checked before use.
        auto *button = w().findChild<QPushButton *>(name);
        QVERIFY(button);
        QCOMPARE(button->geometry(), geometry);
    }

    // The pane is the outer width less 256, but never below 0: 244 would give -12 and must give 0,
    // 256 gives exactly 0, and 700 gives 444.
    void PaneFollowsTheWindowsWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("pane");
        QTest::newRow("minimum width collapses the pane") << 244 << 0;
        QTest::newRow("narrow window") << 256 << 0;
        QTest::newRow("wider window") << 700 << 700 - 256;
    }
    void PaneFollowsTheWindowsWidth()
    {
        QFETCH(int, width);
        QFETCH(int, pane);
        start();
        w().SetOuterWidth(width);
        QCOMPARE(w().Description_Text->width(), pane);
        // Widening again shows that a collapsed pane comes back: 650 - 256 = 394.
        w().SetOuterWidth(650);
        QCOMPARE(w().Description_Text->width(), 650 - 256);
    }

    // None of the growths is a multiple of the 16-pixel row, so a list that merely took over the
    // window's change in height would fail the check.
    void PaneBottomFollowsTheListInWholeRows_data()
    {
        QTest::addColumn<int>("growth");
        QTest::newRow("taller by 7") << 7;
        QTest::newRow("taller by 40") << 40;
        QTest::newRow("lower by 25") << -25;
    }
    void PaneBottomFollowsTheListInWholeRows()
    {
        QFETCH(int, growth);
        start();
        // Measured before the resize, because the label must keep this distance to the bottom edge
        // whatever the new height is.
        const int installDistance = w().height() - w().InstallLabel->y();
        w().resize(w().width(), w().height() + growth);
        // The frame lies above and below the rows, so both borders come off before the height is
        // divided into rows.
        const int frame = 2 * w().Entries_List->frameWidth();
        QCOMPARE((w().Entries_List->height() - frame) % 16, 0);
        QCOMPARE(w().Description_Text->y() + w().Description_Text->height(),
                 w().Entries_List->y() + w().Entries_List->height());
        QCOMPARE(w().height() - w().InstallLabel->y(), installDistance);
    }

    // With so little room the pane's height must stop at exactly 0.
    void LowWindowCollapsesThePaneHeight()
    {
        start();
        w().resize(w().width(), 120);
        QCOMPARE(w().Description_Text->height(), 0);
    }

    void PinTwiceLeavesTheWindowAsItWas()
    {
        start();
        // The starting state is read, not assumed: the first click must invert it and the second
        // restore it.
        const bool before = w().windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        QTest::mouseClick(w().Pin_Button, Qt::LeftButton);
        QCOMPARE(w().windowFlags().testFlag(Qt::WindowStaysOnTopHint), !before);
        QTest::mouseClick(w().Pin_Button, Qt::LeftButton);
        QCOMPARE(w().windowFlags().testFlag(Qt::WindowStaysOnTopHint), before);
    }

    void FocusedToolbarButtonTakesEnterAndSpace_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("enter of the keypad") << int(Qt::Key_Enter);
        QTest::newRow("space") << int(Qt::Key_Space);
    }
    // The key travels as int in the data table and is cast back for keyClick.
    void FocusedToolbarButtonTakesEnterAndSpace()
    {
        QFETCH(int, key);
        start();
        // The window must be active, or QApplication::focusWidget() would not report the button.
        w().activateWindow();
        w().Pin_Button->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), w().Pin_Button);
        const bool before = w().windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        QTest::keyClick(w().Pin_Button, static_cast<Qt::Key>(key));
        // Polled, so the button may act on the key a little after keyClick has returned.
        QTRY_COMPARE(w().windowFlags().testFlag(Qt::WindowStaysOnTopHint), !before);
        // The button's checked state must change along with the window flag, or it would show the
        // wrong state.
        QVERIFY(w().Pin_Button->isChecked() != before);
    }

    void FocusedToolbarButtonShowsItsFocus()
    {
        // The focus is drawn inside the button's face in dark dots, which stand out from the face.
        start();
        w().activateWindow();
        QPushButton *button = w().Search_Button;
        // Draws the button as it is at the moment of the call and counts its nearly black pixels,
        // so two calls can be compared before and after the focus arrives.
        const auto darkPixels = [button] {
            const QImage image = button->grab().toImage();
            int dark = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    dark += qGray(image.pixel(x, y)) < 40 ? 1 : 0;
            return dark;
        };
        // The focus is first put elsewhere, so the base count holds only the button's own dark
        // pixels, such as those of its picture or text.
        w().Entry_Text->setFocus();
        const int unfocused = darkPixels();
        button->setFocus(Qt::TabFocusReason);
        QVERIFY(button->hasFocus());
        // The threshold is a sixth of the button's perimeter, which leaves room for a dotted line:
        // a button of 45 by 39 would need more than 28 additional dark pixels.
        QVERIFY2(darkPixels() > unfocused + (button->width() + button->height()) / 3,
                 "the focus rectangle is not visible");
    }

    void ExitClosesTheWindow()
    {
        start();
        QTest::mouseClick(w().Exit_Button, Qt::LeftButton);
        QTRY_VERIFY(!w().isVisible());
    }

    void InstallLabelShowsWhereTheProgramRuns_data()
    {
        QTest::addColumn<int>("programFile"); // 0 missing, 1 read-only, 2 writable
        QTest::addColumn<bool>("installVisible");
        QTest::addColumn<int>("copyrightLeft");
        QTest::newRow("from the medium") << 1 << true << 241;
        QTest::newRow("program file missing") << 0 << true << 241;
        QTest::newRow("from a hard-disk installation") << 2 << false << 5;
    }
    void InstallLabelShowsWhereTheProgramRuns()
    {
        QFETCH(int, programFile);
        QFETCH(bool, installVisible);
        QFETCH(int, copyrightLeft);
        const auto program = fixture_->Folder() / "Pelmaro";
        // For 0 no file is written. Otherwise the file is written first and its permissions are
        // set afterwards, since a read-only file could not be filled.
        if (programFile > 0) {
            pelmaro::guitest::WriteTextFile(program, "program");
            std::filesystem::permissions(program, programFile == 1 ? std::filesystem::perms::owner_read
                                                                   : std::filesystem::perms::owner_read |
                                                                         std::filesystem::perms::owner_write);
        }
        start();
        QCOMPARE(w().InstallLabel->isVisible(), installVisible);
        QCOMPARE(w().CopyrightLabel->x(), copyrightLeft);
    }

    // An empty settings column means that no such file is written. The order of precedence is the
    // program's own Data folder, then the file under XDG_CONFIG_HOME, then the one under HOME.
    void UserEntryPathsAtStartUp_data()
    {
        QTest::addColumn<bool>("ownData");
        QTest::addColumn<QString>("windowsIni");
        QTest::addColumn<QString>("homeIni");
        QTest::addColumn<QString>("expectedFolder"); // "" for no paths; "program" for the program folder
        QTest::addColumn<bool>("settingsFound");
        // SettingsFile must stay empty here although an ini file exists: with a Data folder of its
        // own the program does not take up the settings file.
        QTest::newRow("own Data folder wins over a settings file") << true << "/elsewhere"
                                                                   << ""
                                                                   << "program" << false;
        QTest::newRow("settings file in the Windows folder") << false << "/w"
                                                             << ""
                                                             << "/w" << true;
        QTest::newRow("Windows folder before the second place") << false << "/w"
                                                                << "/h"
                                                                << "/w" << true;
        QTest::newRow("second place") << false << ""
                                      << "/h"
                                      << "/h" << true;
        // "\n" is not empty, so the file is written, but trimming leaves only a line end in it.
        // The file counts as found and still gives no paths.
        QTest::newRow("empty first line leaves the paths empty") << false << "\n"
                                                                 << ""
                                                                 << "" << true;
        QTest::newRow("no settings file") << false << ""
                                          << ""
                                          << "" << false;
    }
    void UserEntryPathsAtStartUp()
    {
        QFETCH(bool, ownData);
        QFETCH(QString, windowsIni);
        QFETCH(QString, homeIni);
        QFETCH(QString, expectedFolder);
        QFETCH(bool, settingsFound);
        // The folder is "Data" with a capital, next to the fixture's "data"; cleanup() removes it,
        // or the following rows would also find an own Data folder.
        if (ownData)
            pelmaro::guitest::WriteTextFile(fixture_->Folder() / "Data/PelmaroC.tbo", "");
        if (!windowsIni.isEmpty())
            pelmaro::guitest::WriteTextFile(configHome() / "Pelmaro.ini",
                                            windowsIni.trimmed().toStdString() + "\r\n");
        if (!homeIni.isEmpty())
            pelmaro::guitest::WriteTextFile(home() / "Pelmaro.ini", homeIni.toStdString() + "\r\n");
        start();
        const pelrida::PelridaState &state = ui_->State;
        // Tells whether a settings file was found, not whether it named a folder; the two differ
        // for the empty first line.
        QCOMPARE(!state.SettingsFile.empty(), settingsFound);
        std::string folder = expectedFolder.toStdString();
        // The fixture's folder is known only at run time, so the row carries a word that is
        // replaced here.
        if (folder == "program")
            folder = fixture_->Folder().string();
        if (folder.empty()) {
            QVERIFY(state.CustomZizedarFile.empty());
            QVERIFY(state.TempGreekIndexFile.empty());
        } else {
            // All six paths hang on the one folder: "/w" gives "/w/Data/PelmaroC.tbo".
            QCOMPARE(state.CustomZizedarFile, folder + "/Data/PelmaroC.tbo");
            QCOMPARE(state.CustomEnglishIndexFile, folder + "/Data/PelmaroIC.tbo");
            QCOMPARE(state.CustomGreekIndexFile, folder + "/Data/PelmaroHIC.tbo");
            QCOMPARE(state.TempZizedarFile, folder + "/Data/templex.tbo");
            QCOMPARE(state.TempEnglishIndexFile, folder + "/Data/tempi.tbo");
            QCOMPARE(state.TempGreekIndexFile, folder + "/Data/tempigr.tbo");
        }
    }

    void ControlsCarryTheirDesign_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hint");
        QTest::newRow("Lang_Button") << "Lang_Button"
                                     << "Επιλογή Γλώσσας";
        QTest::newRow("PrevMenu_Button") << "PrevMenu_Button"
                                         << "Λίστα Προηγουμένων Λημμάτων";
        QTest::newRow("DescrSearch_Button") << "DescrSearch_Button"
                                            << "Αναζήτηση στο περιεχόμενο του λεξικού";
        QTest::newRow("Pin_Button") << "Pin_Button"
                                    << "Παραμονή στην κορυφή";
        QTest::newRow("Exit_Button") << "Exit_Button"
                                     << "Εξοδος";
        QTest::newRow("InstallLabel") << "InstallLabel"
                                      << "Εγκατάσταση Λεξικού Πελμάρο στο σκληρό δίσκο";
        QTest::newRow("MorvImage") << "MorvImage"
                                   << "Παρουσίαση Εκδόσεων Μορβάνη";
        QTest::newRow("Morvanis_Label") << "Morvanis_Label"
                                        << "Παρουσίαση Εκδόσεων Μορβάνη";
    }
    void ControlsCarryTheirDesign()
    {
        QFETCH(QString, name);
        QFETCH(QString, hint);
        start();
        // Looked up as a plain QWidget, because the rows name labels and pictures as well as
        // buttons.
        auto *control = w().findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->toolTip(), hint);
    }

    // The window itself is shown by start(), so a control that is not visible here has been hidden
    // on purpose and not merely through an unshown window.
    void HiddenControlsStayHidden()
    {
        start();
        for (const char *name : {"GrImage", "EnImage", "AutoTrImage", "CancelAutoTrImage", "ClipBoard_Edit",
                                 "Memo1", "Button1", "Button2", "Button3"}) {
            auto *control = w().findChild<QWidget *>(QString::fromLatin1(name));
            QVERIFY2(control, name);
            QVERIFY2(!control->isVisible(), name);
        }
        QCOMPARE(w().Button2->text(), QStringLiteral("L"));
        QCOMPARE(w().Panel1->width(), 0);
    }

    void ColoursAndFontsAtCreation()
    {
        start();
        QCOMPARE(w().palette().color(QPalette::Window), QColor(0, 128, 255));
        QCOMPARE(w().Trans_Label->palette().color(QPalette::WindowText), QColor(255, 255, 163));
        // pixelSize() is -1 for a font set in points, so these checks also require sizes given in
        // pixels.
        QCOMPARE(w().Entry_Text->font().pixelSize(), 16);
        QVERIFY(w().Entry_Text->font().bold());
        QCOMPARE(w().Entries_List->font().pixelSize(), 15);
        // Without eliding, a headword too long for the list is cut at the edge and gets no dots.
        QCOMPARE(w().Entries_List->textElideMode(), Qt::ElideNone);
        QCOMPARE(w().InstallLabel->font().pixelSize(), 11);
        QCOMPARE(w().InstallLabel->cursor().shape(), Qt::PointingHandCursor);
    }

    void MenusHoldTheirItems()
    {
        start();
        QStringList custom;
        // Joining object name and text lets one comparison fix the names, the captions and the
        // order of the items.
        for (QAction *a : w().CustomEntriesMenu->actions())
            custom << a->objectName() + QLatin1Char('=') + a->text();
        QCOMPARE(custom,
                 (QStringList{"CustomEntriesItem=Εμφάνιση Επεξεργασμένων Λημμάτων",
                              "InsertEntryItem=Εισαγωγή Νέου Λήμματος",
                              "ModifyEntryItem=Τροποποίηση Λήμματος", "DeleteEntryItem=Διαγραφή Λήμματος"}));
        // Every item carries a picture of its own, 16 × 16.
        QList<QImage> pictures;
        for (QAction *a : w().CustomEntriesMenu->actions()) {
            QCOMPARE(a->icon().availableSizes(), QList<QSize>{QSize(16, 16)});
            pictures << a->icon().pixmap(16, 16).toImage();
        }
        // Starting j after i compares each pair once and no picture with itself: six comparisons
        // for the four items.
        for (int i = 0; i < pictures.size(); ++i)
            for (int j = i + 1; j < pictures.size(); ++j)
                QVERIFY2(pictures[i] != pictures[j], "each item has a picture of its own");
        QCOMPARE(w().PinakesMenu->actions().size(), 3);
        QVERIFY(!w().ModifyEntryItem->isEnabled());
        QVERIFY(!w().DeleteEntryItem->isEnabled());
    }

    void TabOrderStartsWithFieldListAndPane()
    {
        start();
        w().activateWindow();
        w().Entry_Text->setFocus();
        QWidget *expected[] = {w().Entries_List, w().Description_Text, w().Lang_Button, w().Prev_Button,
                               w().Next_Button};
        for (QWidget *next : expected) {
            // Tab goes to whichever widget has the focus now, so the loop walks the real chain and
            // stops at the first wrong step. The list and the pane must pass Tab on instead of
            // using it themselves.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void MissingDictionaryGivesAnEmptyListAndOneMessage()
    {
        RecordingInteraction interaction;
        // Registered before start(), so that messages of the start-up itself are recorded too.
        pelrida::SetInteraction(&interaction);
        const auto data = fixture_->Folder() / "data";
        const auto moved = fixture_->Folder() / "data-away";
        std::filesystem::rename(data, moved);
        start();
        // Typing must be harmless without an index: the list stays empty and, as checked at the
        // end, no plain message appears.
        QTest::keyClicks(w().Entry_Text, QStringLiteral("cost"));
        QCOMPARE(w().Entries_List->count(), 0);
        // One "Πρόβλημα" box names the missing files and says what to do; showing the window again
        // (the start-up runs again while the header is missing) does not repeat it.
        QTRY_COMPARE(interaction.Problems.size(), 1);
        const QString message = interaction.Problems.first();
        // The closing quotation mark is part of the search, so the quoted name must end exactly
        // there.
        QVERIFY2(message.contains(QStringLiteral("PelmaroI.tbo»")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("Pelmaro.tbo»")), qPrintable(message));
        QVERIFY(message.contains(QStringLiteral("Εγκαταστήστε ξανά το λεξικό από το μέσο διανομής.")));
        w().hide();
        w().show();
        // A repeated message could still be waiting in the event queue; the count proves something
        // only once the events posted by the second showing have been delivered.
        QVERIFY(pelmaro::guitest::DeliverEventsPostedSoFar());
        QCOMPARE(interaction.Problems.size(), 1);
        QVERIFY(interaction.Messages.isEmpty());
    }

    // The counterpart of the missing dictionary: the posted events are delivered first, or the
    // empty list of problems could simply mean that the check came too early.
    void AWholeDictionaryShowsNoMessage()
    {
        RecordingInteraction interaction;
        pelrida::SetInteraction(&interaction);
        start();
        QVERIFY(pelmaro::guitest::DeliverEventsPostedSoFar());
        QVERIFY(interaction.Problems.isEmpty());
    }

    void DataBuildRebuildsTheDataFiles()
    {
        RecordingInteraction interaction;
        pelrida::SetInteraction(&interaction);
        const auto index = fixture_->Folder() / "data/PelmaroI.tbo";
        // The size of the index as built is the measure for the rebuilt one; the contents are not
        // compared.
        const auto before = std::filesystem::file_size(index);
        std::filesystem::remove(index);
        start();
        // click() also works on a hidden button, which is the only way to reach this one. The
        // build reports "ok" twice.
        w().Button1->click();
        QCOMPARE(interaction.Messages, (QStringList{"ok", "ok"}));
        QVERIFY(std::filesystem::exists(index));
        QCOMPARE(std::filesystem::file_size(index), before);
        w().Button2->click(); // every description of the fixture is rich text
        // Still the two messages of the build, so this check has added none.
        QCOMPARE(interaction.Messages.size(), 2);
    }

    void DataBuildFindsTheDataFolderWhateverItsCase()
    {
        // A hard-disk installation spells the folder "Data".
        RecordingInteraction interaction;
        pelrida::SetInteraction(&interaction);
        const auto data = fixture_->Folder() / "data";
        const auto capital = fixture_->Folder() / "Data";
        std::filesystem::rename(data, capital);
        std::filesystem::remove(capital / "PelmaroI.tbo");
        start();
        w().Button1->click();
        QCOMPARE(interaction.Messages, (QStringList{"ok", "ok"}));
        // The index must appear in the folder that was found. Neither a nested "Data" nor a second
        // "data" beside it may be created.
        QVERIFY(std::filesystem::exists(capital / "PelmaroI.tbo"));
        QVERIFY(!std::filesystem::exists(capital / "Data"));
        QVERIFY(!std::filesystem::exists(data));
    }

    void CharacterRangeCheckShowsLowestAndHighest()
    {
        RecordingInteraction interaction;
        pelrida::SetInteraction(&interaction);
        // The lowest character is 'A' (65) and the highest 'z' (122), on different lines, so the
        // range has to be gathered over the whole file. The line ends, 13 and 10, must not count,
        // or the lowest would be 10.
        pelmaro::guitest::WriteTextFile(fixture_->Folder() / "data/igr_.tbo", "az\r\nAB\r\n");
        start();
        w().Button3->click();
        // Checked first, because last() must not be called on an empty list.
        QVERIFY(!interaction.Messages.isEmpty());
        QCOMPARE(interaction.Messages.last(), QStringLiteral("65  -  122"));
    }
};

PELMARO_GUI_TEST_MAIN(MainLexWindowTest)
#include "MainLexWindowTest.moc"
