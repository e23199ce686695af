/*
 * Checks how a program makes its window titles known through sockets in a private folder, and how
 * another asks the holder of a title to quit. SetTitles() claims titles, HeldTitles() tells which
 * were obtained, and PostQuitToWindow() returns whether a holder was found. The holder's callback
 * runs from the event loop, after PostQuitToWindow() has returned, so the tests wait with
 * processUntil() before they count. This needs the application object and the temporary
 * environment that main() sets up first.
 */
#include "WindowTitleRegistry.h"
#include "CommandInterpreter.h"

#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>

#include <csignal>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pelrida;
namespace fsys = std::filesystem;

namespace {

const std::string Title = "Λεξικό Πελμάρο";

// Runs the event loop until done() holds or the time has passed.
template <typename Done> bool processUntil(Done done, int milliseconds = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more, so a condition met in the last round counts even if the time has run out.
    return done();
}

// GoogleTest makes a new object for each test, so both counters start at 0. The second one tells
// two registries in one test apart.
class WindowTitleRegistryTest : public TempHomeTest
{
protected:
    int quits_ = 0;
    int otherQuits_ = 0;
};

TEST_F(WindowTitleRegistryTest, FolderIsPrivateToTheUser)
{
    const std::string dir = windowRegistryDir();
    EXPECT_EQ(dir, path("runtime/pelmaro-windows"));
    struct stat st
    {
    };
    // lstat() does not follow links, so a link to a private folder would not pass for the folder
    // itself.
    ASSERT_EQ(::lstat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// Goes through three refusals: a runtime folder open to others and a link in its place both lead
// to the fallback, and a fallback open to others leaves no folder at all.
TEST_F(WindowTitleRegistryTest, FolderOthersCanOpenOrALinkIsNotUsed)
{
    fsys::create_directories(path("tmp"));
    ::setenv("TMPDIR", path("tmp").c_str(), 1);
    const std::string fallback = path("tmp/pelmaro-windows-") + std::to_string(::geteuid());

    fsys::create_directories(path("runtime/pelmaro-windows"));
    ::chmod(path("runtime/pelmaro-windows").c_str(), 0755);
    EXPECT_EQ(windowRegistryDir(), fallback);

    fsys::remove(path("runtime/pelmaro-windows"));
    // The link's target has mode 0700, so being a link is the one reason left to refuse it.
    fsys::create_directories(path("private"));
    ::chmod(path("private").c_str(), 0700);
    fsys::create_directory_symlink(path("private"), path("runtime/pelmaro-windows"));
    EXPECT_EQ(windowRegistryDir(), fallback);

    ::chmod(fallback.c_str(), 0777);
    // Without a folder the registry holds nothing and finds nobody, but neither call fails loudly.
    EXPECT_EQ(windowRegistryDir(), "");
    WindowTitleRegistry registry([this] { ++quits_; });
    registry.SetTitles({Title});
    EXPECT_TRUE(registry.HeldTitles().empty());
    EXPECT_FALSE(PostQuitToWindow(Title));
    ::unsetenv("TMPDIR");
}

TEST_F(WindowTitleRegistryTest, QuitRequestReachesTheHolderOfTheTitle)
{
    WindowTitleRegistry registry([this] { ++quits_; });
    registry.SetTitles({Title, "TDummyFrm"});
    EXPECT_EQ(registry.HeldTitles().size(), 2u);
    // The socket lies in the private folder, not in the abstract namespace.
    EXPECT_EQ(std::distance(fsys::directory_iterator(windowRegistryDir()), fsys::directory_iterator()), 2);

    EXPECT_TRUE(PostQuitToWindow(Title));
    EXPECT_TRUE(processUntil([this] { return quits_ == 1; }));
    // Begins with the held title, so this fails if titles are matched by their beginning.
    EXPECT_FALSE(PostQuitToWindow("Λεξικό Πελμάρο - Γρήγορη Μετάφραση"));
    QCoreApplication::processEvents();
    EXPECT_EQ(quits_, 1);
}

// Each SetTitles() call replaces the whole set: a title missing from the new list is released, and
// can be claimed again later.
TEST_F(WindowTitleRegistryTest, TitleGivenUpIsNoLongerFound)
{
    WindowTitleRegistry registry([this] { ++quits_; });
    registry.SetTitles({Title});
    // Quick translation: the windows bear other titles now.
    registry.SetTitles({"Γρήγορη Μετάφραση - Λεξικό Πελμάρο", "Λεξικό Πελμάρο - Γρήγορη Μετάφραση"});
    EXPECT_FALSE(PostQuitToWindow(Title));
    registry.SetTitles({Title});
    EXPECT_TRUE(PostQuitToWindow(Title));
    EXPECT_TRUE(processUntil([this] { return quits_ == 1; }));
}

TEST_F(WindowTitleRegistryTest, SecondProgramDoesNotTakeALiveTitleOver)
{
    WindowTitleRegistry first([this] { ++quits_; });
    first.SetTitles({Title});
    WindowTitleRegistry second([this] { ++otherQuits_; });
    second.SetTitles({Title});
    // A refused title shows up here alone, since SetTitles() is not asked for a result.
    EXPECT_TRUE(second.HeldTitles().empty());
    EXPECT_TRUE(PostQuitToWindow(Title));
    EXPECT_TRUE(processUntil([this] { return quits_ == 1; }));
    EXPECT_EQ(otherQuits_, 0);
}

TEST_F(WindowTitleRegistryTest, TitleOfAProgramThatDiedIsTakenOver)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // A holder that ends without closing its socket.
        auto *registry = new WindowTitleRegistry([] {});
        registry->SetTitles({Title});
        ::_exit(0);
    }
    int status = 0;
    // Waits for the child's end; until then its title could still be live.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The socket left behind has no listener, so it does not count as a holder.
    EXPECT_FALSE(PostQuitToWindow(Title));
    WindowTitleRegistry registry([this] { ++quits_; });
    registry.SetTitles({Title});
    EXPECT_EQ(registry.HeldTitles().size(), 1u);
    EXPECT_TRUE(PostQuitToWindow(Title));
    EXPECT_TRUE(processUntil([this] { return quits_ == 1; }));
}

TEST_F(WindowTitleRegistryTest, OtherRequestsDoNothing)
{
    WindowTitleRegistry registry([this] { ++quits_; });
    registry.SetTitles({Title});
    // Read while the folder has a single entry; once the sentinel adds its own socket, the first
    // entry could be either.
    const std::string socket = fsys::directory_iterator(windowRegistryDir())->path().string();
    // Another program's quit request, sent after the others, is handled after them.
    WindowTitleRegistry sentinel([this] { ++otherQuits_; });
    sentinel.SetTitles({"TDummyFrm"});
    // An unknown word, a "quit" without its line end, and an overlong line with a proper "quit"
    // after it.
    for (const QByteArray &request :
         {QByteArray("exit\n"), QByteArray("quit"), QByteArray(100, 'q') + "\nquit\n"}) {
        QLocalSocket client;
        client.connectToServer(QString::fromStdString(socket));
        ASSERT_TRUE(client.waitForConnected(1000));
        client.write(request);
        client.waitForBytesWritten(1000);
        client.disconnectFromServer();
    }
    EXPECT_TRUE(PostQuitToWindow("TDummyFrm"));
    // That nothing happens cannot be waited for, so the sentinel's quit marks the moment when the
    // earlier requests have been handled.
    EXPECT_TRUE(processUntil([this] { return otherQuits_ == 1; }));
    EXPECT_EQ(quits_, 0);
}

} // namespace

int main(int argc, char **argv)
{
    // mkdtemp() replaces the X's in place, so from then on this string is the folder's real name.
    std::string pattern = (fsys::temp_directory_path() / "pelrida-titles-main-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        return 1;
    pointEnvironmentAt(pattern);
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code error;
    // The error_code form does not throw, so a failed clean-up cannot change the test result.
    fsys::remove_all(pattern, error);
    return result;
}
