// The back and forward history: one step back or forward, jumps from either list, and the two
// popup menus. The lists are data (PrevHistory_, NextHistory_); the menus are rebuilt from them.
// The back list holds at most one item per entry number, so an item is found again by its number.

#include "MainLexU.h"

#include "Cp1253Text.h"

#include <HandlerFailure.h>

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using pelmaro::forms::FromCp1253;

void TMainLex::ConnectHistoryCommands()
{
    connect(Prev_Button, &QPushButton::clicked, this, &TMainLex::Prev_ButtonClick);
    connect(Next_Button, &QPushButton::clicked, this, &TMainLex::Next_ButtonClick);
    connect(PrevMenu_Button, &QPushButton::clicked, this, &TMainLex::PrevMenu_ButtonClick);
    connect(NextMenu_Button, &QPushButton::clicked, this, &TMainLex::NextMenu_ButtonClick);
    // The forward list is the arrow button's context menu and opens at the mouse; the back list
    // opens only through its button.
    NextMenu_Button->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(NextMenu_Button, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (!NextHistory_.Empty())
            NextMenu->popup(NextMenu_Button->mapToGlobal(at));
    });
    PrevMenu_Button->setContextMenuPolicy(Qt::PreventContextMenu);
}

void TMainLex::GoToHistoryItem(const pelmaro::HistoryItem &item)
{
    Entry_Text->setText(FromCp1253(item.Caption));
    DetectSearchLanguage();
    FillEntriesList(QStringLiteral("SPECIFIC"), item.EntryNo, false);
}

void TMainLex::Prev_ButtonClick()
{
    pelrida::RunHandler([&] {
        if (PrevHistory_.Empty())
            return;
        const TextChangeSuppression suppressed(*this);
        pelmaro::StepBack(PrevHistory_, NextHistory_,
                          [this](const pelmaro::HistoryItem &item) { GoToHistoryItem(item); });
        RebuildPrevMenu();
        RebuildNextMenu();
    });
}

void TMainLex::Next_ButtonClick()
{
    pelrida::RunHandler([&] {
        if (NextHistory_.Empty())
            return;
        const TextChangeSuppression suppressed(*this);
        pelmaro::StepForward(NextHistory_,
                             [this](const pelmaro::HistoryItem &item) { GoToHistoryItem(item); });
        RebuildNextMenu();
    });
}

void TMainLex::PrevMenuClick(int index)
{
    pelrida::RunHandler([&] {
        if (index < 0 || static_cast<std::size_t>(index) >= PrevHistory_.Count())
            return;
        const TextChangeSuppression suppressed(*this);
        pelmaro::JumpBack(PrevHistory_, NextHistory_, static_cast<std::size_t>(index), CurrentEntryNo_,
                          [this](const pelmaro::HistoryItem &item) { GoToHistoryItem(item); });
        RebuildPrevMenu();
        RebuildNextMenu();
    });
}

void TMainLex::NextMenuClick(int index)
{
    pelrida::RunHandler([&] {
        if (index < 0 || static_cast<std::size_t>(index) >= NextHistory_.Count())
            return;
        const TextChangeSuppression suppressed(*this);
        pelmaro::JumpForward(NextHistory_, static_cast<std::size_t>(index),
                             [this](const pelmaro::HistoryItem &item) { GoToHistoryItem(item); });
        RebuildNextMenu();
    });
}

void TMainLex::PrevMenu_ButtonClick()
{
    pelrida::RunHandler([&] {
        if (!PrevHistory_.Empty())
            PrevMenu->popup(ButtonMenuPoint(Prev_Button));
    });
}

void TMainLex::NextMenu_ButtonClick()
{
    pelrida::RunHandler([&] {
        if (!NextHistory_.Empty())
            NextMenu->popup(ButtonMenuPoint(Next_Button));
    });
}
