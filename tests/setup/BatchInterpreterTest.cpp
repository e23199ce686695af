#include "BatchInterpreter.h"

#include "TestEnvironment.h"

#include <UninstallBatch.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pelrida;
using namespace pelrida::setup;
namespace fsys = std::filesystem;

namespace {

// Waits until the reader of the pipe has taken every byte written into it, five seconds at most.
bool takenFromPipe(int writeEnd)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int left = 0;
    while (::ioctl(writeEnd, FIONREAD, &left) == 0 && left > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return ::ioctl(writeEnd, FIONREAD, &left) == 0 && left == 0;
}

// Every entry under folder, one line each in name order: a folder with a trailing separator, a
// file with what it holds, a link with where it points (links are not followed).
std::string listing(const std::string &folder)
{
    std::vector<std::string> lines;
    for (auto it = fsys::recursive_directory_iterator(folder); it != fsys::recursive_directory_iterator();
         ++it) {
        const std::string name = it->path().lexically_relative(folder).string();
        if (it->is_symlink())
            lines.push_back(name + " -> " + fsys::read_symlink(it->path()).string());
        else if (it->is_directory())
            lines.push_back(name + "/");
        else
            lines.push_back(name + " = " + readBytes(it->path()));
    }
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string &line : lines)
        text += line + "\n";
    return text;
}

// An installation in <root>/home/<name>, with the user's entries in Data, a file and a folder the
// user added, and the batch file on the desktop.
class InstalledTree : public TempHomeTest
{
protected:
    void install(const std::string &name)
    {
        D_ = path("home/" + name);
        fsys::create_directories(D_ + "/Content/docs");
        fsys::create_directories(D_ + "/Data");
        writeBytes(D_ + "/Pelmaro", "program");
        writeBytes(D_ + "/Content/MorvPres", "launcher");
        writeBytes(D_ + "/Content/docs/help.htm", "help");
        writeBytes(D_ + "/Data/PelmaroI.tbo", "data");
        writeBytes(D_ + "/Data/PelmaroCustom.tbo", "the user's entries");
        ::chmod((D_ + "/Content/MorvPres").c_str(), 0555);
        batch_ = desktop() + "/uninst.bat";
        const auto text = UninstallBatchText(D_ + "/", desktop(), home());
        ASSERT_TRUE(text);
        writeBytes(batch_, *text);
        fsys::current_path(D_); // the launcher's current directory, which the batch file starts in
    }

    BatchInterpreter::Report reporter()
    {
        return [this](const std::string &problem) { problems_.push_back(problem); };
    }

    BatchRun run() { return RunBatch(readBytes(batch_), reporter()); }

    std::string D_;
    std::string batch_;
    std::vector<std::string> problems_;
};

class UninstallBatchRun : public InstalledTree, public ::testing::WithParamInterface<std::string>
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        install(GetParam());
    }
};

TEST_P(UninstallBatchRun, RemovesTheInstallationAndItself)
{
    const BatchRun result = run();
    EXPECT_FALSE(fsys::exists(D_));
    EXPECT_FALSE(fsys::exists(batch_));
    EXPECT_TRUE(fsys::exists(desktop()));
    EXPECT_TRUE(fsys::exists(home()));
    // The first pass does the work; the second and the MS-DOS lines find nothing left.
    EXPECT_EQ(result.refused, 0);
    EXPECT_EQ(result.done, 6); // 1 to 5 and 14
    // The fourteen lines split into 6 done and 8 failed, and the failed lines report one problem
    // apiece.
    EXPECT_EQ(result.failed, 8);
    EXPECT_EQ(problems_.size(), 8u);
}

TEST_P(UninstallBatchRun, LeavesWhatTheUserAddedWithTheFolder)
{
    writeBytes(D_ + "/notes.txt", "mine");
    // An empty folder shows that the batch does not clear the installation folder recursively at
    // the end; removing that folder fails while something is left in it.
    fsys::create_directories(D_ + "/photos");
    run();
    EXPECT_EQ(readBytes(D_ + "/notes.txt"), "mine");
    EXPECT_TRUE(fsys::is_directory(D_ + "/photos"));
    EXPECT_FALSE(fsys::exists(D_ + "/Content"));
    EXPECT_FALSE(fsys::exists(D_ + "/Data"));
    EXPECT_FALSE(fsys::exists(D_ + "/Pelmaro"));
    EXPECT_FALSE(fsys::exists(batch_));
}

