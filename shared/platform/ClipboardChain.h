#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

// The clipboard viewer chain: windows that ask to hear of every change of the clipboard. The chain
// keeps only its first viewer; each viewer keeps the window that follows it and passes the
// messages on, as Windows' chain works. Windows are registered here to get a handle and to
// receive the messages sent to it; tests register viewers of their own.
namespace pelrida::platform {

// A window of the chain; 0 stands for none.
using WindowHandle = std::uintptr_t;

// The two messages of the chain. WM_DRAWCLIPBOARD: the clipboard changed (both parameters 0).
// WM_CHANGECBCHAIN: wParam leaves the chain, lParam is the window that followed it.
inline constexpr unsigned WM_DRAWCLIPBOARD = 0x0308;
inline constexpr unsigned WM_CHANGECBCHAIN = 0x030D;

// A window that receives the messages sent to its handle.
class MessageReceiver
{
public:
    virtual ~MessageReceiver() = default;
    virtual void ReceiveMessage(unsigned message, std::uintptr_t wParam, std::uintptr_t lParam) = 0;
};

class ClipboardChain
{
public:
    // Gives receiver a new handle, never 0 and never given before.
    WindowHandle registerWindow(MessageReceiver &receiver);
    // The handle receives nothing any more; the chain is not changed.
    void unregisterWindow(WindowHandle window);

    // Makes window the first viewer and returns the viewer that was first before (0 for none),
    // which window must pass the messages on to (SetClipboardViewer).
    WindowHandle SetClipboardViewer(WindowHandle window);

    // Takes remove out of the chain, next taking its place (ChangeClipboardChain). When remove is
    // the first viewer, next becomes first and no message is sent; otherwise WM_CHANGECBCHAIN
    // (remove, next) is sent to the first viewer, which passes it along the chain to remove's
    // predecessor. Returns false for a remove of 0.
    bool ChangeClipboardChain(WindowHandle remove, WindowHandle next);

    // Delivers a message to the window at once (SendMessage). A window that is not registered, and a
    // message sent while 64 sends are already under way (a chain that runs in a circle), get
    // nothing. Returns whether it was delivered.
    bool SendMessage(WindowHandle window, unsigned message, std::uintptr_t wParam, std::uintptr_t lParam);

    // The clipboard changed: WM_DRAWCLIPBOARD goes to the first viewer.
    void clipboardChanged();

    WindowHandle firstViewer() const { return first_; }

private:
    std::map<WindowHandle, MessageReceiver *> windows_;
    WindowHandle lastHandle_ = 0;
    WindowHandle first_ = 0;
    int sendDepth_ = 0;
};

// The chain of this system's clipboard, which the programs' windows join.
ClipboardChain &SystemClipboardChain();

} // namespace pelrida::platform
