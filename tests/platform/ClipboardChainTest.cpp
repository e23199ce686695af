#include "ClipboardChain.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pelrida::platform;

namespace {

// A clipboard viewer that behaves as a well-written program's: it records what reaches it, passes
// every message on to the window that follows it, and re-links the chain when that one leaves.
class Viewer : public MessageReceiver
{
public:
    explicit Viewer(ClipboardChain &chain) : chain_(chain), Handle(chain.registerWindow(*this)) {}
    void Join() { Next = chain_.SetClipboardViewer(Handle); }
    void Leave() { chain_.ChangeClipboardChain(Handle, Next); }
    void ReceiveMessage(unsigned message, std::uintptr_t wParam, std::uintptr_t lParam) override
    {
        Messages.push_back(message);
        if (message == WM_CHANGECBCHAIN && wParam == Next) {
            Next = lParam;
            return;
        }
        if (Next != 0)
            chain_.SendMessage(Next, message, wParam, lParam);
    }

    ClipboardChain &chain_;
    WindowHandle Handle;
    WindowHandle Next = 0;
    std::vector<unsigned> Messages;
};

} // namespace

TEST(ClipboardChainTest, ChangesReachEveryViewerFromTheLastJoined)
{
    ClipboardChain chain;
    Viewer a(chain), b(chain), c(chain);
    a.Join();
    b.Join();
    c.Join();
    EXPECT_EQ(chain.firstViewer(), c.Handle);
    EXPECT_EQ(c.Next, b.Handle);
    EXPECT_EQ(a.Next, 0u);
    chain.clipboardChanged();
    for (const Viewer *v : {&a, &b, &c})
        EXPECT_EQ(v->Messages, std::vector<unsigned>{WM_DRAWCLIPBOARD});
}

TEST(ClipboardChainTest, LeavingFromTheMiddleRelinksThroughTheFirstViewer)
{
    ClipboardChain chain;
    Viewer a(chain), b(chain), c(chain);
    a.Join();
    b.Join();
    c.Join();
    b.Leave();
    // c (first) received the notice and, as b's predecessor, took b's successor.
    EXPECT_EQ(c.Next, a.Handle);
    EXPECT_EQ(c.Messages, std::vector<unsigned>{WM_CHANGECBCHAIN});
    EXPECT_TRUE(a.Messages.empty());
    chain.clipboardChanged();
    EXPECT_EQ(a.Messages, std::vector<unsigned>{WM_DRAWCLIPBOARD});
    EXPECT_TRUE(b.Messages.empty());
}

TEST(ClipboardChainTest, LeavingAsFirstViewerSendsNothing)
{
    ClipboardChain chain;
    Viewer a(chain), b(chain);
    a.Join();
    b.Join();
    b.Leave();
    EXPECT_EQ(chain.firstViewer(), a.Handle);
    EXPECT_TRUE(a.Messages.empty());
    EXPECT_FALSE(chain.ChangeClipboardChain(0, 0));
}

TEST(ClipboardChainTest, UnregisteredWindowsAndCirclesReceiveNothingForever)
{
    ClipboardChain chain;
    EXPECT_FALSE(chain.SendMessage(12345, WM_DRAWCLIPBOARD, 0, 0));
    Viewer a(chain), b(chain);
    a.Join();
    b.Join();
    // A chain that runs in a circle stops instead of recursing without end.
    a.Next = b.Handle;
    chain.clipboardChanged();
    EXPECT_LE(a.Messages.size() + b.Messages.size(), 64u);
    EXPECT_GT(a.Messages.size(), 1u);
    chain.unregisterWindow(a.Handle);
    EXPECT_FALSE(chain.SendMessage(a.Handle, WM_DRAWCLIPBOARD, 0, 0));
    EXPECT_NE(Viewer(chain).Handle, a.Handle);
}
