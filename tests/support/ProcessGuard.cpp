/*
 * Finds processes by the program path that /proc reports and kills them until a scan finds none.
 * The ending function relies on the finding one for both its targets and its proof of success, so
 * both follow the same matching rule.
 */
#include "ProcessGuard.h"

#include <chrono>
#include <csignal>
#include <string>
#include <string_view>
#include <thread>

namespace pelmaro::testing {

namespace fs = std::filesystem;

std::vector<pid_t> processesRunningFrom(const fs::path &folder)
{
    std::error_code error;
    // The trailing slash keeps /tmp/a from matching /tmp/ab/tool.
    const std::string prefix = fs::weakly_canonical(folder, error).string() + "/";
    std::vector<pid_t> found;
    for (const auto &entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code linkError;
        std::string program = fs::read_symlink(entry.path() / "exe", linkError).string();
        if (linkError)
            continue; // gone, a zombie, or not ours to look at
        // Linux appends this to the link of an unlinked program: "/tmp/a/tool (deleted)" is cut
        // back to "/tmp/a/tool".
        constexpr std::string_view deleted = " (deleted)";
        if (program.size() > deleted.size() &&
            program.compare(program.size() - deleted.size(), deleted.size(), deleted) == 0)
            program.resize(program.size() - deleted.size());
        if (program.rfind(prefix, 0) == 0)
            found.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return found;
}

bool endProcessesRunningFrom(const fs::path &folder)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        // Scanning afresh on each pass also catches processes started since the last one, and
        // success is tested before the deadline.
        const std::vector<pid_t> running = processesRunningFrom(folder);
        if (running.empty())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        for (const pid_t pid : running)
            ::kill(pid, SIGKILL);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace pelmaro::testing
