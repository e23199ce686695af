/*
 * Imitates a system's keyboard layouts with a list of codes that is filled once, in the
 * constructor, so a handle keeps its meaning for the object's life. The active layout is 0 only
 * while the list is empty; otherwise it is a valid position, which activate() checks before
 * changing it.
 */
#include "KeyboardLayouts.h"

namespace pelrida::platform {

// Handles are list positions counted from 1, so a layout listed twice has two handles.
InProcessKeyboardLayouts::InProcessKeyboardLayouts(const std::string &layoutCodes)
{
    std::size_t start = 0;
    // An empty piece adds no layout, so "fr,,us" gives fr handle 1 and us handle 2. The last piece
    // sets start past the size, which ends the loop.
    while (start <= layoutCodes.size()) {
        std::size_t end = layoutCodes.find(',', start);
        if (end == std::string::npos)
            end = layoutCodes.size();
        std::string code = layoutCodes.substr(start, end - start);
        const std::size_t first = code.find_first_not_of(' ');
        const std::size_t last = code.find_last_not_of(' ');
        if (first != std::string::npos)
            codes_.push_back(code.substr(first, last - first + 1));
        start = end + 1;
    }
    if (!codes_.empty())
        active_ = 1;
}

std::vector<KeyboardLayoutHandle> InProcessKeyboardLayouts::layoutList(std::size_t maxCount)
{
    std::vector<KeyboardLayoutHandle> list;
    for (std::size_t i = 0; i < codes_.size() && i < maxCount; ++i)
        list.push_back(i + 1);
    return list;
}

bool InProcessKeyboardLayouts::activate(KeyboardLayoutHandle layout)
{
    if (layout == 0 || layout > codes_.size())
        return false;
    active_ = layout;
    // The layout active at the start is not recorded, but activating the current one again is.
    activations_.push_back(layout);
    return true;
}

std::string InProcessKeyboardLayouts::activeLayoutName()
{
    return active_ == 0 ? std::string() : windowsLayoutName(codes_[active_ - 1]);
}

KeyboardLayoutHandle InProcessKeyboardLayouts::activeLayout() const
{
    return active_;
}

std::string InProcessKeyboardLayouts::layoutCode(KeyboardLayoutHandle layout) const
{
    return (layout == 0 || layout > codes_.size()) ? std::string() : codes_[layout - 1];
}

const std::vector<KeyboardLayoutHandle> &InProcessKeyboardLayouts::activations() const
{
    return activations_;
}

} // namespace pelrida::platform
