// The guard that tests which start programs use to end them: it ends the programs started from its
// folder, detached ones included, and nothing else.

#include "TestEnvironment.h"

#include <ProcessGuard.h>

#include <chrono>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace pelmaro::testing;

namespace {

// Starts a copy of sleep from folder, detached as the programs start each other: in a session of
// its own, with no parent waiting for it. True once it runs.
bool startDetachedFrom(const fs::path &folder)
{
    fs::create_directories(folder);
    const fs::path program = folder / "sleeper";
    fs::copy_file("/bin/sleep", program, fs::copy_options::overwrite_existing);
    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        if (::fork() == 0) {
            const char *argv[] = {program.c_str(), "600", nullptr};
            ::execv(program.c_str(), const_cast<char *const *>(argv));
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (processesRunningFrom(folder).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !processesRunningFrom(folder).empty();
}

class ProcessGuardTest : public TempHomeTest
{
};

TEST_F(ProcessGuardTest, EndsTheDetachedProgramsOfItsFolderAndNoOthers)
{
    const fs::path ours = path("test/bin");
    const fs::path other = path("other");
    ASSERT_TRUE(startDetachedFrom(ours));
    ASSERT_TRUE(startDetachedFrom(other));
    {
        const ProcessGuard guard(path("test"));
    }
    EXPECT_TRUE(processesRunningFrom(ours).empty());
    EXPECT_EQ(processesRunningFrom(other).size(), 1u);
    EXPECT_TRUE(endProcessesRunningFrom(other));
}

} // namespace