TEST_P(UninstallBatchRun, DoesNotFollowLinksOutOfTheTree)
{
    fsys::create_directories(path("elsewhere/entries"));
    writeBytes(path("elsewhere/entries/PelmaroCustom.tbo"), "kept");
    writeBytes(path("elsewhere/file"), "kept");
    // Removing Data has to unlink this link and not descend into it, or the file kept elsewhere
    // would go too.
    fsys::create_directory_symlink(path("elsewhere/entries"), D_ + "/Data/linked folder");
    fsys::create_symlink(path("elsewhere/file"), D_ + "/Content/linked file");
    run();
    EXPECT_FALSE(fsys::exists(D_));
    EXPECT_EQ(readBytes(path("elsewhere/entries/PelmaroCustom.tbo")), "kept");
    EXPECT_EQ(readBytes(path("elsewhere/file")), "kept");
}

TEST_P(UninstallBatchRun, ContentFolderThatIsALinkLosesOnlyTheLink)
{
    fsys::create_directories(path("elsewhere"));
    writeBytes(path("elsewhere/kept"), "kept");
    fsys::remove_all(D_ + "/Content");
    fsys::create_directory_symlink(path("elsewhere"), D_ + "/Content");
    run();
    EXPECT_FALSE(fsys::exists(D_));
    EXPECT_EQ(readBytes(path("elsewhere/kept")), "kept");
}

// The names bring in Greek letters, blanks, an apostrophe and characters special to a batch file.
// Because a line with %HOME% left as a variable would be refused, a refused count of 0 shows that
// percent signs reach RunBatch in a form it takes literally. No name function is passed, as these
// names have characters a test name may not hold.
INSTANTIATE_TEST_SUITE_P(FolderNames, UninstallBatchRun,
                         ::testing::Values("Pelmaro", "Λεξικό Πελμάρο", "100% sure %HOME%",
                                           "O'Brien's dictionary", "a & b ^ c"));

// Makes folder, outside the installation, with what a removal removes in one; returns its listing.
std::string makeOutsideFolder(const std::string &folder)
{
    fsys::create_directories(folder + "/Content/docs");
    fsys::create_directories(folder + "/Data");
    writeBytes(folder + "/Content/docs/help.htm", "theirs");
    writeBytes(folder + "/Data/PelmaroCustom.tbo", "theirs");
    writeBytes(folder + "/Pelmaro", "theirs");
    writeBytes(folder + "/uninst.bat", "theirs");
    return listing(folder);
}

struct SwapCase
{
    const char *name;
    int beforeLine;    // the folder is swapped just before this line runs
    bool desktop;      // the desktop folder, else the installation folder
    const char *fails; // the line after the swap fails so
};

// A case of the tables below is printed by its name.
template <typename Case>
requires requires(const Case &c)
{
    c.name;
}
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

// A table whose every case runs on an installation in <root>/home/Pelmaro.
template <typename Case>
class InstalledTreeWith : public InstalledTree, public ::testing::WithParamInterface<Case>
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        install("Pelmaro");
    }
};

using FolderSwappedBetweenLines = InstalledTreeWith<SwapCase>;

// The folder is renamed (when it is still there) and a link to an outside folder put in its place
// while the batch runs, between two lines: the lines work on the folders they opened, and the outside folder
// keeps everything.
TEST_P(FolderSwappedBetweenLines, LeavesTheFolderPutInItsPlaceAlone)
{
    const SwapCase &swap = GetParam();
    const std::string outside = path("outside");
    const std::string before = makeOutsideFolder(outside);
    const std::string swapped = swap.desktop ? desktop() : D_;

    BatchInterpreter interpreter(reporter());
    const std::optional<std::string> text = interpreter.ReadBatchFile(batch_);
    ASSERT_TRUE(text);
    const std::vector<std::string_view> lines = SplitLines(*text);
    ASSERT_EQ(lines.size(), 14u);
    for (int number = 1; number <= 14; ++number) {
        if (number == swap.beforeLine) {
            problems_.clear();
            if (fsys::exists(swapped)) // the installation is gone after its own removal
                fsys::rename(swapped, swapped + ".moved");
            fsys::create_directory_symlink(outside, swapped);
        }
        interpreter.RunLine(lines[static_cast<std::size_t>(number - 1)], number);
    }
    EXPECT_EQ(listing(outside), before);
    ASSERT_FALSE(problems_.empty());
    EXPECT_EQ(problems_.front().substr(0, problems_.front().find(':')),
              "line " + std::to_string(swap.beforeLine));
    EXPECT_NE(problems_.front().find(swap.fails), std::string::npos) << problems_.front();
}

