// The headword list: filling it, typing into the entry field and moving through the list.

#include "MainLexU.h"

#include "Cp1253Text.h"
#include "HeadwordListBox.h"

#include <HandlerFailure.h>
#include <RichEditControl.h>

#include <ComparisonKeys.h>
#include <ListModes.h>
#include <ListNavigation.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

using pelmaro::forms::FromCp1253;
using pelmaro::forms::ToCp1253;

// Fills the headword list and turns typing, navigation keys and selection changes into a shown
// entry. A text change or the fill button drops the forward history and calls FillEntriesList,
// which empties the display and then picks the engine call by mode, by CustomOnly and by whether
// the entry field holds text. Selections made by the code go through SelectRow, whose flag
// silences Entries_ListSelectionChanged, so the code calls Entries_ListClick itself when the entry
// is to be shown. Writing the entry field can start a nested fill unless SuppressTextChange is
// set.
void TMainLex::FillEntriesList(const QString &Mode, int Position, bool CustomOnly)
{
    SetScreenCursorBusy();
    const QString trimmed = pelmaro::forms::WithoutLeadingBlanks(Entry_Text->text());
    if (trimmed != Entry_Text->text())
        Entry_Text->setText(trimmed); // runs a complete fill of its own first
    pelrida::RunHandler([&] {
        const bool hasText = !Entry_Text->text().isEmpty();
        if (hasText)
            DetectSearchLanguage();
        // The nested fill above may already have listed rows; emptying the list here keeps them
        // from standing there twice.
        ClearEntryDisplay();
        // Headwords_ is null until LoadZizedar has built it; the list then stays empty.
        if (Headwords_) {
            if (hasText) {
                const std::string text = ToCp1253(Entry_Text->text());
                if (const auto mode = pelmaro::TextModeOf(Mode.toStdString())) {
                    // The list makes a row's text only when it shows the row.
                    Entries_List->AppendPositions(
                        *Headwords_, Headwords_->FillPositions(*mode, text, GreekMode_, CustomOnly),
                        GreekMode_);
                } else if (Mode.toStdString() == pelmaro::ModeSpecific) {
                    const pelmaro::ListRow row = Headwords_->Specific(Position, GreekMode_);
                    Entries_List->AppendRowText(row.Text);
                    const pelmaro::TEnglishIndexEntry &entry =
                        Index_.EnglishIndex.at(static_cast<std::size_t>(Position));
                    const std::string &headword =
                        GreekMode_ ? Index_.GreekIndex.at(entry.GreekPos).Headword : entry.Headword;
                    Entry_Text->setText(FromCp1253(headword)); // may run a nested fill
                    Entries_List->AppendEntryNumber(Position);
                    SelectRow(0);
                    Entries_ListClick();
                }
            } else if (CustomOnly) {
                // With an empty entry field CustomOnly wins over Mode.
                AddRows(Headwords_->CustomEntries(GreekMode_));
            } else if (Mode.toStdString() == pelmaro::ModeMulti) {
                const std::string start = ToCp1253(SearchStart);
                const std::string contain = ToCp1253(SearchContain);
                const std::string end = ToCp1253(SearchEnd);
                // The entry field is empty here, so the language comes from the three criteria,
                // and it must be settled before GreekMode_ is passed to Multi.
                SetSearchLanguage(pelmaro::HeadwordList::MultiIsGreek(start, contain, end));
                AddRows(Headwords_->Multi(start, contain, end, GreekMode_));
            }
        }
        if (Entries_List->count() == 0) {
            ModifyEntryItem->setEnabled(false);
            DeleteEntryItem->setEnabled(false);
        }
    });
    // Takes off every override cursor, which fits SetScreenCursorBusy: that changes an existing
    // override instead of stacking a second one.
    RestoreSavedCursor();
}

void TMainLex::AddRows(std::vector<pelmaro::ListRow> rows)
{
    Entries_List->AppendRows(std::move(rows));
}

