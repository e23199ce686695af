#pragma once

#include <QObject>

#include <functional>

class QEvent;
class QWidget;

namespace pelmaro::forms {

// Reports a click of the left mouse button on a label or picture: pressed and released over it.
// It belongs to the control it watches.
class ClickWatcher : public QObject
{
public:
    ClickWatcher(QWidget *control, std::function<void()> onClick);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> onClick_;
    bool pressed_ = false;
};

} // namespace pelmaro::forms
