// The install command: the folder dialog in installation mode, whose OK installs the dictionary
// from the medium into the chosen folder.

#include "MainLexU.h"

#include <FileSystem.h>
#include <Installation.h>
#include <SelectCustomDirFormU.h>
#include <UserInteraction.h>
#include <WindowPlacement.h>

#include <QLabel>
#include <QLineEdit>

#include <memory>

// Runs the folder dialog in installation mode and judges the outcome by whether the program file
// is in the chosen folder afterwards. Cancelling or leaving the folder empty ends quietly, while a
// missing file or an exception leads to the one problems message.
void TMainLex::ConnectInstallCommand()
{
    InstallLabel->OnClick = [this](pelrida::ClickableLabel *) { InstallLabelClick(); };
}

void TMainLex::InstallLabelClick()
{
    const QString problems = QString::fromUtf8(pelrida::setup::InstallCommandProblemsMessage);
    try {
        auto form = std::make_unique<pelrida::TSelectCustomDirForm>();
        bool complain = false;
        try {
            form->DirMode = QString::fromLatin1(pelrida::TSelectCustomDirForm::ModeInstall);
            form->State = &State_;
            pelrida::CentreOverMainWindow(*form, *this);
            const int result = pelrida::Interaction().ExecModal(*form);
            activateWindow();
            setFocus();
            const std::string folder = form->Dir_Edit->text().toStdString();
            // The dialog's OK alone does not prove success, so the file is looked for on disk.
            if (result == pelrida::UserInteraction::ResultOk && !folder.empty())
                complain = !pelrida::platform::fileExists(folder + "/" + pelrida::setup::ProgramFileName);
        } catch (...) {
            // Caught here so that the form is still destroyed and the current directory restored
            // before the message appears.
            complain = true;
        }
        form.reset();
        pelrida::platform::setCurrentDirectory(State_.ProgramDir);
        if (complain)
            pelrida::Interaction().PlainMessage(problems);
    } catch (...) {
        // Reached when creating the form, restoring the directory or showing the message above
        // throws.
        pelrida::Interaction().PlainMessage(problems);
    }
}
