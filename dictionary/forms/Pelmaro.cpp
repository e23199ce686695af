// The dictionary program: the application titled with the product's name, the main window first,
// then the program's other windows, and the message loop until the main window closes.

#include "MainLexU.h"

#include <DummyfrmU.h>
#include <PelridaState.h>

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Λεξικό Πελμάρο"));

    pelrida::PelridaState state;
    TMainLex MainLex(state);
    // Of the program's other windows only the hidden form is used as created; the dialogs are
    // made by the commands that open them.
    pelrida::TDummyFrm DummyFrm;
    MainLex.show();
    return QApplication::exec();
}
