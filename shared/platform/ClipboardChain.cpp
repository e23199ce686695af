/*
 * Hands out window handles and delivers messages to their receivers as direct calls, starting at
 * the first viewer. The map holds receivers it does not own, so a receiver must be unregistered
 * before it is destroyed. A viewer leaving the middle of the chain depends on the viewers before
 * it passing WM_CHANGECBCHAIN on.
 */
#include "ClipboardChain.h"

namespace pelrida::platform {

namespace {
constexpr int MaxSendDepth = 64;
}

WindowHandle ClipboardChain::registerWindow(MessageReceiver &receiver)
{
    const WindowHandle handle = ++lastHandle_;
    windows_[handle] = &receiver;
    return handle;
}

void ClipboardChain::unregisterWindow(WindowHandle window)
{
    windows_.erase(window);
}

WindowHandle ClipboardChain::SetClipboardViewer(WindowHandle window)
{
    const WindowHandle previous = first_;
    first_ = window;
    return previous;
}

bool ClipboardChain::ChangeClipboardChain(WindowHandle remove, WindowHandle next)
{
    if (remove == 0)
        return false;
    if (first_ == remove) {
        first_ = next;
        return true;
    }
    if (first_ != 0)
        SendMessage(first_, WM_CHANGECBCHAIN, remove, next);
    return true;
}

bool ClipboardChain::SendMessage(WindowHandle window, unsigned message, std::uintptr_t wParam,
                                 std::uintptr_t lParam)
{
    const auto it = windows_.find(window);
    if (it == windows_.end() || sendDepth_ >= MaxSendDepth)
        return false;
    // A receiver that forwards from inside ReceiveMessage nests here, so the count must also fall
    // on a throw, or later sends would be refused.
    ++sendDepth_;
    try {
        it->second->ReceiveMessage(message, wParam, lParam);
    } catch (...) {
        --sendDepth_;
        throw;
    }
    --sendDepth_;
    return true;
}

void ClipboardChain::clipboardChanged()
{
    if (first_ != 0)
        SendMessage(first_, WM_DRAWCLIPBOARD, 0, 0);
}

ClipboardChain &SystemClipboardChain()
{
    static ClipboardChain chain;
    return chain;
}

} // namespace pelrida::platform
