/*
 * Gives each test a throwaway home and lets test code run under a user whom file permissions bind.
 * SetUp makes a unique root, points the environment into it and remembers the current directory;
 * TearDown goes back there, restores permissions and deletes the root. With root's rights,
 * runAsOrdinaryUser forks, gives the tree away, drops its ids and brings the body's string back
 * through a pipe.
 */
#include "TestEnvironment.h"

#include <cstdlib>
#include <system_error>

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

void pointEnvironmentAt(const fs::path &root)
{
    fs::create_directories(root / "home/.config");
    fs::create_directories(root / "desktop");
    fs::create_directories(root / "runtime");
    fs::permissions(root / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    ::setenv("HOME", (root / "home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root / "home/.config").c_str(), 1);
    ::setenv("XDG_DESKTOP_DIR", (root / "desktop").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
}

void TempHomeTest::SetUp()
{
    std::string pattern = (fs::temp_directory_path() / "pelrida-platform-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern must be writable and afterwards holds
    // the real folder name.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    pointEnvironmentAt(root_);
    savedCurrent_ = fs::current_path();
}

void TempHomeTest::TearDown()
{
    std::error_code error;
    fs::current_path(savedCurrent_, error);
    // Tests make files read-only; give the permissions back so the folder can be removed.
    for (auto it = fs::recursive_directory_iterator(root_, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        // The iterator descends on increment, so a closed folder has its permissions back before
        // it is opened.
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    fs::remove_all(root_, error);
}

void writeBytes(const std::string &file, const std::string &bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string readBytes(const std::string &file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string runAsOrdinaryUser(const fs::path &root, const std::function<std::string()> &body)
{
    if (::geteuid() != 0)
        return body();
    const passwd *nobody = ::getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    int channel[2];
    if (::pipe(channel) != 0) {
        ADD_FAILURE() << "no pipe to the child";
        return {};
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "fork failed";
        return {};
    }
    if (child == 0) {
        ::close(channel[0]);
        std::error_code error;
        bool handed = ::lchown(root.c_str(), uid, gid) == 0;
        for (auto it = fs::recursive_directory_iterator(root, error);
             handed && !error && it != fs::recursive_directory_iterator(); it.increment(error))
            handed = ::lchown(it->path().c_str(), uid, gid) == 0;
        // The tree is handed over and the groups are dropped while the process is still root;
        // setuid comes last because the other calls would be refused after it.
        if (!handed || error || ::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(2);
        const std::string result = body();
        std::size_t written = 0;
        // A pipe may take only part of the result at once, so each write goes on from what was
        // taken.
        while (written < result.size()) {
            const ssize_t n = ::write(channel[1], result.data() + written, result.size() - written);
            if (n <= 0)
                ::_exit(3);
            written += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[4096];
    // Read to the end before waiting: a child whose result overfills the pipe blocks in write
    // until someone reads, and would never exit.
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the child running as an ordinary user failed (status " << status << ")";
        return {};
    }
    return result;
}
