#pragma once

#include <QRect>

#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace pelrida {

// Anchors as the component library keeps them: a control anchored to edges of its window keeps its
// distances to those edges when the window is resized (anchored to both opposite edges, it
// stretches). The distances are taken whenever the program places the control.
class AnchorLayout
{
public:
    explicit AnchorLayout(const QWidget &window) : window_(window) {}

    // Anchors control to the given edges, measuring the distances from where it is now.
    void Anchor(QWidget *control, bool left, bool top, bool right, bool bottom);

    // Places control at bounds; for an anchored control the distances are taken again from there.
    void SetBounds(QWidget *control, const QRect &bounds);

    // Places every anchored control for the window's present size.
    void Apply();

    // A rule that turns the height a control is given into the height it takes (a list of whole
    // rows, say); applied however the control is placed.
    void SetHeightRule(QWidget *control, std::function<int(int)> rule);

    // Every anchored control with the bounds the program last gave it, in the order anchored.
    std::vector<std::pair<QWidget *, QRect>> PlacedBounds() const;

private:
    struct Rule
    {
        QWidget *Control = nullptr;
        bool Left = true, Top = true, Right = false, Bottom = false;
        QRect Placed;
        int RightDist = 0, BottomDist = 0;
        std::function<int(int)> Height;
    };
    Rule *RuleOf(const QWidget *control);
    void Place(QWidget *control, QRect bounds);

    const QWidget &window_;
    std::vector<Rule> rules_;
    std::vector<std::pair<QWidget *, std::function<int(int)>>> heightRules_;
};

} // namespace pelrida
