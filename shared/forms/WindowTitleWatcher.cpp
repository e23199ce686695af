/*
 * Keeps the registry in step with the titles of the application's windows, and ends the event loop
 * with code 0 when a quit request arrives for one of them. An application-wide event filter
 * notices windows being shown, hidden or retitled and schedules a Refresh, which gathers the
 * titles anew. The QApplication has to exist first, since the constructor uses qApp.
 */
#include "WindowTitleWatcher.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace pelrida {

WindowTitleWatcher::WindowTitleWatcher() : Registry_([] { QCoreApplication::exit(0); })
{
    qApp->installEventFilter(this);
    connect(qApp, &QCoreApplication::applicationNameChanged, this, &WindowTitleWatcher::Refresh);
    Refresh();
}

std::vector<std::string> WindowTitleWatcher::CurrentTitles()
{
    std::vector<std::string> titles;
    titles.push_back(QCoreApplication::applicationName().toStdString());
    // Hidden windows are included, as visibility is not tested.
    for (const QWidget *widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip)
            continue;
        titles.push_back(widget->windowTitle().toStdString());
    }
    std::erase_if(titles, [](const std::string &title) { return title.empty(); });
    return titles;
}

void WindowTitleWatcher::Refresh()
{
    // Cleared first, so that an event arriving during the update can schedule another refresh.
    RefreshPending_ = false;
    Registry_.SetTitles(CurrentTitles());
}

bool WindowTitleWatcher::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowTitleChange:
    case QEvent::Show:
    case QEvent::Hide:
        // Changes come in bursts (a form setting its caption and showing); one refresh follows.
        if (!RefreshPending_ && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()) {
            RefreshPending_ = true;
            QTimer::singleShot(0, this, &WindowTitleWatcher::Refresh);
        }
        break;
    default:
        break;
    }
    // The filter only watches; the event still goes on to its receiver.
    return QObject::eventFilter(watched, event);
}

} // namespace pelrida
