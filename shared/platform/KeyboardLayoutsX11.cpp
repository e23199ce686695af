/*
 * Serves the keyboard groups of an X display as layouts, or the in-process ones when no display
 * opens. The constructor reads the group codes once from the server's symbols name; later calls
 * ask the server only for the current group or to lock another. Index i of codes_ is Xkb's group
 * i, counted from 0, and its handle is i + 1. The object owns the display connection and closes it
 * at its end.
 */
#include "KeyboardLayouts.h"

#include <cstdlib>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace pelrida::platform {

namespace {

// Option parts of an XKB symbols name that are no layout.
bool isLayoutPart(const std::string &part)
{
    // The variant is cut off before the comparison, so "inet(evdev)" is found as "inet".
    const std::string base = part.substr(0, part.find('('));
    for (const char *option :
         {"pc",    "inet",   "group",  "compose", "ctrl",      "altwin",    "capslock", "level3",    "level5",
          "lv3",   "lv5",    "keypad", "kpdl",    "nbsp",      "terminate", "eurosign", "srvr_ctrl", "shift",
          "japan", "korean", "caps",   "numpad",  "rupeesign", "parens",    "grab"}) {
        if (base == option)
            return false;
    }
    return !base.empty();
}

// The layout codes of the keyboard groups, read from the symbols name that the X server holds,
// such as "pc+us+gr:2+inet(evdev)": the first layout part without a group number is group 1, a
// part "code:N" is group N.
std::vector<std::string> groupCodes(const std::string &symbols)
{
    std::vector<std::string> codes;
    std::size_t start = 0;
    while (start <= symbols.size()) {
        std::size_t end = symbols.find('+', start);
        if (end == std::string::npos)
            end = symbols.size();
        std::string part = symbols.substr(start, end - start);
        start = end + 1;
        std::size_t group = 1;
        if (const std::size_t colon = part.find(':'); colon != std::string::npos) {
            // Text that is no number gives 0, and a negative number turns into a huge one; the
            // range test below refuses both.
            group = static_cast<std::size_t>(std::atoi(part.c_str() + colon + 1));
            part.erase(colon);
        } else if (!codes.empty()) {
            // In "pc+us+gr:2+inet(evdev)", pc is refused as an option, us becomes group 1 and gr
            // group 2, and inet is passed over here. The result is "us", "gr".
            continue;
        }
        if (group < 1 || group > XkbNumKbdGroups || !isLayoutPart(part))
            continue;
        // Groups that were skipped stay as empty strings, so that positions still match group
        // numbers: "us+gr:3" gives "us", "", "gr". The first part to name a group keeps it.
        if (codes.size() < group)
            codes.resize(group);
        if (codes[group - 1].empty())
            codes[group - 1] = part;
    }
    return codes;
}

// The keyboard groups of an X display; a handle is a group number counted from 1.
class X11KeyboardLayouts : public KeyboardLayouts
{
public:
    explicit X11KeyboardLayouts(Display *display) : display_(display)
    {
        XkbDescPtr keyboard = XkbAllocKeyboard();
        if (keyboard == nullptr)
            return;
        // If any of this fails codes_ stays empty: the list is then empty and activate() refuses
        // every handle.
        if (XkbGetNames(display_, XkbSymbolsNameMask, keyboard) == Success && keyboard->names != nullptr &&
            keyboard->names->symbols != None) {
            if (char *name = XGetAtomName(display_, keyboard->names->symbols)) {
                codes_ = groupCodes(name);
                // The string from XGetAtomName belongs to the caller; groupCodes() has copied what
                // it needs by now.
                XFree(name);
            }
        }
        XkbFreeKeyboard(keyboard, 0, True);
    }

    ~X11KeyboardLayouts() override { XCloseDisplay(display_); }

    // A copy would close the same display a second time.
    X11KeyboardLayouts(const X11KeyboardLayouts &) = delete;
    X11KeyboardLayouts &operator=(const X11KeyboardLayouts &) = delete;

    std::vector<KeyboardLayoutHandle> layoutList(std::size_t maxCount) override
    {
        std::vector<KeyboardLayoutHandle> list;
        for (std::size_t i = 0; i < codes_.size() && i < maxCount; ++i)
            list.push_back(i + 1);
        return list;
    }

    bool activate(KeyboardLayoutHandle layout) override
    {
        if (layout == 0 || layout > codes_.size())
            return false;
        const bool sent = XkbLockGroup(display_, XkbUseCoreKbd, static_cast<unsigned>(layout - 1)) == True;
        // XkbLockGroup only queues the request, so its True does not prove the switch. XSync sends
        // it and waits until the server has processed it.
        XSync(display_, False);
        return sent;
    }

    KeyboardLayoutHandle activeLayout() const override
    {
        XkbStateRec state{};
        if (XkbGetState(display_, XkbUseCoreKbd, &state) != Success)
            return 0;
        // The locked group is the part that activate() sets, so activating this handle later
        // restores it. activeLayoutName() reads the effective group instead, which also counts
        // base and latched groups.
        const std::size_t group = state.locked_group;
        return group < codes_.size() ? group + 1 : 0;
    }

    std::string activeLayoutName() override
    {
        XkbStateRec state{};
        if (XkbGetState(display_, XkbUseCoreKbd, &state) != Success)
            return {};
        const std::size_t group = state.group;
        if (group >= codes_.size() || codes_[group].empty())
            return {};
        return windowsLayoutName(codes_[group]);
    }

private:
    Display *display_;
    std::vector<std::string> codes_;
};

} // namespace

std::unique_ptr<KeyboardLayouts> createKeyboardLayouts()
{
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    int reason = 0;
    // A null name means the display that $DISPLAY names. The result is also null when the server
    // has no compatible Xkb extension.
    Display *display = XkbOpenDisplay(nullptr, nullptr, nullptr, &major, &minor, &reason);
    if (display != nullptr)
        return std::make_unique<X11KeyboardLayouts>(display);
    return std::make_unique<InProcessKeyboardLayouts>(inProcessLayoutCodes());
}

} // namespace pelrida::platform
