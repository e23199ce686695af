// The dictionary program: the application titled with the product's name, the main window first,
// then the program's other windows, and the message loop until the main window closes.

#include "MainLexU.h"

#include <PelridaState.h>

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Λεξικό Πελμάρο"));

    pelrida::PelridaState state;
    TMainLex MainLex(state);
    MainLex.show();
    return QApplication::exec();
}
