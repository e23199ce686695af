#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The stand-in for finding a top-level window by its title and posting it the quit message: each
// program registers the titles its windows bear now in a per-user registry (a local socket per
// title in a folder only the user can open), and a quit request sent to a title ends the message
// loop of the program that holds it.
namespace pelrida {

// The registry's folder, created with access for the user alone: "pelmaro-windows" in
// $XDG_RUNTIME_DIR, else "pelmaro-windows-<uid>" in the temporary folder. Empty when the folder is
// not one the user alone owns and can open (then nothing registers and nothing is found).
std::string windowRegistryDir();

// Asks the program that holds title to end its message loop; false when no program answered.
// Like a posted message, it does not wait for that program to end.
bool PostQuitToWindow(const std::string &title);

// The titles of one program. Needs the program's event loop to receive requests.
class WindowTitleRegistry
{
public:
    // onQuit runs, in the event loop, when a quit request arrives for one of the titles.
    explicit WindowTitleRegistry(std::function<void()> onQuit);
    ~WindowTitleRegistry();
    WindowTitleRegistry(const WindowTitleRegistry &) = delete;
    WindowTitleRegistry &operator=(const WindowTitleRegistry &) = delete;

    // The titles the program's windows bear now: each new one is registered unless another program
    // answers under it already (it keeps it), and titles no longer borne are given up.
    void SetTitles(const std::vector<std::string> &titles);

    // The titles this program holds now.
    std::vector<std::string> HeldTitles() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace pelrida
