// Printing the selected entry through the print dialog of the interaction interface, to a PDF file
// that is read back.

#include "MainLexFixture.h"

#include <DummyfrmU.h>
#include <MainLexU.h>
#include <RichEditControl.h>
#include <UserInteraction.h>

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using pelmaro::guitest::FixtureDictionary;
using pelmaro::guitest::MainWindowUnderTest;
using pelmaro::guitest::TypeEntry;

namespace {

// Answers the print dialog by sending the print to a PDF file of the test's choice.
class PrintToPdf : public pelrida::UserInteraction
{
public:
    // Each call is counted before the answer is chosen, so a test can tell a cancelled dialog (1)
    // from one that never opened (0). A refusal leaves the printer untouched.
    bool ExecPrintDialog(QPrinter &printer, QWidget *) override
    {
        ++Dialogs;
        if (!Accept)
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Pdf);
        return true;
    }
    void ProblemMessage(const QString &text) override { Problems << text; }

    QString Pdf;
    bool Accept = true;
    int Dialogs = 0;
    QStringList Problems;
};

// Blocks until the tool ends, for at most 30 seconds. A tool that can't start or runs over the
// limit gives an empty string, so the text checks that follow fail rather than hang. The output is
// read as UTF-8 because the checks compare Greek text.
QString runPoppler(const QString &tool, const QStringList &arguments)
{
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class MainLexPrintTest : public QObject
{
    Q_OBJECT

private:
    // Made once and shared by the tests. It is declared before ui_ and so outlives the window that
    // is built on it.
    std::unique_ptr<FixtureDictionary> fixture_;
    std::unique_ptr<MainWindowUnderTest> ui_;
    // Owned here; the window gets only a raw pointer to it, which sets the order of release in
    // cleanup().
    std::unique_ptr<pelrida::TDummyFrm> dummy_;
    QTemporaryDir out_;
    PrintToPdf interaction_;

    TMainLex &w() { return *ui_->Window; }

private slots:
    // A skip in initTestCase() skips the whole class, so no test runs with fixture_ still null.
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        fixture_ = std::make_unique<FixtureDictionary>();
    }
    // Runs before each test and each data row, so no window, counter or message carries over.
    void init()
    {
        ui_ = std::make_unique<MainWindowUnderTest>(*fixture_);
        dummy_ = std::make_unique<pelrida::TDummyFrm>();
        w().DummyFrm = dummy_.get();
        QVERIFY(ui_->Show());
        interaction_ = PrintToPdf();
        // The file is named after the test function, so one test never finds another's PDF. The
        // rows of one function share a name.
        interaction_.Pdf = out_.filePath(QString::fromLatin1(QTest::currentTestFunction()) + ".pdf");
        pelrida::SetInteraction(&interaction_);
    }
    // The interaction is unhooked first, then the window goes before dummy_, because the window
    // still points to that form.
    void cleanup()
    {
        pelrida::SetInteraction(nullptr);
        ui_.reset();
        dummy_.reset();
    }

    // In each row "first" is the headword in the language typed and "second" its counterpart; the
    // two rows swap them.
    void PrintedEntryCarriesTitleTermsAndDescription_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("english") << "balance of payments"
                                 << "balance of payments"
                                 << "ισοζύγιο πληρωμών";
        QTest::newRow("greek") << "ισοζύγιο πληρωμών"
                               << "ισοζύγιο πληρωμών"
                               << "balance of payments";
    }
    void PrintedEntryCarriesTitleTermsAndDescription()
    {
        QFETCH(QString, typed);
        QFETCH(QString, first);
        QFETCH(QString, second);
        TypeEntry(w(), typed);
        QCOMPARE(w().Entry_Label->text(), first);
        QTest::mouseClick(w().Print_Button, Qt::LeftButton);
        // The click returns only after the dialog is answered, so the count can be compared at
        // once.
        QCOMPARE(interaction_.Dialogs, 1);
        QVERIFY(interaction_.Problems.isEmpty());
        // The final "-" sends the text to standard output, which is what runPoppler() returns.
        const QString text = runPoppler("pdftotext", {"-layout", interaction_.Pdf, "-"});
        QVERIFY2(text.contains("Λεξικό Πελμάρο - Εκδόσεις Μορβάνη"), qPrintable(text));
        QVERIFY2(text.contains("Λήμμα:"), qPrintable(text));
        QVERIFY2(text.contains("Απόδοση:"), qPrintable(text));
        QVERIFY2(text.contains("Περιγραφή:"), qPrintable(text));
        // The headword in the search language comes first.
        const auto at = [&text](const QString &s) { return text.indexOf(s); };
        QVERIFY2(at(first) >= 0 && at(second) >= 0, qPrintable(text));
        QVERIFY2(at("Λήμμα:") < at("Απόδοση:"), qPrintable(text));
        QVERIFY2(text.indexOf(first, at("Λήμμα:")) < at("Απόδοση:"), qPrintable(text));
        // The search starts at the second heading, so an earlier occurrence doesn't count. A miss
        // gives -1, which fails the comparison.
        QVERIFY2(text.indexOf(second, at("Απόδοση:")) > at("Απόδοση:"), qPrintable(text));
        // The description with its Greek words.
        QVERIFY2(text.contains("Ισοζύγιο πληρωμών"), qPrintable(text));
        // The document information names the English headword in both rows, also when the Greek
        // one was typed.
        QCOMPARE(runPoppler("pdfinfo", {interaction_.Pdf}).contains("Zizedar: balance of payments"), true);
        // A copy to look at, when asked for.
        if (const QString keep = qEnvironmentVariable("PELMARO_TEST_OUTPUT_DIR"); !keep.isEmpty())
            QFile::copy(interaction_.Pdf, keep + "/" + QFileInfo(interaction_.Pdf).fileName());
        // PrintText holds the printed document.
        QVERIFY(pelmaro::guitest::ListRows(w()).size() >= 1);
        QVERIFY(w().DummyFrm->PrintText->PlainText().find("\xCB\xDE\xEC\xEC\xE1:") != std::string::npos);
    }

    // "cos" is only the beginning of a headword: the list has a row for it, but Entry_Label stays
    // empty. The print must then take its terms from the row, "cost" and "κόστος".
    void ARowWithoutAShownEntryPrintsTheRowsHeadwordAndAnEmptyDescription()
    {
        TypeEntry(w(), "cos");
        QCOMPARE(w().Entry_Label->text(), QString());
        QTest::mouseClick(w().Print_Button, Qt::LeftButton);
        const QString text = runPoppler("pdftotext", {"-layout", interaction_.Pdf, "-"});
        QVERIFY2(text.contains("cost") && text.contains("κόστος"), qPrintable(text));
        QVERIFY2(text.contains("Περιγραφή:"), qPrintable(text));
    }

    // The two cases differ in the counter: without a row the dialog is never reached (0), while a
    // refused dialog is counted (1) and must leave neither a file nor a problem message.
    void NoRowOrACancelledDialogPrintsNothing()
    {
        TypeEntry(w(), "xyz");
        QTest::mouseClick(w().Print_Button, Qt::LeftButton);
        QCOMPARE(interaction_.Dialogs, 0);
        TypeEntry(w(), "cost");
        interaction_.Accept = false;
        QTest::mouseClick(w().Print_Button, Qt::LeftButton);
        QCOMPARE(interaction_.Dialogs, 1);
        QVERIFY(!QFile::exists(interaction_.Pdf));
        QVERIFY(interaction_.Problems.isEmpty());
    }

    // The folders in this path don't exist, so the PDF can't be created. Comparing the whole list
    // also proves that the user is told exactly once.
    void APrintThatFailsTellsTheUser()
    {
        TypeEntry(w(), "cost");
        interaction_.Pdf = out_.filePath("missing/folder/out.pdf");
        QTest::mouseClick(w().Print_Button, Qt::LeftButton);
        QCOMPARE(interaction_.Problems, QStringList{"Η εκτύπωση του λήμματος δεν ολοκληρώθηκε."});
    }
};

PELMARO_GUI_TEST_MAIN(MainLexPrintTest)

#include "MainLexPrintTest.moc"
