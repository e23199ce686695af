// The dictionary program: the application titled with the product's name, the main window first,
// then the program's other windows, and the message loop until the main window closes.

#include "CopyrightFormU.h"
#include "FigFormU.h"
#include "InsertEntryfrmU.h"
#include "MainLexU.h"
#include "MessageFormU.h"
#include "ProgramStart.h"
#include "SearchFormU.h"

#include <DummyfrmU.h>
#include <PelridaState.h>
#include <QtTranslations.h>
#include <SelectCustomDirFormU.h>
#include <WindowTitleWatcher.h>

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // The application title is the application's name; a display name would be appended by the
    // platform to the title of every other window, the dialogs' included.
    QApplication::setApplicationName(QStringLiteral("Λεξικό Πελμάρο"));
    // Qt's standard buttons and the print dialog in the desktop's language.
    pelrida::InstallQtTranslations();
    // Started from a terminal or a file manager elsewhere, the program still works in its own
    // folder, where the main window looks for its data.
    pelmaro::forms::MakeProgramFolderCurrent();

    pelrida::PelridaState state;
    TMainLex MainLex(state);
    // The program's other windows, in the order of the design. Only the hidden form is used as
    // created; every dialog command makes an instance of its own.
    TInsertEntryFrm InsertEntryFrm(state);
    pelrida::TDummyFrm DummyFrm;
    TMessageForm MessageForm;
    TSearchForm SearchForm;
    pelrida::TSelectCustomDirForm SelectCustomDirForm;
    TCopyrightForm CopyrightForm;
    TFigForm FigForm;
    MainLex.DummyFrm = &DummyFrm;
    MainLex.show();
    // The launcher finds the dictionary by its title and may ask it to quit.
    pelrida::WindowTitleWatcher TitleWatcher;
    return QApplication::exec();
}
