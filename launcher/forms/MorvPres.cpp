// The catalogue program: the application titled with the publisher's name, the catalogue window
// as its main window, and the message loop until the window's close command ends it.

#include "ConfirmUninstallFormU.h"
#include "EntryFormU.h"

#include <PelridaState.h>
#include <QtTranslations.h>
#include <SelectCustomDirFormU.h>

#include <QApplication>

#include <string>
#include <vector>

int main(int argc, char **argv)
{
    // The arguments as the system separated them, before the application object takes its own.
    const std::vector<std::string> arguments(argv, argv + argc);

    QApplication application(argc, argv);
    // The application title is the application's name, so that the platform does not append it
    // to the title of every window.
    QApplication::setApplicationName(QStringLiteral("Εκδόσεις Μορβάνη"));
    // Qt's standard buttons and the print dialog in the desktop's language.
    pelrida::InstallQtTranslations();

    pelrida::PelridaState state;
    // The catalogue window first, so that it is the main window. The launcher keeps the current
    // directory it was started in: the catalogue files are named relative to it.
    TEntryForm EntryForm(state, arguments);
    // The program's dialogs, in the order of the design; none is used as created, each command
    // makes an instance of its own.
    pelrida::TSelectCustomDirForm SelectCustomDirForm;
    TConfirmUninstallForm ConfirmUninstallForm;
    EntryForm.show();
    return QApplication::exec();
}
