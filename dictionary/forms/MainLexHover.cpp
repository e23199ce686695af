// The toolbar follows the mouse: the button under it is raised, the window's background and the
// headword list return it; the list's tooltip shows a row that is wider than the list.

#include "MainLexU.h"

#include <RichEditControl.h>

#include <QEvent>
#include <QFontMetrics>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Passes the mouse moves over the toolbar's buttons and the headword list to the window.
class MouseMoveFilter : public QObject
{
public:
    MouseMoveFilter(QObject *parent, std::function<void(const QPoint &)> onMove)
        : QObject(parent), onMove_(std::move(onMove))
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove)
            onMove_(static_cast<QMouseEvent *>(event)->position().toPoint());
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(const QPoint &)> onMove_;
};

} // namespace

void TMainLex::ConnectHoverTracking()
{
    // Each button's mouse-move handler passes its number; an arrow button passes its main button's.
    const std::pair<QPushButton *, int> buttons[] = {
        {Lang_Button, 1},     {Prev_Button, 2},        {PrevMenu_Button, 2},      {Next_Button, 3},
        {NextMenu_Button, 3}, {Copy_Button, 4},        {Paste_Button, 5},         {Print_Button, 6},
        {Search_Button, 7},   {DescrSearch_Button, 8}, {AutoTranslate_Button, 9}, {CustomEntries_Button, 10},
        {Pinakes_Button, 11}, {Help_Button, 12},       {Pin_Button, 13},          {Exit_Button, 14},
    };
    for (const auto &[button, number] : buttons) {
        button->setMouseTracking(true);
        button->installEventFilter(
            new MouseMoveFilter(button, [this, number = number](const QPoint &) { HotTrackButton(number); }));
    }
    QWidget *rows = Entries_List->viewport();
    rows->setMouseTracking(true);
    rows->installEventFilter(
        new MouseMoveFilter(rows, [this](const QPoint &position) { Entries_ListMouseMove(position); }));
}

void TMainLex::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    // A move that a control passed up to the window is that control's, not the background's.
    if (!childAt(event->position().toPoint()))
        FormMouseMove();
}

void TMainLex::FormMouseMove()
{
    HotTrackButton(0);
}

void TMainLex::Entries_ListMouseMove(const QPoint &position)
{
    HotTrackButton(0);
    if (Description_Text->width() == 0 || Description_Text->height() == 0)
        return;
    const QModelIndex index = Entries_List->indexAt(position);
    if (!index.isValid() || !Entries_List->viewport()->rect().contains(position)) {
        Entries_List->setToolTip(QString());
        return;
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    const int width = QFontMetrics(CanvasFont).horizontalAdvance(text);
    Entries_List->setToolTip(width > Entries_List->width() ? text : QString());
}