void TMainLex::ClearEntryDisplay()
{
    // What is empty already is left alone: clearing a label or the pane repaints it.
    if (!Entry_Label->text().isEmpty())
        Entry_Label->clear();
    if (!Trans_Label->text().isEmpty())
        Trans_Label->clear();
    // A selection change raised by the clearing is not the user's and must not show an entry.
    ProgramSelecting_ = true;
    Entries_List->clear();
    ProgramSelecting_ = false;
    if (!Description_Text->document()->isEmpty() || !Description_Text->PlainText().empty())
        Description_Text->Clear();
    ModifyEntryItem->setEnabled(false);
    DeleteEntryItem->setEnabled(false);
    // Centres the picture across the pane and keeps its height: a pane at x 200, 400 wide, and a
    // picture 100 wide give 200 + 300 / 2 = 350.
    Medical_Image->move(Description_Text->x() + (Description_Text->width() - Medical_Image->width()) / 2,
                        Medical_Image->y());
    Medical_Image->show();
}

// Connected to textChanged, so it runs for the program's own setText as well as for typing.
void TMainLex::Entry_TextChange()
{
    if (SuppressTextChange)
        return;
    pelrida::RunHandler([&] {
        NextHistory_.Clear();
        RebuildNextMenu();
        FillEntriesList(QStringLiteral("START"), 0, false);
        if (Entries_List->count() == 0)
            return;
        SelectRow(0);
        const int n = RowEntryNumbers().value(0);
        // The first row is always selected, but its entry is shown only when the typed text
        // matches it exactly; a mere beginning of a word leaves the display empty.
        if (pelmaro::IsExactMatch(Index_, n, ToCp1253(Entry_Text->text()), GreekMode_))
            Entries_ListClick();
    });
}

// Unlike typing, which always fills by START, the button uses the current SearchMode_ and selects
// no row.
void TMainLex::Fill_List_ButtonClick()
{
    pelrida::RunHandler([&] {
        NextHistory_.Clear();
        RebuildNextMenu();
        FillEntriesList(SearchMode_, 0, false);
    });
}

// Returns true only when the key moved the selection; other keys, and moves without a target row,
// give false.
bool TMainLex::Entry_TextKeyDown(int key)
{
    bool handled = false;
    pelrida::RunHandler([&] {
        pelmaro::ListKey listKey;
        switch (key) {
        case Qt::Key_Down:
            listKey = pelmaro::ListKey::Down;
            break;
        case Qt::Key_Up:
            listKey = pelmaro::ListKey::Up;
            break;
        case Qt::Key_PageUp:
            listKey = pelmaro::ListKey::PageUp;
            break;
        case Qt::Key_PageDown:
            listKey = pelmaro::ListKey::PageDown;
            break;
        default:
            return;
        }
        const int target = pelmaro::ListKeyTarget(listKey, SelectedRow(), Entries_List->count(),
                                                  pelmaro::RowsPerPage(Entries_List->height()));
        // A negative target means there is no row to go to, so the focus stays where it is.
        if (target < 0)
            return;
        Entries_List->setFocus(Qt::OtherFocusReason);
        SelectRow(target);
        Entries_ListClick();
        handled = true;
    });
    return handled;
}

int TMainLex::SelectedRow() const
{
    return Entries_List->SelectedRow();
}

// The flag is up only while the row is set, so a caller that wants the entry shown must call
// Entries_ListClick afterwards.
void TMainLex::SelectRow(int row)
{
    ProgramSelecting_ = true;
    Entries_List->setCurrentRow(row);
    ProgramSelecting_ = false;
}

void TMainLex::Entries_ListSelectionChanged()
{
    // The list's click event: the user moved the selection with the keys. A mouse click is
    // handled when the button is released, so that one click shows the entry once.
    if (ProgramSelecting_ || ListMouseDown_ || SelectedRow() < 0)
        return;
    Entries_ListClick();
}
