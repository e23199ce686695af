// Shows one dialog of the program on its own, for looking at it on a real display:
//   dialog_preview folder [NULL|INVALID|INSTALL]
//   dialog_preview entry [INSERT|UPDATE]
//   dialog_preview figure FILE
// A developer tool; not run as a test.

#include <Encoding.h>
#include <FigFormU.h>
#include <InsertEntryfrmU.h>
#include <PelridaState.h>
#include <SelectCustomDirFormU.h>
#include <UserInteraction.h>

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
    if (argc >= 2 && std::strcmp(argv[1], "entry") == 0) {
        pelrida::PelridaState state;
        state.EditMode = argc >= 3 ? argv[2] : "INSERT";
        state.EditEntryKind = 'C';
        state.EditEntryEnglish = "balance of payments";
        state.EditEntryGreek = pelrida::Utf8ToCp1253("ισοζύγιο πληρωμών");
        state.EditEntryDescription = pelrida::Utf8ToCp1253(
            "Η καταγραφή όλων των συναλλαγών μιας χώρας με το εξωτερικό.\r\nΔεύτερη γραμμή.");
        TInsertEntryFrm form(state);
        form.show();
        return QApplication::exec();
    }
    if (argc >= 3 && std::strcmp(argv[1], "figure") == 0) {
        TFigForm form;
        form.FigFileName = QString::fromLocal8Bit(argv[2]);
        return pelrida::Interaction().ExecModal(form);
    }
    return 2;
}
