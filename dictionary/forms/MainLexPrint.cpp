// Printing the selected entry: the description pane's RTF with a header of title, headword and
// translation, printed from the hidden form's PrintText.

#include "MainLexU.h"

#include "Cp1253Text.h"

#include <DummyfrmU.h>
#include <RichEditControl.h>

#include <PrintDocument.h>
#include <UserInteraction.h>

#include <QDir>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>

#include <memory>
#include <stdexcept>

namespace {

const QString PrintFailedMessage = QStringLiteral("Η εκτύπωση του λήμματος δεν ολοκληρώθηκε.");

// Where the print goes as a PDF file when the system has no printer: the user's documents folder
// (the home when there is none), named after the English headword.
QString pdfPathFor(const QString &englishTerm)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    QString name = englishTerm.trimmed();
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    if (name.isEmpty())
        name = QStringLiteral("Zizedar");
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

} // namespace

void TMainLex::ConnectPrintCommand()
{
    connect(Print_Button, &QPushButton::clicked, this, &TMainLex::Print_ButtonClick);
}

void TMainLex::Print_ButtonClick()
{
    // Once the user has asked for the print, a print that fails says so.
    bool printing = false;
    try {
        const int row = SelectedRow();
        if (row < 0)
            return;
        const int n = RowEntryNumbers().at(row);
        const pelmaro::TEnglishIndexEntry &entry = Index_.EnglishIndex.at(static_cast<std::size_t>(n));
        const std::string &english = entry.Headword;
        const std::string &greek = Index_.GreekIndex.at(entry.GreekPos).Headword;

        QPrinter printer(QPrinter::HighResolution);
        pelrida::RichEditControl::UsePdfWhenNoPrinter(printer,
                                                      pdfPathFor(pelmaro::forms::FromCp1253(english)));
        if (!pelrida::Interaction().ExecPrintDialog(printer, this))
            return;
        printing = true;

        const std::string rtf = pelmaro::StringListText(Description_Text->StreamOutRtf());
        const pelmaro::PrintedDocument document =
            pelmaro::BuildPrintDocument(rtf, GreekMode_ ? greek : english, GreekMode_ ? english : greek);

        std::unique_ptr<pelrida::TDummyFrm> ownForm;
        pelrida::TDummyFrm *form = DummyFrm;
        if (!form) {
            ownForm = std::make_unique<pelrida::TDummyFrm>();
            form = ownForm.get();
        }
        pelrida::RichEditControl *printText = form->PrintText;
        printText->Clear();
        printText->SetPlainTextMode(false);
        printText->LoadRtf(document.Document);
        if (!printText->Print(printer, pelmaro::forms::FromCp1253(pelmaro::PrintJobTitle(english))))
            throw std::runtime_error("print");
    } catch (...) {
        if (printing)
            pelrida::Interaction().ProblemMessage(PrintFailedMessage);
    }
}
