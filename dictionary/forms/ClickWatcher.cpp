/*
 * Turns the press and release events of a watched widget into one callback, called when the left
 * button went down on the widget and comes up inside its rectangle.
 */
#include "ClickWatcher.h"

#include <QMouseEvent>
#include <QWidget>

namespace pelmaro::forms {

ClickWatcher::ClickWatcher(QWidget *control, std::function<void()> onClick)
    : QObject(control), onClick_(std::move(onClick))
{
    control->installEventFilter(this);
}

bool ClickWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        pressed_ = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const bool click = pressed_ && mouse->button() == Qt::LeftButton &&
                           static_cast<QWidget *>(watched)->rect().contains(mouse->position().toPoint());
        // Reset before the callback runs, so that a further release needs a new press to count.
        pressed_ = false;
        if (click)
            onClick_();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pelmaro::forms
