// The user's own entries: the commands of the user-entries menu, the entry dialog's hand-over, the
// folder of the user's entries, and the form's side of inserting, changing and deleting.

#include "MainLexU.h"

#include "Cp1253Text.h"
#include "InsertEntryfrmU.h"

#include <FileOperations.h>
#include <FileSystem.h>
#include <HandlerFailure.h>
#include <ProgramFolders.h>
#include <RichEditControl.h>
#include <SelectCustomDirFormU.h>
#include <UserEntryChanges.h>
#include <UserEntryFiles.h>
#include <UserEntryFolder.h>
#include <UserFileCommit.h>
#include <UserInteraction.h>
#include <WindowPlacement.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include <memory>

using pelmaro::UserChangeError;

namespace {

// The reason a change of the user's entries was not saved, in the program's language.
QString reasonText(UserChangeError error, const std::string &folder)
{
    // There is no default case: None, and any value without a case of its own, ends in the empty
    // string returned after the switch.
    switch (error) {
    case UserChangeError::None:
        break;
    case UserChangeError::PathsUnset:
        return QStringLiteral("Δεν έχει οριστεί φάκελος για τα επεξεργασμένα λήμματα.");
    case UserChangeError::NoEntries:
        return QStringLiteral(
            "Το λεξικό δεν έχει φορτωθεί, οπότε το λήμμα δεν έχει θέση ανάμεσα στα λήμματά του.");
    case UserChangeError::EnglishIndexFull:
        return QStringLiteral(
            "Το λεξικό έχει ήδη 30000 αγγλικά λήμματα, όσα περισσότερα μπορεί να κρατήσει.");
    case UserChangeError::GreekIndexFull:
        return QStringLiteral(
            "Το λεξικό έχει ήδη 30000 ελληνικά λήμματα, όσα περισσότερα μπορεί να κρατήσει.");
    case UserChangeError::NoFreeId:
        return QStringLiteral("Δεν υπάρχει πια ελεύθερος αριθμός για νέο λήμμα.");
    case UserChangeError::HeadwordTooLong:
        return QStringLiteral("Ένα λήμμα έχει περισσότερους από 80 χαρακτήρες.");
    case UserChangeError::HeadwordControl:
        return QStringLiteral("Ένα λήμμα περιέχει χαρακτήρες ελέγχου.");
    case UserChangeError::DescriptionTooLong:
        return QStringLiteral("Η περιγραφή είναι πολύ μεγάλη.");
    case UserChangeError::PositionTooLarge:
        return QStringLiteral(
            "Το αρχείο των περιγραφών σας έφτασε το μεγαλύτερο μέγεθος που μπορεί να έχει.");
    case UserChangeError::DamagedFile:
        return QStringLiteral("Τα αρχεία των επεξεργασμένων λημμάτων στο φάκελο %1 είναι κατεστραμμένα.")
            .arg(QString::fromStdString(folder));
    case UserChangeError::ReadFailed:
        return QStringLiteral(
                   "Τα αρχεία των επεξεργασμένων λημμάτων στο φάκελο %1 δεν μπορούν να διαβαστούν.")
            .arg(QString::fromStdString(folder));
    case UserChangeError::WriteFailed:
        return QStringLiteral(
                   "Δεν ήταν δυνατή η εγγραφή στο φάκελο %1 (ίσως είναι γεμάτος ο δίσκος ή ο φάκελος "
                   "δεν επιτρέπει εγγραφή).")
            .arg(QString::fromStdString(folder));
    // Unlike the other errors this one means that the change has been written and will be finished
    // at the next load, so ReportUserChange lets the caller go on.
    case UserChangeError::Pending:
        return QStringLiteral(
            "Η αλλαγή γράφτηκε αλλά δεν ολοκληρώθηκε· θα ολοκληρωθεί την επόμενη φορά που θα "
            "φορτωθεί το λεξικό.");
    }
    return {};
}

} // namespace

void TMainLex::ConnectCustomEntryCommands()
{
    connect(CustomEntries_Button, &QPushButton::clicked, this, &TMainLex::CustomEntries_ButtonClick);
    connect(CustomEntriesItem, &QAction::triggered, this, &TMainLex::CustomEntriesItemClick);
    connect(InsertEntryItem, &QAction::triggered, this, &TMainLex::InsertEntryItemClick);
    connect(ModifyEntryItem, &QAction::triggered, this, &TMainLex::ModifyEntryItemClick);
    connect(DeleteEntryItem, &QAction::triggered, this, &TMainLex::DeleteEntryItemClick);
}

