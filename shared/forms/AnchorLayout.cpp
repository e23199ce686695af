/*
 * Keeps controls at their distances from the window's edges when its size changes. Anchoring or
 * setting bounds records a rectangle and its distances to the right and bottom edges at the
 * current window size; Apply computes new rectangles from these records. It never writes back to
 * them, so repeated resizing does not accumulate errors.
 */
#include "AnchorLayout.h"

#include <QWidget>

#include <algorithm>

namespace pelrida {

void AnchorLayout::Anchor(QWidget *control, bool left, bool top, bool right, bool bottom)
{
    Rule rule;
    rule.Control = control;
    rule.Left = left;
    rule.Top = top;
    rule.Right = right;
    rule.Bottom = bottom;
    rules_.push_back(rule);
    // The rule must already be in the list, because SetBounds looks it up to store the distances.
    SetBounds(control, control->geometry());
}

AnchorLayout::Rule *AnchorLayout::RuleOf(const QWidget *control)
{
    for (Rule &rule : rules_)
        if (rule.Control == control)
            return &rule;
    return nullptr;
}

void AnchorLayout::SetBounds(QWidget *control, const QRect &bounds)
{
    if (Rule *rule = RuleOf(control)) {
        rule->Placed = bounds;
        rule->RightDist = window_.width() - bounds.x() - bounds.width();
        rule->BottomDist = window_.height() - bounds.y() - bounds.height();
    }
    Place(control, bounds);
}

// The height rule is given the requested height, not its own earlier result, because the stored
// bounds keep the height from before the rule.
void AnchorLayout::Place(QWidget *control, QRect bounds)
{
    for (const auto &[ruled, height] : heightRules_) {
        if (ruled == control) {
            bounds.setHeight(height(bounds.height()));
            break;
        }
    }
    control->setGeometry(bounds);
}

void AnchorLayout::Apply()
{
    const QSize client = window_.size();
    for (const Rule &rule : rules_) {
        int x = rule.Placed.x(), w = rule.Placed.width(), y = rule.Placed.y(), h = rule.Placed.height();
        // Placed at x 300 with width 80 in a window 400 wide, the distance is 20. At width 500,
        // right alone moves x to 400; left and right together stretch the width to 180.
        if (rule.Right) {
            if (rule.Left)
                w = client.width() - rule.RightDist - x;
            else
                x = client.width() - rule.RightDist - w;
        }
        if (rule.Bottom) {
            if (rule.Top)
                h = client.height() - rule.BottomDist - y;
            else
                y = client.height() - rule.BottomDist - h;
        }
        Place(rule.Control, QRect(x, y, std::max(0, w), std::max(0, h)));
    }
}

// Only stores the rule; it takes effect at the next SetBounds or Apply.
void AnchorLayout::SetHeightRule(QWidget *control, std::function<int(int)> rule)
{
    heightRules_.emplace_back(control, std::move(rule));
}

std::vector<std::pair<QWidget *, QRect>> AnchorLayout::PlacedBounds() const
{
    std::vector<std::pair<QWidget *, QRect>> placed;
    placed.reserve(rules_.size());
    for (const Rule &rule : rules_)
        placed.emplace_back(rule.Control, rule.Placed);
    return placed;
}

} // namespace pelrida
