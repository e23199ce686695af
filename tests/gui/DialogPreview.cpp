// Shows one dialog of the program on its own, for looking at it on a real display:
//   dialog_preview folder [NULL|INVALID|INSTALL]
// A developer tool; not run as a test.

#include <SelectCustomDirFormU.h>

#include <QApplication>

#include <cstring>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Λεξικό Πελμάρο"));
    if (argc >= 2 && std::strcmp(argv[1], "folder") == 0) {
        pelrida::TSelectCustomDirForm form;
        form.DirMode = QString::fromLocal8Bit(argc >= 3 ? argv[2] : "NULL");
        form.show();
        return QApplication::exec();
    }
    return 2;
}
