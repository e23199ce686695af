#pragma once

#include <QLabel>

#include <functional>

namespace pelrida {

// A picture or caption of a window that carries a Tag and reports a click, which the left mouse
// button makes by being pressed and released over it.
class ClickableLabel : public QLabel
{
public:
    explicit ClickableLabel(QWidget *parent = nullptr);
    ClickableLabel(const QString &text, QWidget *parent);

    int Tag = 0;
    std::function<void(ClickableLabel *)> OnClick;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool pressed_ = false;
};

} // namespace pelrida
