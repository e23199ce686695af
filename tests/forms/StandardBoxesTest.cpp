// The message boxes that the default interaction shows, and the translation of Qt's standard texts
// for the desktop's language: Qt's own file, else ours for Greek. The test runs with a Greek locale
// in its environment whose language list falls back to English.

#include <memory>

#include <QtTranslations.h>
#include <UserInteraction.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>

#include <functional>

namespace {

struct ShownBox
{
    QString Caption;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
};

// Runs show, which opens a message box modally, and reads the box once it is up; the box is then
// answered with its escape button.
ShownBox shownBox(const std::function<void()> &show)
{
    ShownBox shown;
    QTimer::singleShot(0, [&shown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown = {box->windowTitle(), box->icon(), box->standardButtons()};
        box->button(box->standardButtons() & QMessageBox::No ? QMessageBox::No : QMessageBox::Ok)->click();
    });
    show();
    return shown;
}

// The Yes and No buttons' texts, as a message box made now shows them.
QStringList yesNoTexts()
{
    QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
    return {box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text()};
}

const QString DebianTranslations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);

} // namespace

class StandardBoxesTest : public QObject
{
    Q_OBJECT

private:
    QTranslator *installed_ = nullptr;

private slots:
    void initTestCase()
    {
        QCOMPARE(QLocale().language(), QLocale::Greek);
        QVERIFY2(QFile::exists(DebianTranslations + "/qtbase_de.qm"), "qt6-translations-l10n is installed");
    }

    void cleanup()
    {
        if (installed_)
            QCoreApplication::removeTranslator(installed_);
        delete installed_;
        installed_ = nullptr;
        QLocale::setDefault(QLocale::system());
    }

    void DefaultBoxes_data()
    {
        QTest::addColumn<std::function<void()>>("show");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("buttons");
        pelrida::UserInteraction &interaction = pelrida::Interaction();
        QTest::newRow("plain message")
            << std::function<void()>([&] { interaction.PlainMessage("text"); })
            << QApplication::applicationDisplayName() << int(QMessageBox::NoIcon) << int(QMessageBox::Ok);
        QTest::newRow("problem") << std::function<void()>([&] { interaction.ProblemMessage("text"); })
                                 << QStringLiteral("Πρόβλημα") << int(QMessageBox::Warning)
                                 << int(QMessageBox::Ok);
        QTest::newRow("deletion question, without an icon") << std::function<void()>([&] {
            QCOMPARE(interaction.YesNoQuestion(QStringLiteral("Να διαγραφεί το Λήμμα;"),
                                               QStringLiteral("Επιβεβαίωση Διαγραφής")),
                     pelrida::UserInteraction::ResultNo);
        }) << QStringLiteral("Επιβεβαίωση Διαγραφής") << int(QMessageBox::NoIcon)
                                                            << int(QMessageBox::Yes | QMessageBox::No);
    }

    void DefaultBoxes()
    {
        QFETCH(std::function<void()>, show);
        QFETCH(QString, caption);
        QFETCH(int, icon);
        QFETCH(int, buttons);
        const ShownBox shown = shownBox(show);
        QCOMPARE(shown.Caption, caption);
        QCOMPARE(int(shown.Icon), icon);
        QCOMPARE(int(shown.Buttons), buttons);
    }

    void QtTranslationForTheDesktopLanguage_data()
    {
        QTest::addColumn<QString>("language");    // empty: the environment's, Greek then English
        QTest::addColumn<QStringList>("qtFiles"); // Qt's folder: name <- Debian's file
        QTest::addColumn<QString>("loadedFile");  // in Qt's folder, or ours with its path
        QTest::addColumn<QStringList>("buttons");
        const QString ours = pelrida::OwnQtTranslationsFolder + "/qtbase_el.qm";
        QTest::newRow("German desktop: Qt's German file")
            << "de_DE" << QStringList{"qtbase_de.qm<-qtbase_de.qm"} << "qtbase_de.qm"
            << QStringList{"&Ja", "&Nein"};
        // Debian 12 ships no Greek file: a copy of the German one stands in for one.
        QTest::newRow("Greek desktop, Qt has a Greek file: Qt's wins over ours")
            << QString() << QStringList{"qtbase_el.qm<-qtbase_de.qm"} << "qtbase_el.qm"
            << QStringList{"&Ja", "&Nein"};
        // Qt's file for the next language of the list stands in as a copy of the German one.
        QTest::newRow("Greek desktop, Qt has none: ours, before Qt's for the next language")
            << QString() << QStringList{"qtbase_de.qm<-qtbase_de.qm", "qtbase_en.qm<-qtbase_de.qm"} << ours
            << QStringList{"&Ναι", "Ό&χι"};
        QTest::newRow("Greek desktop, Qt's folder missing: ours")
            << QString() << QStringList{"-"} << ours << QStringList{"&Ναι", "Ό&χι"};
        QTest::newRow("Italian desktop, neither has one: Qt's own texts")
            << "it_IT" << QStringList{"qtbase_de.qm<-qtbase_de.qm"} << QString()
            << QStringList{"&Yes", "&No"};
    }

    void QtTranslationForTheDesktopLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, qtFiles);
        QFETCH(QString, loadedFile);
        QFETCH(QStringList, buttons);
        if (!language.isEmpty())
            QLocale::setDefault(QLocale(language));
        QTemporaryDir folder;
        QString qtFolder = folder.path();
        for (const QString &file : qtFiles) {
            if (file == "-") {
                qtFolder += "/missing";
                continue;
            }
            const QStringList names = file.split("<-");
            QVERIFY(QFile::copy(DebianTranslations + "/" + names[1], qtFolder + "/" + names[0]));
        }

        installed_ = pelrida::InstallQtTranslations(qtFolder);
        const QString loaded = installed_ ? installed_->filePath() : QString();
        QCOMPARE(loaded.startsWith(qtFolder + "/") ? loaded.mid(qtFolder.size() + 1) : loaded, loadedFile);
        QCOMPARE(yesNoTexts(), buttons);
    }

    // The print dialog that a Greek desktop without Qt's Greek file shows, built once our
    // translation is installed.
    void GreekPrintDialog_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("caption") << QStringLiteral("Εκτύπωση");
        QTest::newRow("printer group") << QStringLiteral("Εκτυπωτής");
        QTest::newRow("printer name label") << QStringLiteral("&Όνομα:");
        QTest::newRow("properties button") << QStringLiteral("Ι&διότητες");
        QTest::newRow("print range group") << QStringLiteral("Περιοχή εκτύπωσης");
        QTest::newRow("copies label") << QStringLiteral("Αντίτυπα:");
        QTest::newRow("print button") << QStringLiteral("&Εκτύπωση");
        QTest::newRow("options button") << QStringLiteral("Επι&λογές >>");
    }

    void GreekPrintDialog()
    {
        QFETCH(QString, text);
        QTemporaryDir folder;
        installed_ = pelrida::InstallQtTranslations(folder.path());
        QVERIFY(installed_);
        QPrinter printer;
        QPrintDialog dialog(&printer);
        QStringList shown{dialog.windowTitle()};
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            shown << label->text();
        for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
            shown << button->text();
        for (const QGroupBox *group : dialog.findChildren<QGroupBox *>())
            shown << group->title();
        QVERIFY2(shown.contains(text), qPrintable(shown.join(" | ")));
    }
    // The edits' own context menus, which the entry field and the description pane show.
    void GreekEditMenus()
    {
        QTemporaryDir folder;
        installed_ = pelrida::InstallQtTranslations(folder.path());
        QVERIFY(installed_);
        QLineEdit line(QStringLiteral("κείμενο"));
        line.selectAll();
        QTextEdit rich;
        rich.setPlainText(QStringLiteral("κείμενο"));
        rich.selectAll();
        const std::unique_ptr<QMenu> lineMenu(line.createStandardContextMenu());
        const std::unique_ptr<QMenu> richMenu(rich.createStandardContextMenu());
        for (QMenu *menu : {lineMenu.get(), richMenu.get()}) {
            QStringList shown;
            for (const QAction *action : menu->actions())
                shown << action->text().section(QLatin1Char('\t'), 0, 0); // without the shortcut
            for (const char *text : {"Αντι&γραφή", "Επι&κόλληση", "Αποκο&πή", "Επιλογή όλων"})
                QVERIFY2(shown.contains(QString::fromUtf8(text)), qPrintable(shown.join(" | ")));
        }
    }
};

QTEST_MAIN(StandardBoxesTest)
#include "StandardBoxesTest.moc"
