// The documents, the copyright dialog and the catalogue program, all opened outside the window:
// the documents and addresses by the desktop's default program, the catalogue as a process of its
// own in the program folder.

#include "CopyrightFormU.h"
#include "MainLexU.h"

#include <ContentFiles.h>
#include <HandlerFailure.h>
#include <UserInteraction.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include <functional>
#include <memory>
#include <source_location>

namespace {

// Opens a document of the content folder; the shell's failure is told with the command's message.
void openDocument(const char *file, const QString &message)
{
    pelrida::RunHandler([&] {
        if (pelrida::Interaction().ShellOpen(QString::fromUtf8(file)) <= 32)
            pelrida::Interaction().ProblemMessage(message);
    });
}

} // namespace

void TMainLex::ConnectDocumentCommands()
{
    connect(Help_Button, &QPushButton::clicked, this, &TMainLex::Help_ButtonClick);
    connect(Pinakes_Button, &QPushButton::clicked, this, &TMainLex::Pinakes_ButtonClick);
    connect(PrefaceMenu, &QAction::triggered, this, &TMainLex::PrefaceMenuClick);
    connect(AbbreviationsMenu, &QAction::triggered, this, &TMainLex::AbbreviationsMenuClick);
    connect(BibliographyMenu, &QAction::triggered, this, &TMainLex::BibliographyMenuClick);
    CopyrightLabel->OnClick = [this](pelrida::ClickableLabel *) { CopyrightLabelClick(); };
    MorvImage->OnClick = [this](pelrida::ClickableLabel *) { Morvanis_LabelClick(); };
    Morvanis_Label->OnClick = [this](pelrida::ClickableLabel *) { Morvanis_LabelClick(); };
}

void TMainLex::Help_ButtonClick()
{
    openDocument(pelmaro::HelpDocument, QStringLiteral("Το αρχείο βοήθειας δε βρέθηκε"));
}

void TMainLex::PrefaceMenuClick()
{
    openDocument(pelmaro::PrefaceDocument, QStringLiteral("Το αρχείο προλόγου δε βρέθηκε"));
}

void TMainLex::AbbreviationsMenuClick()
{
    openDocument(pelmaro::AbbreviationsDocument, QStringLiteral("Ο Πίνακας Συντομογραφιών δε βρέθηκε"));
}

void TMainLex::BibliographyMenuClick()
{
    openDocument(pelmaro::BibliographyDocument, QStringLiteral("Το αρχείο βιβλιογραφίας δε βρέθηκε"));
}

void TMainLex::Pinakes_ButtonClick()
{
    pelrida::RunHandler([&] { PinakesMenu->popup(ButtonMenuPoint(Pinakes_Button)); });
}

void TMainLex::CopyrightLabelClick()
{
    // A failure of the dialog is recorded under this handler too, and the focus still goes back.
    const std::source_location handler = std::source_location::current();
    pelrida::RunHandler([&] {
        // A dialog of its own, with no owner, each time.
        auto CopyrightForm = std::make_unique<TCopyrightForm>();
        pelrida::RunHandler(
            [&] {
                pelrida::Interaction().ExecModal(*CopyrightForm);
                activateWindow();
            },
            handler);
        CopyrightForm.reset();
        Entry_Text->setFocus();
    });
}

void TMainLex::Morvanis_LabelClick()
{
    pelrida::RunHandler([&] {
        // One argument, the program folder with its trailing separator; the catalogue program
        // starts in the current directory, the program folder, where it finds its files.
        const QString programDir = QFile::decodeName(State_.ProgramDir.c_str());
        if (pelrida::Interaction().ShellStart(QString::fromUtf8(pelmaro::LauncherProgram), {programDir}) <=
            32)
            pelrida::Interaction().ProblemMessage(QStringLiteral("Το πρόγραμμα της παρουσίασης δε βρέθηκε"));
    });
}