void TMainLex::CustomEntries_ButtonClick()
{
    // popup returns at once without waiting for a choice; the chosen command arrives later through
    // its action's triggered signal.
    pelrida::RunHandler([&] { CustomEntriesMenu->popup(ButtonMenuPoint(CustomEntries_Button)); });
}

void TMainLex::CustomEntriesItemClick()
{
    pelrida::RunHandler([&] {
        Entry_Text->clear();
        ClearEntryDisplay();
        // The menu is rebuilt straight after the history is emptied, so that it does not go on
        // offering entries the history no longer has.
        NextHistory_.Clear();
        RebuildNextMenu();
        FillEntriesList(SearchMode_, 0, true);
    });
}

void TMainLex::InsertEntryItemClick()
{
    pelrida::RunHandler([&] {
        // Set before the dialog is built, because the dialog reads the mode both when it is shown
        // and when OK is pressed.
        State_.EditMode = "INSERT";
        if (ResolveCustomEntriesDir())
            RunEntryDialog(&TMainLex::InsertCustomEntry);
    });
    // Placed after the handler so that it also runs when no folder was settled or the dialog was
    // cancelled.
    RestoreSavedCursor();
}

void TMainLex::ModifyEntryItemClick()
{
    pelrida::RunHandler([&] {
        const int row = SelectedRow();
        // No selection, or a row without an entry number, ends the command silently before any
        // folder or dialog is brought up.
        if (row < 0 || row >= RowEntryNumbers().size())
            return;
        const int n = RowEntryNumbers().at(row);
        // Valid entry numbers run from 1 to IndexCapacity - 1; 0 is what UpdateCustomEntry uses
        // for no entry.
        if (n < 1 || n >= pelmaro::IndexCapacity)
            return;
        // Read from the files the shown entry was loaded from, before the folder is settled again.
        const pelmaro::EditEntryValues values = pelmaro::EditEntryStartValues(
            Index_, State_, n, pelmaro::forms::ToCp1253(Entries_List->RowText(row)),
            pelmaro::forms::ToCp1253(Trans_Label->text()), GreekMode_, Description_Text->PlainText());
        State_.EditMode = "UPDATE";
        if (!ResolveCustomEntriesDir())
            return;
        // The values wait in a local until the folder is settled, so giving up at the folder
        // question leaves the previous EditEntry values in the state.
        State_.EditEntryEnglish = values.English;
        State_.EditEntryGreek = values.Greek;
        State_.EditEntryKind = values.Kind;
        State_.EditEntryDescription = values.Description;
        RunEntryDialog(&TMainLex::UpdateCustomEntry);
    });
    // The returns above leave only the lambda, so the cursor is restored on those paths too.
    RestoreSavedCursor();
}

// The entry dialog on the values in State_, modal over the window; on OK, save (the insertion or
// the change) under the busy cursor, and the user's entries loaded again when it has saved.
void TMainLex::RunEntryDialog(bool (TMainLex::*save)())
{
    // The dialog gets no parent, so the unique_ptr is its only owner and destroys it when this
    // method ends. It works on State_ directly: after OK the values to save are already there, and
    // save takes no arguments.
    auto InsertEntryFrm = std::make_unique<TInsertEntryFrm>(State_);
    pelrida::CentreOverMainWindow(*InsertEntryFrm, *this);
    const int result = pelrida::Interaction().ExecModal(*InsertEntryFrm);
    activateWindow();
    if (result == pelrida::UserInteraction::ResultOk) {
        SetScreenCursorBusy();
        // A true result does not have to mean that something changed. Both save methods also
        // return true when nothing had to be changed, or when the change is still pending, and the
        // entries are loaded again in those cases as well.
        if ((this->*save)())
            LoadZizedar();
    }
}

void TMainLex::DeleteEntryItemClick()
{
    // The question comes first, then the folder, and only then does DeleteCustomEntry look at the
    // selection; without a selected row it returns with nothing deleted.
    pelrida::RunHandler([&] {
        if (pelrida::Interaction().YesNoQuestion(QStringLiteral("Να διαγραφεί το Λήμμα;"),
                                                 QStringLiteral("Επιβεβαίωση Διαγραφής")) !=
            pelrida::UserInteraction::ResultYes)
            return;
        if (!ResolveCustomEntriesDir())
            return;
        SetScreenCursorBusy();
        DeleteCustomEntry();
    });
    RestoreSavedCursor();
}

