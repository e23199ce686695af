#include "CommandInterpreter.h"

#include "TestEnvironment.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pelrida::platform;
namespace fsys = std::filesystem;

namespace {

// Waits until the file exists, five seconds at most.
bool waitForFile(const std::string &file)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!fsys::exists(file) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Looks once more, so a file that appears during the last sleep still counts.
    return fsys::exists(file);
}

// The descriptor of this process that writes into the pipe that /proc names so ("pipe:[inode]");
// -1 when there is none.
int writeEndOf(const std::string &pipe)
{
    for (const auto &entry : fsys::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (fsys::read_symlink(entry.path(), error).string() != pipe)
            continue;
        const int fd = std::stoi(entry.path().filename().string());
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0 && (flags & O_ACCMODE) == O_WRONLY)
            return fd;
    }
    return -1;
}

class CommandInterpreterTest : public TempHomeTest
{
};

// The interpreter starts only once its starter has ended, in a session of its own.
TEST_F(CommandInterpreterTest, InterpreterStartsWhenItsStarterHasEnded)
{
    const std::string script = path("interpreter");
    writeBytes(script, "#!/bin/sh\n"
                       "readlink /proc/$$/fd/0 > \"$OUT.stdin.tmp\" && mv \"$OUT.stdin.tmp\" \"$OUT.stdin\"\n"
                       "cat >/dev/null\n"
                       "if [ -e \"$OUT.ending\" ]; then state=ended; else state=early; fi\n"
                       "echo \"$1 $2 $state $(pwd)\" > \"$OUT.tmp\" && mv \"$OUT.tmp\" \"$OUT\"\n");
    ::chmod(script.c_str(), 0755);
    const std::string out = path("out");
    ::setenv("OUT", out.c_str(), 1);
    fsys::create_directories(path("cwd"));

    const pid_t starter = ::fork();
    if (starter == 0) {
        ::chdir(path("cwd").c_str());
        const bool started = StartCommandInterpreter(script, "/desk top/uninst.bat");
        // The interpreter waits on its standard input, a pipe that this process writes into: while
        // this process holds that end open, the interpreter cannot go on.
        std::string input = waitForFile(out + ".stdin") ? readBytes(out + ".stdin") : std::string();
        if (!input.empty() && input.back() == '\n')
            input.pop_back();
        const bool waiting = writeEndOf(input) >= 0 && !fsys::exists(out);
        writeBytes(out + ".ending", "");
        ::_exit(started && waiting ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(starter, &status, 0), starter);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(waitForFile(out));
    EXPECT_EQ(readBytes(out), "--after-starter /desk top/uninst.bat ended " + path("cwd") + "\n");
}

TEST_F(CommandInterpreterTest, MissingInterpreterIsNotStarted)
{
    EXPECT_FALSE(StartCommandInterpreter(path("missing"), "uninst.bat"));
}

} // namespace
