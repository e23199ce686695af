// The installation run by the folder dialog's OK in installation mode.

#include "SelectCustomDirFormU.h"

#include "UserInteraction.h"

#include <Installation.h>
#include <PelridaState.h>

#include <QGuiApplication>
#include <QLineEdit>

namespace pelrida {

namespace {

// The installation's cursor and messages on the screen.
class DialogInstallUi : public setup::InstallUi
{
public:
    ~DialogInstallUi() override
    {
        while (pushed_-- > 0)
            QGuiApplication::restoreOverrideCursor();
    }
    void HourglassCursor() override
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        ++pushed_;
    }
    void ArrowCursor() override
    {
        // Back to the windows' own cursors: the arrow over the dialog and its buttons.
        while (pushed_ > 0) {
            QGuiApplication::restoreOverrideCursor();
            --pushed_;
        }
    }
    void PlainMessage(const std::string &text) override
    {
        Interaction().PlainMessage(QString::fromStdString(text));
    }

private:
    int pushed_ = 0;
};

} // namespace

bool TSelectCustomDirForm::Install_Files()
{
    if (State == nullptr)
        return false;
    DialogInstallUi ui;
    State->InstallFolder = Dir_Edit->text().toStdString();
    return setup::InstallFiles(*State, State->InstallFolder, ui);
}

} // namespace pelrida