constexpr const char *NotOpened = "no longer the folder that was opened";

INSTANTIATE_TEST_SUITE_P(
    Swaps, FolderSwappedBetweenLines,
    ::testing::Values(SwapCase{"InstallationBeforeTheFirstLine", 1, false, "Not a directory"},
                      SwapCase{"InstallationBeforeData", 2, false, NotOpened},
                      SwapCase{"InstallationBeforeTheProgram", 3, false, NotOpened},
                      SwapCase{"InstallationBeforeItsOwnRemoval", 4, false, "Not a directory"},
                      SwapCase{"InstallationBeforeTheSecondPass", 6, false, NotOpened},
                      SwapCase{"InstallationBeforeTheOtherCommands", 10, false, NotOpened},
                      SwapCase{"DesktopBeforeChangingToIt", 5, true, NotOpened},
                      SwapCase{"DesktopBeforeErasingTheBatchFile", 14, true, NotOpened}),
    [](const ::testing::TestParamInfo<SwapCase> &row) { return std::string(row.param.name); });

// Runs mountAll and then body in a child process with a mount namespace of its own whose mounts are
// private, so that what it mounts is seen by no other process and goes when the child ends.
// Returns what body returns; nothing, with the reason, where this machine gives no such namespace
// or mountAll fails (it returns why).
std::optional<std::string> inPrivateMounts(const std::function<std::string()> &mountAll,
                                           const std::function<std::string()> &body, std::string &whyNot)
{
    int channel[2];
    if (::pipe(channel) != 0) {
        whyNot = "no pipe to the child";
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string message;
        if (::unshare(CLONE_NEWNS) != 0)
            message = std::string("S") + "no mount namespace of our own: " + std::strerror(errno);
        else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            message = std::string("S") + "mounts cannot be made private: " + std::strerror(errno);
        else if (const std::string failed = mountAll(); !failed.empty())
            message = "S" + failed;
        else
            message = "R" + body();
        const bool sent =
            ::write(channel[1], message.data(), message.size()) == static_cast<ssize_t>(message.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    std::string message;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || message.empty()) {
        ADD_FAILURE() << "the child in its own mount namespace failed (status " << status << ")";
        whyNot = "the child failed";
        return std::nullopt;
    }
    if (message.front() == 'S') {
        whyNot = message.substr(1);
        return std::nullopt;
    }
    return message.substr(1);
}

std::string mountFailure(const std::string &what, const std::string &where)
{
    return what + " cannot be mounted at " + where + ": " + std::strerror(errno);
}

struct MountCase
{
    const char *name;
    const char *tmpfsAt; // in the installation folder
    const char *bindAt;  // of the outside folder, in the installation folder
    const char *line1;   // why the first line fails
    const char *line2;   // why the second line fails
    const char *remains; // what is left of the installation folder: what is on the mounts
};

using MountsInsideTheInstallation = InstalledTreeWith<MountCase>;

constexpr const char *MountPoint = "a mount point, which is not entered";
constexpr const char *HoldsMountPoint = "holds a mount point, which is not entered";

// A file system mounted in the installation, and an outside folder bound into it: the lines that
// meet a mount fail and touch nothing on it, the later lines still run, and the rest of the
// installation is removed as always.
TEST_P(MountsInsideTheInstallation, AreNeitherEnteredNorEmptied)
{
    const MountCase &layout = GetParam();
    const std::string outside = path("outside");
    const std::string before = makeOutsideFolder(outside);
    const std::string canary = path("home/canary");
    writeBytes(canary, "kept");
    const std::string tmpfs = D_ + "/" + layout.tmpfsAt;
    const std::string bind = D_ + "/" + layout.bindAt;

    const auto mountAll = [&]() -> std::string {
        fsys::create_directories(tmpfs);
        fsys::create_directories(bind);
        if (::mount("tmpfs", tmpfs.c_str(), "tmpfs", 0, "size=1m") != 0)
            return mountFailure("a tmpfs", tmpfs);
        writeBytes(tmpfs + "/entries", "on the mount");
        if (::mount(outside.c_str(), bind.c_str(), nullptr, MS_BIND, nullptr) != 0)
            return mountFailure(outside, bind);
        return {};
    };
    const auto body = [&] {
        const BatchRun result = run();
        std::string text = "done " + std::to_string(result.done) + ", failed " +
                           std::to_string(result.failed) + ", refused " + std::to_string(result.refused) +
                           "\n";
        for (const std::string &problem : problems_)
            text += problem + "\n";
        return text + "--\n" + listing(D_);
    };
    std::string whyNot;
    const std::optional<std::string> outcome = inPrivateMounts(mountAll, body, whyNot);
    if (!outcome)
        GTEST_SKIP() << whyNot;

    const std::string notEmpty = std::strerror(ENOTEMPTY);
    const std::string missing = std::strerror(ENOENT);
    const std::string content = D_ + "/Content: ";
    const std::string data = D_ + "/Data: ";
    EXPECT_EQ(*outcome, "done 3, failed 11, refused 0\n"
                        "line 1: " +
                            content + layout.line1 + "\n" + "line 2: " + data + layout.line2 + "\n" +
                            "line 4: " + D_ + ": " + notEmpty + "\n" + "line 6: " + content + layout.line1 +
                            "\n" + "line 7: " + data + layout.line2 + "\n" + "line 8: " + D_ +
                            "/Pelmaro: " + missing + "\n" + "line 9: " + D_ + ": " + notEmpty + "\n" +
                            "line 10: " + content + layout.line1 + "\n" + "line 11: " + data + layout.line2 +
                            "\n" + "line 12: " + D_ + "/Pelmaro: " + missing + "\n" + "line 13: " + D_ +
                            ": " + notEmpty + "\n" + "--\n" + layout.remains);
    EXPECT_EQ(listing(outside), before);
    EXPECT_EQ(readBytes(canary), "kept");
    EXPECT_FALSE(fsys::exists(batch_));
}

INSTANTIATE_TEST_SUITE_P(Layouts, MountsInsideTheInstallation,
                         ::testing::Values(MountCase{"FileSystemAtDataAndBindInContent", "Data",
                                                     "Content/bind", HoldsMountPoint, MountPoint,
                                                     "Content/\n"
                                                     "Content/bind/\n"
                                                     "Content/bind/Content/\n"
                                                     "Content/bind/Content/docs/\n"
                                                     "Content/bind/Content/docs/help.htm = theirs\n"
                                                     "Content/bind/Data/\n"
                                                     "Content/bind/Data/PelmaroCustom.tbo = theirs\n"
                                                     "Content/bind/Pelmaro = theirs\n"
                                                     "Content/bind/uninst.bat = theirs\n"
                                                     "Data/\n"
                                                     "Data/entries = on the mount\n"},
                                           MountCase{"BindAtContentAndFileSystemInData", "Data/sub",
                                                     "Content", MountPoint, HoldsMountPoint,
                                                     "Content/\n"
                                                     "Content/Content/\n"
                                                     "Content/Content/docs/\n"
                                                     "Content/Content/docs/help.htm = theirs\n"
                                                     "Content/Data/\n"
                                                     "Content/Data/PelmaroCustom.tbo = theirs\n"
                                                     "Content/Pelmaro = theirs\n"
                                                     "Content/uninst.bat = theirs\n"
                                                     "Data/\n"
                                                     "Data/sub/\n"
                                                     "Data/sub/entries = on the mount\n"}),
                         [](const ::testing::TestParamInfo<MountCase> &row) {
                             return std::string(row.param.name);
                         });

class BatchInterpreterTest : public TempHomeTest
{
};

TEST_F(BatchInterpreterTest, TakesPathsLiterallyWithoutWildcards)
{
    fsys::create_directories(path("d"));
    for (const char *name : {"*", "a", "b?", "bc"})
        writeBytes(path("d/") + name, "x");
    // Taken as a wildcard, * would match all four files and b? would match bc as well. The mixed
    // case of Erase shows that command words are matched regardless of case.
    const BatchRun result = RunBatch("del \"" + path("d/*") + "\"\r\nErase \"" + path("d/b?") + "\"\r\n");
    EXPECT_EQ(result.done, 2);
    EXPECT_FALSE(fsys::exists(path("d/*")));
    EXPECT_FALSE(fsys::exists(path("d/b?")));
    EXPECT_TRUE(fsys::exists(path("d/a")));
    EXPECT_TRUE(fsys::exists(path("d/bc")));
}

TEST_F(BatchInterpreterTest, RefusesOtherLinesAndGoesOnAfterThem)
{
    fsys::create_directories(path("d/sub"));
    writeBytes(path("d/file"), "x");
    // The rmdir /s /q line needs d/file to exist, so it stands before the del that removes it, and
    // deltree comes last because it takes d away.
    const std::string text = "rm -rf \"" + path("d") + "\"\r\n" +           // refused
                             "del \"" + path("d/%HOME%") + "\"\r\n" +       // a variable: refused
                             "rmdir \"" + path("d") + "\"\r\n" +            // fails: not empty
                             "del \"" + path("d/sub") + "\"\r\n" +          // fails: a folder
                             "rmdir /s /q \"" + path("d/file") + "\"\r\n" + // fails: a file
                             "\r\n" +                                       // skipped
                             "del \"" + path("d/file") + "\"\r\n" +         // done
                             "deltree /y \"" + path("d") + "\"\r\n";        // done
    const BatchRun result = RunBatch(text);
    // Eight lines give seven counted results, as the empty one goes into no count.
    EXPECT_EQ(result.refused, 2);
    EXPECT_EQ(result.failed, 3);
    EXPECT_EQ(result.done, 2);
    EXPECT_FALSE(fsys::exists(path("d")));
}

TEST_F(BatchInterpreterTest, ChangesItsCurrentDirectory)
{
    fsys::create_directories(path("a b"));
    const BatchRun result = RunBatch("cd \"" + path("a b") + "\"\r\ncd \"" + path("missing") + "\"\r\n");
    EXPECT_EQ(result.done, 1);
    EXPECT_EQ(result.failed, 1);
    EXPECT_EQ(fsys::current_path(), fsys::path(path("a b")));
}

TEST_F(BatchInterpreterTest, RemoveTreeEmptiesDeepAndReadOnlyContent)
{
    std::string deep = path("t");
    for (int i = 0; i < 40; ++i)
        deep += "/level" + std::to_string(i);
    fsys::create_directories(deep);
    for (int i = 0; i < 300; ++i)
        writeBytes(path("t/f") + std::to_string(i), "x");
    writeBytes(deep + "/ro", "x");
    ::chmod((deep + "/ro").c_str(), 0444);
    EXPECT_TRUE(RemoveTree(path("t")));
    EXPECT_FALSE(fsys::exists(path("t")));
    EXPECT_FALSE(RemoveTree(path("t")));
}

// The real interpreter program, started as the launcher starts it: it waits until its standard
// input ends, then runs the file it was given, and the batch file's last line removes the file.
TEST_F(BatchInterpreterTest, ProgramWaitsForItsStarterThenRuns)
{
    fsys::create_directories(path("home/P/Data"));
    const auto text = UninstallBatchText(path("home/P") + "/", desktop(), home());
    ASSERT_TRUE(text);
    const std::string batch = desktop() + "/uninst.bat";
    writeBytes(batch, *text);

    int input[2];
    ASSERT_EQ(::pipe(input), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(input[0], STDIN_FILENO);
        ::close(input[1]);
        ::execl(PELMARO_CMD, PELMARO_CMD, "--after-starter", batch.c_str(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(input[0]);
    // While it waits, it reads what comes on its input, and has not run the batch file: each byte
    // taken shows it still waiting after the byte before. A write after its end fails, not kills.
    struct sigaction ignore = {}, previous = {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(::write(input[1], "x", 1), 1);
        EXPECT_TRUE(takenFromPipe(input[1]));
        EXPECT_TRUE(fsys::exists(path("home/P/Data")));
    }
    ::sigaction(SIGPIPE, &previous, nullptr);
    ::close(input[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(fsys::exists(path("home/P")));
    EXPECT_FALSE(fsys::exists(batch));
}

} // namespace
