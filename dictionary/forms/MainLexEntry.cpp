// Showing the selected entry: labels, description, the collapsed window's hint and the back
// history.

#include "MainLexU.h"

#include "Cp1253Text.h"

#include <HandlerFailure.h>
#include <RichEditControl.h>

#include <ComparisonKeys.h>
#include <DataFiles.h>
#include <EntryDisplay.h>

#include "HeadwordListBox.h"
#include <QAction>
#include <QLabel>
#include <QMenu>

#include <stdexcept>

using pelmaro::forms::FromCp1253;
using pelmaro::forms::ToCp1253;

// Shows the selected headword row as an entry and records the entry being left in the back
// history. A click turns the row into an entry number, fills the two labels by search language,
// locates the description and passes it to ShowDescription. When the pane is collapsed, the same
// text becomes the list's tooltip instead. CurrentCaption_ and CurrentEntryNo_ hold the shown
// entry between clicks, so they are pushed to the history before they are overwritten. The history
// menus are rebuilt from the lists, never edited on their own.
void TMainLex::Entries_ListClick()
{
    pelrida::RunHandler([&] {
        Medical_Image->hide();
        const int row = SelectedRow();
        if (row < 0)
            return;
        const int n = RowEntryNumbers().at(row);
        const pelmaro::TEnglishIndexEntry &entry = Index_.EnglishIndex.at(static_cast<std::size_t>(n));
        const QString english = FromCp1253(entry.Headword);
        const QString greek = FromCp1253(Index_.GreekIndex.at(entry.GreekPos).Headword);
        Entry_Label->setText(GreekMode_ ? greek : english);
        Trans_Label->setText(GreekMode_ ? english : greek);
        // The list's mouse-move handler measures rows with this font to decide whether a row needs
        // a tooltip.
        CanvasFont = Entry_Label->font();

        ModifyEntryItem->setEnabled(true);
        // Only entries of kind 'C' can be deleted, while modifying is open to every kind.
        DeleteEntryItem->setEnabled(entry.Kind == 'C');
        const auto location = pelmaro::LocateDescription(Index_, State_, entry);
        if (!location)
            throw std::runtime_error("addition reference");
        ShowDescription(location->FileName, location->Offset, location->Length, location->AddFileName,
                        location->AddOffset, location->AddLength);

        LayoutEntryLabels();

        // Either dimension at zero counts as collapsed. The mouse-move handler leaves the tooltip
        // alone in that state, so the hint set here stays.
        if (Description_Text->width() == 0 || Description_Text->height() == 0) {
            SetHintHidePause(10000);
            QString hint = Entry_Label->text();
            // Headword "alpha" with translation "beta" gives "alpha [beta]", with the description
            // on the next line; a blank translation leaves out the brackets.
            if (!Trans_Label->text().trimmed().isEmpty())
                hint += QStringLiteral(" [") + Trans_Label->text() + QStringLiteral("]");
            const QString plain = DescriptionPlainText();
            if (!plain.trimmed().isEmpty())
                hint += QStringLiteral("\r\n") + plain;
            Entries_List->setToolTip(hint);
        } else {
            Entries_List->setToolTip(QString());
        }

        // Must come before the two assignments below, which would otherwise put the new entry into
        // its own back history.
        PushPrevHistory();
        CurrentCaption_ = Entries_List->RowText(row);
        CurrentEntryNo_ = n;
    });
}

void TMainLex::PushPrevHistory()
{
    // No caption means no entry has been shown yet, so the first selection pushes nothing.
    if (CurrentCaption_.isEmpty())
        return;
    PrevHistory_.Push({ToCp1253(CurrentCaption_), CurrentEntryNo_});
    RebuildPrevMenu();
}

namespace {

// Takes the menu's items out of it. The items are deleted only when control is back in the event
// loop, since the rebuild can run inside the triggered() of one of them (choosing a history item
// shows an entry, which pushes the history and rebuilds the menu).
void takeItemsOut(QMenu *menu)
{
    // actions() returns a list of its own, so removing from the menu does not disturb the loop.
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        menu->removeAction(action);
        action->deleteLater();
    }
}

} // namespace

void TMainLex::RebuildPrevMenu()
{
    takeItemsOut(PrevMenu);
    const auto &items = PrevHistory_.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto *action = new QAction(FromCp1253(items[i].Caption), PrevMenu);
        action->setData(items[i].EntryNo);
        // The item's position is captured by value and is valid only for the list as it stands
        // now, so a change to the history needs a rebuild.
        connect(action, &QAction::triggered, this, [this, i] { PrevMenuClick(static_cast<int>(i)); });
        PrevMenu->addAction(action);
    }
}

void TMainLex::RebuildNextMenu()
{
    takeItemsOut(NextMenu);
    const auto &items = NextHistory_.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto *action = new QAction(FromCp1253(items[i].Caption), NextMenu);
        action->setData(items[i].EntryNo);
        connect(action, &QAction::triggered, this, [this, i] { NextMenuClick(static_cast<int>(i)); });
        NextMenu->addAction(action);
    }
}

// Builds one document from the entry's text and its addition, each given by file, offset and
// length, and loads it into the pane.
void TMainLex::ShowDescription(const std::string &FileName, std::int64_t Offset, std::int64_t Length,
                               const std::string &AddFileName, std::int64_t AddOffset, std::int64_t AddLength)
{
    pelrida::RunHandler([&] {
        const auto document =
            pelmaro::DescriptionDocument(State_, FileName, Offset, Length, AddFileName, AddOffset, AddLength);
        if (!document) {
            // Another entry's text must not stand under this entry's headwords.
            Description_Text->Clear();
            return;
        }
        LoadDescriptionPane(*document);
        // Checked after loading, because the test looks at the text the pane really shows; an
        // empty pane is preferred to raw RTF.
        if (pelmaro::PaneShowsRtfSource(Description_Text->PlainText()))
            Description_Text->Clear();
    });
}

void TMainLex::LayoutEntryLabels()
{
    // The labels take the pane's left edge and width but keep their own tops: a pane at x 200, 500
    // wide, gives both labels x 200 and width 500.
    const QRect pane = Description_Text->geometry();
    Entry_Label->setGeometry(pane.x(), Entry_Label->y(), pane.width(), 28);
    Trans_Label->setGeometry(pane.x(), Trans_Label->y(), pane.width(), 32);
}

void TMainLex::SetHintHidePause(int milliseconds)
{
    HintHidePause_ = milliseconds;
    // Reaches only the widgets that exist at this moment; one created later keeps its own
    // duration.
    for (QWidget *w : findChildren<QWidget *>())
        w->setToolTipDuration(milliseconds);
}

void TMainLex::LoadDescriptionPane(const std::string &document)
{
    Description_Text->SetPlainTextMode(false);
    Description_Text->LoadRtf(document);
}

QString TMainLex::DescriptionPlainText() const
{
    return FromCp1253(Description_Text->PlainText());
}
