// The removal of a hard-disk installation of the dictionary from the catalogue window: after the
// question, the desktop launcher goes, the batch file is written on the desktop, a running
// dictionary is asked to quit, our command interpreter is started on the batch file and the
// launcher ends.

#include "ConfirmUninstallFormU.h"
#include "EntryFormU.h"

#include <ClickableLabel.h>
#include <CommandInterpreter.h>
#include <FileSystem.h>
#include <HandlerFailure.h>
#include <Removal.h>
#include <UserInteraction.h>
#include <WindowPlacement.h>
#include <WindowTitleRegistry.h>

#include <QCoreApplication>

#include <memory>

namespace {

// The removal's steps on this machine. The interpreter lies beside the launcher's program file.
class LauncherRemovalActions : public pelrida::setup::RemovalActions
{
public:
    explicit LauncherRemovalActions(TEntryForm &form) : Form_(form) {}

    void PostQuit(const std::string &title) override { pelrida::PostQuitToWindow(title); }
    bool StartBatchFile(const std::string &path) override
    {
        const std::string interpreter = pelrida::platform::joinPath(
            QCoreApplication::applicationDirPath().toStdString(), pelrida::platform::CommandInterpreterName);
        return pelrida::platform::StartCommandInterpreter(interpreter, path);
    }
    void Terminate() override
    {
        if (Form_.Terminate)
            Form_.Terminate();
    }

private:
    TEntryForm &Form_;
};

} // namespace

void TEntryForm::InstallImageClick()
{
    pelrida::RunHandler([&] {
        if (InstallLabel->isVisible())
            InstallLabelClick();
        else
            UninstallLabelClick();
    });
}

void TEntryForm::UninstallLabelClick()
{
    const QString problems = QString::fromUtf8(pelrida::setup::UninstallProblemsMessage);
    bool failed = false;
    try {
        auto dialog = std::make_unique<TConfirmUninstallForm>();
        try {
            pelrida::CentreOverMainWindow(*dialog, *this);
            const int result = pelrida::Interaction().ExecModal(*dialog);
            activateWindow();
            setFocus();
            if (result == pelrida::UserInteraction::ResultOk) {
                if (!Removal)
                    Removal = std::make_shared<LauncherRemovalActions>(*this);
                failed = !pelrida::setup::RemoveInstallation(State_.ProgramDir, *Removal);
            }
        } catch (...) {
            failed = true;
        }
        dialog.reset();
        pelrida::platform::setCurrentDirectory(State_.ProgramDir);
    } catch (...) {
        failed = true;
    }
    if (failed)
        pelrida::Interaction().PlainMessage(problems);
}

// The launcher never shows its install label, so nothing reaches this command.
void TEntryForm::InstallLabelClick() {}
