/*
 * Runs uninstall batch text against throwaway folders and compares the counts of done, failed and
 * refused lines, and what is left on disk, with what is expected. One fixture builds an
 * installation, has UninstallBatchText write the batch file for it and hands that text to
 * RunBatch, once for each of several awkward folder names. The other feeds hand-written lines to
 * RunBatch, calls RemoveTree directly, and starts the interpreter program as a child process held
 * back by a pipe. RunBatch works inside the test process, so a cd line changes the current
 * directory of the test itself.
 */
#include "BatchInterpreter.h"

#include "TestEnvironment.h"

#include <UninstallBatch.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace pelrida;
using namespace pelrida::setup;
namespace fsys = std::filesystem;

namespace {

// An installation in <root>/home/<name>, with the user's entries in Data, a file and a folder the
// user added, and the batch file on the desktop.
class UninstallBatchRun : public TempHomeTest, public ::testing::WithParamInterface<std::string>
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        D_ = path("home/" + GetParam());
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

    BatchRun run()
    {
        // The whole text is read before the first line runs, so the batch can delete its own file.
        return RunBatch(readBytes(batch_),
                        [this](const std::string &problem) { problems_.push_back(problem); });
    }

    std::string D_;
    std::string batch_;
    std::vector<std::string> problems_;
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
    // The child closes its copy of the write end; if that stayed open, its standard input would
    // never end, even after the parent closes its own. Exit status 127 after a failed execl fails
    // the check for 0 below.
    if (child == 0) {
        ::dup2(input[0], STDIN_FILENO);
        ::close(input[1]);
        ::execl(PELMARO_CMD, PELMARO_CMD, "--after-starter", batch.c_str(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(input[0]);
    ::usleep(200 * 1000);
    EXPECT_TRUE(fsys::exists(path("home/P/Data"))); // still waiting for its starter
    ::close(input[1]);
    int status = 0;
    // Waiting for the child makes sure that the batch has finished before the disk is looked at.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(fsys::exists(path("home/P")));
    EXPECT_FALSE(fsys::exists(batch));
}

} // namespace
