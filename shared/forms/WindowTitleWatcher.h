#pragma once

#include <WindowTitleRegistry.h>

#include <QObject>

#include <string>
#include <vector>

class QEvent;

namespace pelrida {

// Keeps the program registered under every title its windows bear now, the application title
// included, in the per-user registry of window titles, and ends the program's message loop when a
// quit request arrives for one of them.
class WindowTitleWatcher : public QObject
{
public:
    WindowTitleWatcher();

    // The titles borne now: the application's title and that of every top-level window.
    static std::vector<std::string> CurrentTitles();
    // Registers the titles borne now; runs by itself after every change of a title.
    void Refresh();

    const WindowTitleRegistry &Registry() const { return Registry_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WindowTitleRegistry Registry_;
    bool RefreshPending_ = false;
};

} // namespace pelrida
