// The catalogue window on catalogues made in a temporary folder that is made current, as the
// dictionary starts the launcher in its program folder.

#include <ClickableLabel.h>
#include <EntryFormU.h>
#include <QtTestStdString.h>
#include <RichEditControl.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace {

// A title item's picture: one colour per title and state, so that a test can tell them apart.
QImage solid(QSize size, int n, int kind)
{
    // With n up to 9 and kind up to 3 the channels stay within 0 to 255. Title 3's chosen item,
    // kind 1, is (60, 60, 195). The format is the one samePicture converts to.
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(20 * n, 60 * kind, 255 - 20 * n));
    return image;
}

QString descriptionOf(int n)
{
    return QStringLiteral("Title %1").arg(n);
}

// Makes the missing folders above the file and replaces a file that is already there. Binary mode
// keeps line ends and deliberately damaged content byte for byte.
void writeBytes(const fs::path &file, const std::string &bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Writes title n's files; kinds 0..3 are the item, the chosen item, the description and the
// picture, each written only when its bit is set in `which`.
void writeTitle(const fs::path &root, int n, unsigned which = 0xF,
                const QString &folder = QStringLiteral("content"))
{
    const QString base = QString::fromStdString(root.string()) + QLatin1Char('/') + folder + QLatin1Char('/');
    QDir().mkpath(base);
    // The names carry the title number: for n = 2 they are menu2.bmp, menu2c.bmp, morv2.rtf and
    // morv2.bmp, and a which of 1 | 4 | 8 leaves out menu2c.bmp. A failed QVERIFY records the
    // failure and returns from this helper, not from the calling test.
    if (which & 1)
        QVERIFY(solid({201, 37}, n, 0).save(base + QStringLiteral("menu%1.bmp").arg(n), "BMP"));
    if (which & 2)
        QVERIFY(solid({201, 37}, n, 1).save(base + QStringLiteral("menu%1c.bmp").arg(n), "BMP"));
    if (which & 4)
        writeBytes((base + QStringLiteral("morv%1.rtf").arg(n)).toStdString(),
                   "{\\rtf1\\ansi\r\n{\\b " + descriptionOf(n).toStdString() + "}\\par\r\n}\r\n");
    if (which & 8)
        QVERIFY(solid({249, 321}, n, 3).save(base + QStringLiteral("morv%1.bmp").arg(n), "BMP"));
}

// An empty pixmap never matches. The conversion is needed because a pixmap may come back in
// another pixel format, and QImage compares the format as well as the pixels.
bool samePicture(const QPixmap &shown, const QImage &expected)
{
    return !shown.isNull() && shown.toImage().convertToFormat(QImage::Format_RGB32) == expected;
}

// The texts used in these tests are ASCII, so Latin-1 decodes them unchanged. Trimming takes off
// the line end that the closing paragraph mark can leave.
QString shownText(const TEntryForm &form)
{
    return QString::fromLatin1(QByteArray::fromStdString(form.PresRTF->PlainText())).trimmed();
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
}

} // namespace

class EntryFormTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir_;
    fs::path root_;
    fs::path saved_;
    // The form is built on this object and fills it: tests read ProgramDir here after the start.
    // Declared before form_, it is destroyed after it.
    pelrida::PelridaState state_;
    std::unique_ptr<TEntryForm> form_;
    int terminations_ = 0;

    // The returned reference is valid until cleanup or the next start. Terminate gets its counter
    // before the window is shown, so a request to end the program is just counted and the test can
    // go on using the window.
    TEntryForm &start(std::vector<std::string> arguments = {"content/MorvPres"})
    {
        state_ = {};
        form_ = std::make_unique<TEntryForm>(state_, std::move(arguments));
        form_->Terminate = [this] { ++terminations_; };
        form_->show();
        return *form_;
    }

