#include "WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace pelrida {
namespace {

// The frame's margins as the window manager reported them, read from the platform window: the
// widget's own frame is read again only when the window moves or changes size.
QMargins frameMargins(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    return handle && window.testAttribute(Qt::WA_WState_Created) ? handle->frameMargins() : QMargins();
}

// Keeps its window centred over another window's frame or on the screen, as the window is shown
// and when its frame becomes known.
class FrameCentring : public QObject
{
public:
    FrameCentring(QWidget &window, const QWidget *over)
        : QObject(&window), window_(window), over_(over), onScreen_(over == nullptr)
    {
        window.installEventFilter(this);
        Place();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Shown by the program, not given back by the window system after a minimising.
        if (watched == &window_ && event->type() == QEvent::Show && !event->spontaneous()) {
            Place();
            looks_ = 0;
            if (frameMargins(window_).isNull())
                QTimer::singleShot(0, this, &FrameCentring::LookForFrame);
        }
        return false;
    }

private:
    void Place()
    {
        if (onScreen_) {
            if (const QScreen *screen =
                    window_.screen() ? window_.screen() : QGuiApplication::primaryScreen())
                CentreFrameIn(window_, screen->availableGeometry());
        } else if (over_) {
            CentreFrameIn(window_, OuterFrame(*over_));
        }
    }

    // The window manager tells the frame no sooner than a little after the showing, and tells the
    // window no move or resize of its own: the frame is looked for a little while.
    void LookForFrame()
    {
        if (!window_.isVisible())
            return;
        if (!frameMargins(window_).isNull()) {
            Place();
            return;
        }
        if (looks_++ < 100)
            QTimer::singleShot(20, this, &FrameCentring::LookForFrame);
    }

    QWidget &window_;
    QPointer<const QWidget> over_;
    bool onScreen_;
    int looks_ = 0;
};

} // namespace

QRect OuterFrame(const QWidget &window)
{
    return window.geometry().marginsAdded(frameMargins(window));
}

void CentreFrameIn(QWidget &window, const QRect &area)
{
    if (!area.isValid())
        return;
    const QMargins margins = frameMargins(window);
    QRect frame = window.geometry().marginsAdded(margins);
    frame.moveCenter(area.center());
    if (margins.isNull())
        // The frame's corner: the window manager puts the frame it adds there.
        window.move(frame.topLeft());
    else
        window.setGeometry(QRect(frame.topLeft() + QPoint(margins.left(), margins.top()), window.size()));
}

void CentreOverMainWindow(QWidget &window, const QWidget &mainWindow)
{
    new FrameCentring(window, &mainWindow);
}

void CentreOnScreen(QWidget &window)
{
    new FrameCentring(window, nullptr);
}

} // namespace pelrida