bool TMainLex::InsertCustomEntry()
{
    // The namespace is needed here, because the bare name would find this method itself. The new
    // entry's values travel in State_, where the dialog's OK handler left them.
    const auto result = pelmaro::InsertCustomEntry(Index_, State_, pelrida::platform::systemFileOperations());
    if (!ReportUserChange(result.Error))
        return false;
    // The display is cleared only after a real change. If nothing changed, the shown entry stays
    // and the method still reports success.
    if (result.Changed)
        ClearEntryDisplay();
    return true;
}

bool TMainLex::UpdateCustomEntry()
{
    const int row = SelectedRow();
    // Without a usable row the number passed on is 0, unlike DeleteCustomEntry, which stops in
    // that case.
    const int n = row >= 0 && row < RowEntryNumbers().size() ? RowEntryNumbers().at(row) : 0;
    const auto result =
        pelmaro::UpdateCustomEntry(Index_, State_, n, pelrida::platform::systemFileOperations());
    if (!ReportUserChange(result.Error))
        return false;
    if (result.Changed)
        ClearEntryDisplay();
    return true;
}

void TMainLex::DeleteCustomEntry()
{
    const int row = SelectedRow();
    if (row < 0 || row >= RowEntryNumbers().size())
        return;
    const int P = RowEntryNumbers().at(row);
    const auto result =
        pelmaro::DeleteCustomEntry(Index_, State_, P, pelrida::platform::systemFileOperations());
    // The list is touched only when the deletion was saved and really changed something, so a
    // failed one leaves row and description on the screen.
    if (!ReportUserChange(result.Error) || !result.Changed)
        return;
    // The row goes; every other row still names its entry once the deleted one has left the index.
    // No row is selected afterwards, as in the list box, so a later modify or delete finds none.
    ProgramSelecting_ = true;
    Entries_List->RemoveRow(row);
    Entries_List->setCurrentRow(-1);
    Entries_List->clearSelection();
    ProgramSelecting_ = false;
    Trans_Label->clear();
    Description_Text->Clear();
    LoadZizedar();
}

// Tells the caller whether it may go on: None gives true without a message, Pending shows its
// message and still gives true, and any other error shows its message and gives false.
bool TMainLex::ReportUserChange(pelmaro::UserChangeError error)
{
    if (error == UserChangeError::None)
        return true;
    pelrida::Interaction().ProblemMessage(
        QStringLiteral("Η αλλαγή στα επεξεργασμένα λήμματα δεν αποθηκεύτηκε.\n") +
        reasonText(error, pelmaro::userFileFolder(State_)));
    return error == UserChangeError::Pending;
}

bool TMainLex::ResolveCustomEntriesDir()
{
    try {
        const pelmaro::UserFolderDecision decision = pelmaro::DecideUserEntryFolder(State_);
        // The folder dialog opens only when the decision asks for it; in every other case chosen
        // is false and the decision alone determines the outcome.
        const bool chosen = decision.Step == pelmaro::UserFolderStep::Ask &&
                            AskCustomEntriesDir(QString::fromStdString(decision.DialogMode));
        return pelmaro::ApplyUserEntryFolder(State_, decision, chosen);
    } catch (...) {
        // A failure counts as having no folder, so the insert, modify or delete command that asked
        // stops there.
        return false;
    }
}

bool TMainLex::AskCustomEntriesDir(const QString &Reason)
{
    bool chosen = false;
    try {
        auto SelectCustomDirForm = std::make_unique<pelrida::TSelectCustomDirForm>();
        SelectCustomDirForm->DirMode = Reason;
        pelrida::CentreOverMainWindow(*SelectCustomDirForm, *this);
        const int result = pelrida::Interaction().ExecModal(*SelectCustomDirForm);
        activateWindow();
        // OK with an empty path counts as no choice, so the folder in the state is replaced only
        // by a path that was filled in.
        if (result == pelrida::UserInteraction::ResultOk &&
            !SelectCustomDirForm->Dir_Edit->text().isEmpty()) {
            State_.CustomDir = SelectCustomDirForm->Dir_Edit->text().toStdString();
            pelrida::platform::SaveCustomDir(State_, State_.CustomDir);
            chosen = true;
        }
    } catch (...) {
        chosen = false;
    }
    // The folder list may have moved the current directory; the data files are opened relative to it.
    pelrida::platform::setCurrentDirectory(State_.ProgramDir);
    return chosen;
}