private slots:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        root_ = QFile::encodeName(dir_->path()).toStdString();
        saved_ = fs::current_path();
        // The catalogue is found relative to the current directory, so this folder must be current
        // before a form is started. The old directory has been kept for cleanup.
        fs::current_path(root_);
        terminations_ = 0;
    }
    void cleanup()
    {
        // The order matters: the window goes first, then the process leaves the folder, and then
        // the folder is deleted, so neither is still using it.
        form_.reset();
        fs::current_path(saved_);
        dir_.reset();
    }

    void designAsTheWindowOpens()
    {
        for (int n = 1; n <= 4; ++n)
            writeTitle(root_, n);
        TEntryForm &w = start();
        QCOMPARE(w.windowTitle(), QStringLiteral("Εκδόσεις Μορβάνη"));
        QCOMPARE(w.size(), QSize(750, 470));
        QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(w.windowFlags() & Qt::WindowMinMaxButtonsHint));
        QCOMPARE(w.EntryImage->geometry(), QRect(0, 0, 749, 468));
        QVERIFY(!w.EntryImage->pixmap().isNull());
        QCOMPARE(w.MorvImage1->geometry(), QRect(4, 6, 333, 57));
        QCOMPARE(w.MorvImage1->toolTip(), QStringLiteral("Παρουσίαση Εκδόσεων Μορβάνη"));
        QCOMPARE(w.EntryLineImage->geometry(), QRect(0, 64, 753, 2));
        QCOMPARE(w.MorvTitle->geometry(), QRect(4, 88, 201, 16));
        QVERIFY(w.MorvTitle->font().bold());
        for (int n = 1; n <= 9; ++n) {
            pelrida::ClickableLabel *item = w.MenuImage(n);
            QCOMPARE(item->objectName(), QStringLiteral("MenuImage%1").arg(n));
            // Items follow each other every 36 pixels but are 37 high, so neighbours share one row
            // of pixels. Item 1 starts at y = 104 and item 2 at 140; item 9 starts at 392, is 49
            // high and ends at 441.
            QCOMPARE(item->geometry(), QRect(4, 104 + 36 * (n - 1), 201, n == 9 ? 49 : 37));
            QCOMPARE(item->Tag, n);
            QCOMPARE(item->cursor().shape(), Qt::PointingHandCursor);
        }
        QCOMPARE(w.InstallImage->geometry(), QRect(224, 418, 18, 18));
        QCOMPARE(w.UninstallLabel->pos(), QPoint(248, 420));
        QCOMPARE(w.UninstallLabel->text(), QStringLiteral("Απεγκατάσταση από τον σκληρό δίσκο"));
        QCOMPARE(w.InstallLabel->text(), QStringLiteral("Εγκατάσταση στον σκληρό δίσκο"));
        QVERIFY(!w.InstallLabel->isVisible());
        QCOMPARE(w.ZizedarLabel->geometry(), QRect(356, 404, 157, 25));
        QVERIFY(!w.ZizedarLabel->isVisible());
        QCOMPARE(w.EntryClose_Button->geometry(), QRect(506, 416, 161, 25));
        QCOMPARE(w.EntryClose_Button->text(), QStringLiteral("Κλείσιμο"));
        QVERIFY(!w.EntryClose_Button->icon().isNull());
        QVERIFY(w.EntryClose_Button->isDefault());
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), w.EntryClose_Button);
        QCOMPARE(w.PresRTF->palette().color(QPalette::Base), QColor(0xD6, 0xEA, 0xFF));
    }

    void showOpensThePanelAndSelectsTitleOne()
    {
        for (int n = 1; n <= 4; ++n)
            writeTitle(root_, n);
        TEntryForm &w = start();
        QVERIFY(w.MorvTitle->isVisible());
        QCOMPARE(w.MorvTitle->text(), QStringLiteral("Τίτλοι"));
        for (int n = 1; n <= 9; ++n)
            QVERIFY(w.MenuImage(n)->isVisible());
        // 47 steps of 3 pixels left and 6 wider from a zero width at 349.
        QVERIFY(w.PresRTF->isVisible());
        QCOMPARE(w.PresRTF->geometry(), QRect(208, 84, 282, 321));
        QVERIFY(w.PresImage->isVisible());
        // The panel's right edge is 208 + 282 = 490, so the picture begins 5 pixels beside it and
        // ends at 495 + 249 = 744, inside the window's 750.
        QCOMPARE(w.PresImage->geometry(), QRect(495, 84, 249, 321));
        QCOMPARE(w.CurrentMenu(), 1);
        // Opening the window selects title 1, which therefore has its chosen look, kind 1, while
        // titles 2 to 4 have kind 0. Numbers without files keep a visible but empty item.
        QVERIFY(samePicture(w.MenuImage(1)->pixmap(), solid({201, 37}, 1, 1)));
        for (int n = 2; n <= 4; ++n)
            QVERIFY(samePicture(w.MenuImage(n)->pixmap(), solid({201, 37}, n, 0)));
        for (int n = 5; n <= 9; ++n)
            QVERIFY(w.MenuImage(n)->pixmap().isNull());
        QCOMPARE(shownText(w), descriptionOf(1));
        QVERIFY(samePicture(w.PresImage->pixmap(), solid({249, 321}, 1, 3)));
        QVERIFY(!w.UninstallLabel->isVisible());
        QVERIFY(!w.InstallImage->isVisible());
    }

    void selectionChangesPicturesDescriptionAndPicture()
    {
        for (int n = 1; n <= 4; ++n)
            writeTitle(root_, n);
        TEntryForm &w = start();
        click(w.MenuImage(3));
        QCOMPARE(w.CurrentMenu(), 3);
        QVERIFY(samePicture(w.MenuImage(3)->pixmap(), solid({201, 37}, 3, 1)));
        // Selecting a title has to give the previous one its normal picture back, or two items
        // would look chosen.
        QVERIFY(samePicture(w.MenuImage(1)->pixmap(), solid({201, 37}, 1, 0)));
        QCOMPARE(shownText(w), descriptionOf(3));
        QVERIFY(samePicture(w.PresImage->pixmap(), solid({249, 321}, 3, 3)));

        // The selected title clicked again is not shown anew: what the reader did stays.
        w.PresRTF->LoadRtf("{\\rtf1 scrolled}");
        click(w.MenuImage(3));
        // Loading the title again would have brought back "Title 3" in place of "scrolled".
        QCOMPARE(shownText(w), QStringLiteral("scrolled"));

        // An item without files is selected, and empties the description and the picture.
        click(w.MenuImage(7));
        QCOMPARE(w.CurrentMenu(), 7);
        QVERIFY(w.MenuImage(7)->pixmap().isNull());
        QVERIFY(samePicture(w.MenuImage(3)->pixmap(), solid({201, 37}, 3, 0)));
        QCOMPARE(shownText(w), QString());
        QVERIFY(w.PresImage->pixmap().isNull());

        // The right button selects nothing.
        QTest::mouseClick(w.MenuImage(2), Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(w.CurrentMenu(), 7);
    }

    void missingFilesLeaveTheirSlotsEmpty()
    {
        writeTitle(root_, 1);
        writeTitle(root_, 2, 1 | 4 | 8); // no chosen item picture
        writeTitle(root_, 3, 1 | 2 | 8); // no description
        writeTitle(root_, 4, 1 | 2 | 4); // no picture
        writeTitle(root_, 6);            // title 5 missing altogether; 6 stays in its slot
        TEntryForm &w = start();
        click(w.MenuImage(2));
        // Without menu2c.bmp the selected item is empty and does not borrow its normal picture.
        // That picture returns when title 3 is clicked below.
        QVERIFY(w.MenuImage(2)->pixmap().isNull());
        QCOMPARE(shownText(w), descriptionOf(2));
        click(w.MenuImage(3));
        QVERIFY(samePicture(w.MenuImage(2)->pixmap(), solid({201, 37}, 2, 0)));
        QCOMPARE(shownText(w), QString());
        QVERIFY(samePicture(w.PresImage->pixmap(), solid({249, 321}, 3, 3)));
        click(w.MenuImage(4));
        QCOMPARE(shownText(w), descriptionOf(4));
        QVERIFY(w.PresImage->pixmap().isNull());
        // The number in the file name fixes the slot: the gap at 5 does not move title 6 up.
        QVERIFY(w.MenuImage(5)->pixmap().isNull());
        QVERIFY(samePicture(w.MenuImage(6)->pixmap(), solid({201, 37}, 6, 0)));
    }

    void damagedFileLeavesItsSlotEmptyAndTheRestLoads()
    {
        for (int n = 1; n <= 4; ++n)
            writeTitle(root_, n);
        // Three kinds of damage follow: a file with the BMP signature but no bitmap behind it, an
        // empty file, and a folder under a file's name. The real morv3.rtf is removed first,
        // because a folder cannot be created where a file stands.
        writeBytes(root_ / "content/menu2.bmp", "BM this is no bitmap");
        writeBytes(root_ / "content/morv1.bmp", "");
        fs::remove(root_ / "content/morv3.rtf");
        fs::create_directories(root_ / "content/morv3.rtf"); // cannot be read as a file
        TEntryForm &w = start();
        QCOMPARE(w.CurrentMenu(), 1);
        QCOMPARE(w.PresRTF->geometry(), QRect(208, 84, 282, 321));
        QCOMPARE(shownText(w), descriptionOf(1));
        QVERIFY(w.PresImage->pixmap().isNull());
        QVERIFY(w.MenuImage(2)->pixmap().isNull());
        QVERIFY(samePicture(w.MenuImage(3)->pixmap(), solid({201, 37}, 3, 0)));
        QVERIFY(samePicture(w.MenuImage(4)->pixmap(), solid({201, 37}, 4, 0)));
        click(w.MenuImage(3));
        QCOMPARE(shownText(w), QString());
        QVERIFY(samePicture(w.PresImage->pixmap(), solid({249, 321}, 3, 3)));
    }

    // A picture cut short counts as unreadable: its place stays empty, the rest loads.
    void truncatedPicturesLeaveTheirPlacesEmpty_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("cut"); // bytes kept; below 0, bytes taken off the end
        QTest::newRow("picture cut to 100 bytes") << "morv1.bmp" << 100;
        QTest::newRow("picture cut to its headers") << "morv1.bmp" << 54;
        QTest::newRow("picture one byte short") << "morv1.bmp" << -1;
        // A row of 201 pixels takes 603 bytes at 3 bytes each, padded to 604. After the 54 header
        // bytes half of the 37 rows remain: 54 + 11174 = 11228 bytes.
        QTest::newRow("item picture cut to half") << "menu1.bmp" << 54 + 604 * 37 / 2;
        QTest::newRow("chosen item picture one byte short") << "menu1c.bmp" << -1;
    }
    void truncatedPicturesLeaveTheirPlacesEmpty()
    {
        QFETCH(QString, file);
        QFETCH(int, cut);
        for (int n = 1; n <= 2; ++n)
            writeTitle(root_, n);
        const fs::path damaged = root_ / "content" / file.toStdString();
        const auto size = fs::file_size(damaged);
        // A negative cut is negated before the conversion to unsigned, so -1 gives size - 1, while
        // 100 keeps the first 100 bytes.
        fs::resize_file(damaged, cut < 0 ? size - std::uintmax_t(-cut) : std::uintmax_t(cut));
        TEntryForm &w = start();
        QCOMPARE(w.CurrentMenu(), 1);
        QCOMPARE(shownText(w), descriptionOf(1));
        // Title 1 is selected: its chosen look is shown, the normal look comes back when title 2 is.
        QCOMPARE(w.PresImage->pixmap().isNull(), file == "morv1.bmp");
        QCOMPARE(w.MenuImage(1)->pixmap().isNull(), file == "menu1c.bmp");
        click(w.MenuImage(2));
        QCOMPARE(w.MenuImage(1)->pixmap().isNull(), file == "menu1.bmp");
        // Title 2's files are intact in each row, so damage to title 1 must not reach its item or
        // its picture.
        QVERIFY(samePicture(w.MenuImage(2)->pixmap(), solid({201, 37}, 2, 1)));
        QVERIFY(samePicture(w.PresImage->pixmap(), solid({249, 321}, 2, 3)));
    }

    void catalogueFilesFoundIgnoringLetterCase()
    {
        // The folder is made as Content although the argument says content, and one file name is
        // put in capitals, so the search has to ignore case for the folder and for the files in
        // it.
        writeTitle(root_, 1, 0xF, QStringLiteral("Content"));
        fs::rename(root_ / "Content/morv1.rtf", root_ / "Content/MORV1.RTF");
        TEntryForm &w = start();
        QCOMPARE(shownText(w), descriptionOf(1));
        QVERIFY(samePicture(w.MenuImage(1)->pixmap(), solid({201, 37}, 1, 1)));
    }

    void noCatalogueShowsEmptyItemsAndAnEmptyPanel()
    {
        TEntryForm &w = start({});
        QCOMPARE(state_.ProgramDir, std::string());
        for (int n = 1; n <= 9; ++n) {
            QVERIFY(w.MenuImage(n)->isVisible());
            QVERIFY(w.MenuImage(n)->pixmap().isNull());
        }
        QCOMPARE(w.PresRTF->geometry(), QRect(208, 84, 282, 321));
        QCOMPARE(shownText(w), QString());
        click(w.MenuImage(5));
        QCOMPARE(w.CurrentMenu(), 5);
    }

    void removalOfferedOnlyForAWritableProgramFile_data()
    {
        QTest::addColumn<QString>("program"); // "", "writable", "read-only"
        QTest::addColumn<bool>("trailingSeparator");
        QTest::addColumn<bool>("offered");
        QTest::newRow("no program file") << QString() << true << false;
        QTest::newRow("read-only, as on the medium") << QStringLiteral("read-only") << true << false;
        QTest::newRow("hard-disk installation") << QStringLiteral("writable") << true << true;
        // The argument is stored as given and no separator is added, so the writable program file
        // in that folder is not recognised and removal is not offered.
        QTest::newRow("folder without its separator") << QStringLiteral("writable") << false << false;
    }
    void removalOfferedOnlyForAWritableProgramFile()
    {
        QFETCH(QString, program);
        QFETCH(bool, trailingSeparator);
        QFETCH(bool, offered);
        // The program folder is another folder than the current one, with blanks and Greek in it.
        const fs::path folder = root_ / "Λεξικό 100% \"Πελμάρο\"";
        fs::create_directories(folder);
        if (!program.isEmpty()) {
            writeBytes(folder / "Pelmaro", "program");
            fs::permissions(folder / "Pelmaro", program == QLatin1String("writable")
                                                    ? fs::perms::owner_read | fs::perms::owner_write
                                                    : fs::perms::owner_read);
        }
        const std::string argument = folder.string() + (trailingSeparator ? "/" : "");
        // The second argument is the program folder; the third must have no effect on ProgramDir.
        TEntryForm &w = start({"content/MorvPres", argument, "/ignored/"});
        QCOMPARE(state_.ProgramDir, argument);
        QCOMPARE(w.UninstallLabel->isVisible(), offered);
        QCOMPARE(w.InstallImage->isVisible(), offered);
        QVERIFY(!w.InstallLabel->isVisible());
        if (offered) {
            QCOMPARE(w.UninstallLabel->cursor().shape(), Qt::PointingHandCursor);
            QCOMPARE(w.InstallImage->cursor().shape(), Qt::PointingHandCursor);
        }
    }

    void closeButtonEnterAndEscapeEndTheProgram()
    {
        TEntryForm &w = start();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Terminate merely counts here, so the window stays usable after each request and the
        // total goes from 1 to 4, one for each way out. A request sent twice would show as a wrong
        // total.
        click(w.EntryClose_Button);
        QCOMPARE(terminations_, 1);
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(terminations_, 2);
        QTest::keyClick(w.EntryClose_Button, Qt::Key_Return);
        QCOMPARE(terminations_, 3);
        // Sent to the description control instead of the window: Escape must get through from
        // there as well.
        QTest::keyClick(w.PresRTF, Qt::Key_Escape);
        QCOMPARE(terminations_, 4);
    }
};

int main(int argc, char **argv)
{
    // Declared first, so it is deleted last, after the tests and the application object. The three
    // variables are set before QApplication is built, so whatever reads them from then on is led
    // into this temporary folder. The config and desktop paths are just named, not created.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
    qputenv("XDG_DESKTOP_DIR", QFile::encodeName(home.path() + QStringLiteral("/desktop")));
    QApplication app(argc, argv);
    EntryFormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "EntryFormTest.moc"
