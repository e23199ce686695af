// The message boxes that the default interaction shows, and Qt's own translation of their buttons
// for the desktop's language. The test runs with a Greek locale in its environment.

#include <QtTranslations.h>
#include <UserInteraction.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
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
        QTest::addColumn<QString>("language"); // empty: the environment's, Greek
        QTest::addColumn<bool>("greekFile");   // the Greek desktop's folder holds a Greek file
        QTest::addColumn<QString>("loadedFile");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("German desktop, Debian's file")
            << "de_DE" << false << "qtbase_de.qm" << QStringList{"&Ja", "&Nein"};
        // Debian 12 ships no Greek file: a copy of the German one stands in for it.
        QTest::newRow("Greek desktop, a Greek file")
            << QString() << true << "qtbase_el.qm" << QStringList{"&Ja", "&Nein"};
        QTest::newRow("Greek desktop, no Greek file: Qt's own texts stay")
            << QString() << false << QString() << QStringList{"&Yes", "&No"};
    }

    void QtTranslationForTheDesktopLanguage()
    {
        QFETCH(QString, language);
        QFETCH(bool, greekFile);
        QFETCH(QString, loadedFile);
        QFETCH(QStringList, buttons);
        if (!language.isEmpty())
            QLocale::setDefault(QLocale(language));
        QTemporaryDir folder;
        QString from = DebianTranslations;
        if (language.isEmpty()) {
            from = folder.path();
            QVERIFY(QFile::copy(DebianTranslations + "/qtbase_de.qm", from + "/qtbase_de.qm"));
            if (greekFile)
                QVERIFY(QFile::copy(DebianTranslations + "/qtbase_de.qm", from + "/qtbase_el.qm"));
        }

        installed_ = pelrida::InstallQtTranslations(from);
        QCOMPARE(installed_ ? QFileInfo(installed_->filePath()).fileName() : QString(), loadedFile);
        QCOMPARE(yesNoTexts(), buttons);
    }
};

QTEST_MAIN(StandardBoxesTest)
#include "StandardBoxesTest.moc"
