#pragma once

#include <QPushButton>

// A bitmap button of the toolbar. As a focused button does on the form it stands on, it takes Enter
// as well as Space, and it shows the focus with a dotted rectangle inside its face, which stays
// visible on the window's blue.
class ToolbarButton : public QPushButton
{
public:
    explicit ToolbarButton(QWidget *parent = nullptr) : QPushButton(parent) {}

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
