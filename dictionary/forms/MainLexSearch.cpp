// The criteria search (starts with, contains, ends with) and the search through the descriptions.

#include "MainLexU.h"

#include "Cp1253Text.h"
#include "MessageFormU.h"
#include "SearchFormU.h"

#include <DataFiles.h>
#include <DescriptionSearch.h>
#include <DictionaryLoader.h>
#include <HandlerFailure.h>
#include <ListModes.h>
#include <UserInteraction.h>
#include <WindowPlacement.h>

#include <QLineEdit>
#include <QPushButton>

using pelmaro::forms::ToCp1253;

// Runs the two searches that ask for their input in a dialog, one by criteria and one through the
// descriptions. Each acts only on OK and writes the entry field with text changes suppressed, so
// that no START fill gets in between. The criteria search then hands over to FillEntriesList,
// while the description search puts its rows in the list itself through AddRows. The criteria stay
// in SearchStart, SearchContain and SearchEnd, where the multi mode of FillEntriesList reads them.
void TMainLex::ConnectSearchCommands()
{
    connect(Search_Button, &QPushButton::clicked, this, &TMainLex::Search_ButtonClick);
    connect(DescrSearch_Button, &QPushButton::clicked, this, &TMainLex::DescrSearch_ButtonClick);
}

void TMainLex::Search_ButtonClick()
{
    pelrida::RunHandler([&] {
        TSearchForm dialog;
        pelrida::CentreOverMainWindow(dialog, *this);
        const int result = pelrida::Interaction().ExecModal(dialog);
        activateWindow();
        if (result == pelrida::UserInteraction::ResultOk) {
            SetScreenCursorBusy();
            SearchStart = dialog.Start_Edit->text();
            SearchContain = dialog.Contain_edit->text();
            SearchEnd = dialog.End_Edit->text();
            NextHistory_.Clear();
            RebuildNextMenu();
            // Only which criteria are filled in decides the mode and the field text; an empty
            // result leaves the list as it is.
            const auto fill = pelmaro::CriteriaListFill(!SearchStart.isEmpty(), !SearchContain.isEmpty(),
                                                        !SearchEnd.isEmpty());
            if (fill) {
                // Without a FieldText the entry field is emptied, which FillEntriesList needs to
                // reach its multi mode.
                const QString text = !fill->FieldText                                  ? QString()
                                     : *fill->FieldText == pelmaro::Criterion::Start   ? SearchStart
                                     : *fill->FieldText == pelmaro::Criterion::Contain ? SearchContain
                                                                                       : SearchEnd;
                {
                    // The inner block ends the suppression before the fill starts.
                    const TextChangeSuppression suppressed(*this);
                    Entry_Text->setText(text);
                }
                FillEntriesList(
                    QString::fromLatin1(fill->Mode.data(), static_cast<qsizetype>(fill->Mode.size())), 0,
                    false);
            }
        }
    });
    // Stands outside the handler so that a cancelled dialog also ends with the normal cursor and
    // the focus in the entry field.
    RestoreSavedCursor();
    Entry_Text->setFocus();
}

void TMainLex::DescrSearch_ButtonClick()
{
    pelrida::RunHandler([&] {
        TMessageForm dialog;
        pelrida::CentreOverMainWindow(dialog, *this);
        const int result = pelrida::Interaction().ExecModal(dialog);
        activateWindow();
        if (result == pelrida::UserInteraction::ResultOk) {
            SetScreenCursorBusy();
            const TextChangeSuppression suppressed(*this);
            Entry_Text->setText(pelmaro::forms::WithoutLeadingBlanks(dialog.DescrSearch_Edit->text()));
            // The old rows go before the file is tested, so a search without the description file
            // leaves an empty list.
            ClearEntryDisplay();
            pelmaro::DescriptionSearchInput input;
            input.ZizedarFile = pelmaro::dataFilePath(State_, pelrida::ZizedarFileName);
            // Without the description file the search ends before the language is decided.
            if (pelmaro::OpensForReading(input.ZizedarFile)) {
                input.RtfHeader = State_.RtfHeader;
                input.CustomZizedarFile = State_.CustomZizedarFile;
                // Must come before the next two calls, which both take GreekMode_.
                DetectSearchLanguage();
                const std::string word =
                    pelmaro::DescriptionSearchWord(ToCp1253(Entry_Text->text()), GreekMode_);
                AddRows(DescriptionSearch_.Search(Index_, input, word, GreekMode_));
            }
        }
    });
    RestoreSavedCursor();
    Entry_Text->setFocus();
}
