#include "CommandInterpreter.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pelrida::platform {

namespace {

// The write end of the pipe that the interpreter waits on. It stays open in this process, on no
// other program's inherited descriptors, until this process ends.
int StarterAlive = -1;

[[noreturn]] void startInterpreter(const std::string &interpreter, const std::string &batchFile, int waitEnd,
                                   int status)
{
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    const int null = ::open("/dev/null", O_RDWR);
    if (::dup2(waitEnd, STDIN_FILENO) < 0 || null < 0 || ::dup2(null, STDOUT_FILENO) < 0 ||
        ::dup2(null, STDERR_FILENO) < 0) {
        const int error = errno;
        [[maybe_unused]] const ssize_t written = ::write(status, &error, sizeof error);
        ::_exit(127);
    }
    const char *argv[] = {interpreter.c_str(), WaitForStarterOption, batchFile.c_str(), nullptr};
    ::execv(interpreter.c_str(), const_cast<char *const *>(argv));
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(status, &error, sizeof error);
    ::_exit(127);
}

} // namespace

bool StartCommandInterpreter(const std::string &interpreter, const std::string &batchFile)
{
    int waitPipe[2];
    int statusPipe[2];
    if (::pipe2(waitPipe, O_CLOEXEC) != 0)
        return false;
    if (::pipe2(statusPipe, O_CLOEXEC) != 0) {
        ::close(waitPipe[0]);
        ::close(waitPipe[1]);
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        // A second fork leaves the interpreter to no parent that waits for it.
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0)
            startInterpreter(interpreter, batchFile, waitPipe[0], statusPipe[1]);
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    ::close(waitPipe[0]);
    ::close(statusPipe[1]);
    bool started = false;
    if (child > 0) {
        int childStatus = 0;
        while (::waitpid(child, &childStatus, 0) < 0 && errno == EINTR) {
        }
        started = WIFEXITED(childStatus) && WEXITSTATUS(childStatus) == 0;
        // The status pipe ends without a word when the interpreter's program has started.
        int error = 0;
        ssize_t got = 0;
        do {
            got = ::read(statusPipe[0], &error, sizeof error);
        } while (got < 0 && errno == EINTR);
        started = started && got == 0;
    }
    ::close(statusPipe[0]);
    if (started)
        StarterAlive = waitPipe[1];
    else
        ::close(waitPipe[1]);
    return started;
}

} // namespace pelrida::platform
