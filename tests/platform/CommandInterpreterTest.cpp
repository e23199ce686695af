/*
 * Checks that a command interpreter handed over by a process begins its work after that process
 * has ended, and that a missing one is reported as not started. A forked child plays the starter,
 * and a small shell script plays the interpreter. The two sides meet through files: the child
 * leaves a marker just before it ends, and the script reports whether it saw it.
 */
#include "CommandInterpreter.h"

#include "TestEnvironment.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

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

class CommandInterpreterTest : public TempHomeTest
{
};

// The interpreter starts only once its starter has ended, in a session of its own.
TEST_F(CommandInterpreterTest, InterpreterStartsWhenItsStarterHasEnded)
{
    // The script writes to a temporary name and then renames it, so the waiting test sees the
    // report whole or not at all.
    const std::string script = path("interpreter");
    writeBytes(script, "#!/bin/sh\n"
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
        ::usleep(300 * 1000); // the interpreter must not begin meanwhile
        const bool waited = !fsys::exists(out);
        // The marker is written after the look at the output file, so a script that ran too soon
        // reports "early". _exit then ends the child without running the test program's own
        // cleanup.
        writeBytes(out + ".ending", "");
        ::_exit(started && waited ? 0 : 1);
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
