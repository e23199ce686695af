/*
 * Runs RemoveInstallation on a throwaway home folder and checks the order of its steps and what is
 * left on disk. The recording actions object passes the shortcut deletion and the batch file write
 * on to the base class, so both really happen there, while quit, start and terminate are only
 * noted. The fixture lays out a program folder and a launcher before each test, and the tests
 * compare the recorded list with the expected one.
 */
#include "Removal.h"

#include "TestEnvironment.h"

#include <ProgramFolders.h>
#include <UninstallBatch.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace pelrida;
using namespace pelrida::setup;
namespace fsys = std::filesystem;

namespace {

// The machine's own steps, with the start of the interpreter and the end of the launcher recorded.
class RecordingActions : public RemovalActions
{
public:
    void DeleteDesktopShortcut() override
    {
        steps.push_back("delete shortcut");
        RemovalActions::DeleteDesktopShortcut();
    }
    bool WriteBatchFile(const std::string &path, const std::string &text) override
    {
        // Recorded before the attempt, so a write that fails still shows in the list.
        steps.push_back("write " + path);
        return RemovalActions::WriteBatchFile(path, text);
    }
    // This step and the two below are not passed on, so no batch file runs and the test process
    // lives to make its checks.
    void PostQuit(const std::string &title) override { steps.push_back("quit " + title); }
    void StartBatchFile(const std::string &path) override { steps.push_back("start " + path); }
    void Terminate() override { steps.push_back("terminate"); }

    std::vector<std::string> steps;
};

class RemoveInstallationTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        D_ = path("home/Pelmaro");
        fsys::create_directories(D_ + "/Data");
        writeBytes(D_ + "/Pelmaro", "program");
        writeBytes(shortcut(), "[Desktop Entry]\n");
    }

    std::string shortcut() const { return desktop() + "/Λεξικό Πελμάρο.desktop"; }
    std::string batch() const { return desktop() + "/uninst.bat"; }

    std::string D_;
    RecordingActions actions_;
};

TEST_F(RemoveInstallationTest, DeletesTheLauncherWritesTheBatchFileAsksTheDictionaryAndStartsIt)
{
    ASSERT_TRUE(RemoveInstallation(D_ + "/", actions_));
    EXPECT_EQ(actions_.steps,
              (std::vector<std::string>{"delete shortcut", "write " + batch(), "quit Λεξικό Πελμάρο",
                                        "start " + batch(), "terminate"}));
    EXPECT_FALSE(fsys::exists(shortcut()));
    // The expected text comes from the same function the removal uses, so this proves that the
    // text reaches the disk unchanged, not that its wording is right.
    EXPECT_EQ(readBytes(batch()), *UninstallBatchText(D_ + "/", desktop(), home()));
    EXPECT_TRUE(fsys::exists(D_ + "/Pelmaro")); // the interpreter removes it, later
}

TEST_F(RemoveInstallationTest, ExistingBatchFileIsReplaced)
{
    // Old bytes left behind a shorter new text would make the comparison below fail.
    writeBytes(batch(), std::string(5000, 'x'));
    ASSERT_TRUE(RemoveInstallation(D_ + "/", actions_));
    EXPECT_EQ(readBytes(batch()), *UninstallBatchText(D_ + "/", desktop(), home()));
}

TEST_F(RemoveInstallationTest, DesktopThatCannotBeWrittenStopsAfterTheLauncherIsGone)
{
    // A file in the place of the desktop folder cannot hold the batch file, for root too.
    fsys::remove_all(desktop());
    writeBytes(desktop(), "not a folder");
    EXPECT_FALSE(RemoveInstallation(D_ + "/", actions_));
    EXPECT_EQ(actions_.steps, (std::vector<std::string>{"delete shortcut", "write " + batch()}));
    EXPECT_TRUE(fsys::exists(D_ + "/Pelmaro"));
}

TEST_F(RemoveInstallationTest, UnsafeFoldersStopBeforeAnythingIsTouched)
{
    fsys::create_directories(path("home/a\"b"));
    fsys::create_directories(path("home/ab"));
    fsys::create_directory_symlink(home(), path("link to home"));
    // In turn: no closing separator, a quote in the name, a ".." part, the home folder itself, the
    // root, a link to the home folder, and a relative path. The folders with the quote and the
    // ".." are created above, so their refusal cannot come from their being absent.
    for (const std::string &programDir : {D_, path("home/a\"b/"), path("home/ab/../ab/"), home() + "/",
                                          std::string("/"), path("link to home/"), std::string("Pelmaro/")}) {
        SCOPED_TRACE(programDir);
        EXPECT_FALSE(RemoveInstallation(programDir, actions_));
        EXPECT_TRUE(actions_.steps.empty());
    }
    EXPECT_TRUE(fsys::exists(shortcut()));
    EXPECT_FALSE(fsys::exists(batch()));
}

} // namespace
