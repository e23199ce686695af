// Quick translation on a real X server: another process copies a text and the running dictionary
// looks it up.

#include "MainLexFixture.h"

#include <ClipboardChain.h>
#include <MainLexU.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using pelmaro::guitest::FixtureDictionary;
using pelmaro::guitest::MainWindowUnderTest;
using pelmaro::guitest::TypeEntry;

class ClipboardX11Test : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FixtureDictionary> fixture_;
    std::unique_ptr<MainWindowUnderTest> ui_;
    std::vector<std::unique_ptr<QProcess>> setters_;

    TMainLex &w() { return *ui_->Window; }

    // Another program copies text; it keeps serving it until the test ends.
    void copyInAnotherProgram(const QString &text, bool primary = false)
    {
        auto setter = std::make_unique<QProcess>();
        QStringList arguments;
        if (primary)
            arguments << "--primary";
        arguments << text;
        setter->start(QStringLiteral(CLIPBOARD_SETTER), arguments);
        QVERIFY(setter->waitForStarted(10000));
        QVERIFY(setter->waitForReadyRead(10000));
        QCOMPARE(setter->readLine().trimmed(), QByteArray("copied"));
        setters_.push_back(std::move(setter));
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server");
        fixture_ = std::make_unique<FixtureDictionary>();
    }
    void init()
    {
        ui_ = std::make_unique<MainWindowUnderTest>(*fixture_);
        QVERIFY(ui_->Show());
        QTest::mouseClick(w().AutoTranslate_Button, Qt::LeftButton);
        QVERIFY(w().QuickTranslation());
    }
    void cleanup()
    {
        ui_.reset();
        for (auto &setter : setters_) {
            setter->closeWriteChannel();
            if (!setter->waitForFinished(5000))
                setter->kill();
        }
        setters_.clear();
    }

    void TextCopiedInAnotherProgramIsLookedUp_data()
    {
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown");
        QTest::newRow("english") << "supply"
                                 << "supply"
                                 << "supply";
        QTest::newRow("greek in utf-8") << "ζήτηση"
                                        << "ζήτηση"
                                        << "ζήτηση";
        QTest::newRow("no windows-1253 form") << "日本"
                                              << "??"
                                              << "";
    }
    void TextCopiedInAnotherProgramIsLookedUp()
    {
        QFETCH(QString, copied);
        QFETCH(QString, field);
        QFETCH(QString, shown);
        copyInAnotherProgram(copied);
        QTRY_COMPARE_WITH_TIMEOUT(w().Entry_Text->text(), field, 10000);
        QCOMPARE(w().Entry_Label->text(), shown);
        if (!shown.isEmpty())
            QCOMPARE(pelmaro::guitest::ListRows(w()).value(pelmaro::guitest::SelectedListRow(w())), shown);
    }

    void ASelectionMadeInAnotherProgramIsNotCopying()
    {
        TypeEntry(w(), "cost");
        QSignalSpy changes(w().Entry_Text, &QLineEdit::textChanged);
        copyInAnotherProgram("supply", true);
        // The server's notices come in order: when the later copy has arrived, the selection's
        // notice had come before it and was not looked up.
        copyInAnotherProgram("wage");
        QTRY_COMPARE_WITH_TIMEOUT(w().Entry_Text->text(), QStringLiteral("wage"), 10000);
        for (const QList<QVariant> &change : changes)
            QVERIFY(change.value(0).toString() != QLatin1String("supply"));
    }

    void TheCopyButtonsCopyIsNotLookedUp()
    {
        // The selected row "cost" is copied; looked up, it would replace the typed "cos".
        TypeEntry(w(), "cos");
        QSignalSpy changes(w().Entry_Text, &QLineEdit::textChanged);
        QTest::mouseClick(w().Copy_Button, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("cost"));
        QCOMPARE(w().Entry_Text->text(), QStringLiteral("cos"));
        // Whatever the server delivers of the copy comes before the next program's copy.
        copyInAnotherProgram("wage");
        QTRY_COMPARE_WITH_TIMEOUT(w().Entry_Text->text(), QStringLiteral("wage"), 10000);
        for (const QList<QVariant> &change : changes)
            QVERIFY(change.value(0).toString() != QLatin1String("cost"));
    }
};

PELMARO_GUI_TEST_MAIN(ClipboardX11Test)

#include "ClipboardX11Test.moc"
