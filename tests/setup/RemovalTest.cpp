#include "Removal.h"

#include "BatchInterpreter.h"

#include "TestEnvironment.h"

#include <ProgramFolders.h>
#include <UninstallBatch.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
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
        steps.push_back("write " + path);
        return RemovalActions::WriteBatchFile(path, text);
    }
    void PostQuit(const std::string &title) override { steps.push_back("quit " + title); }
    bool StartBatchFile(const std::string &path) override
    {
        steps.push_back("start " + path);
        return startable;
    }
    void Terminate() override { steps.push_back("terminate"); }

    std::vector<std::string> steps;
    bool startable = true;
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
              (std::vector<std::string>{"delete shortcut", "write " + batch(), "start " + batch(),
                                        "quit Λεξικό Πελμάρο", "terminate"}));
    EXPECT_FALSE(fsys::exists(shortcut()));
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

TEST_F(RemoveInstallationTest, InterpreterThatDoesNotStartStopsBeforeTheDictionaryIsAsked)
{
    actions_.startable = false;
    EXPECT_FALSE(RemoveInstallation(D_ + "/", actions_));
    EXPECT_EQ(actions_.steps,
              (std::vector<std::string>{"delete shortcut", "write " + batch(), "start " + batch()}));
}

// What else lies at the batch file's name on the desktop: a link to a private file elsewhere is
// replaced, never written through; a file of the name in other letter case is another file.
TEST_F(RemoveInstallationTest, BatchFileIsWrittenUnderItsExactNameAndNeverThroughALink)
{
    const std::string outside = path("outside");
    writeBytes(outside, "private");
    ::chmod(outside.c_str(), 0600);
    fsys::create_symlink(outside, batch());
    writeBytes(desktop() + "/UNINST.BAT", "someone else's");

    ASSERT_TRUE(RemoveInstallation(D_ + "/", actions_));
    EXPECT_FALSE(fsys::is_symlink(batch()));
    EXPECT_EQ(readBytes(batch()), *UninstallBatchText(D_ + "/", desktop(), home()));
    EXPECT_EQ(readBytes(outside), "private");
    EXPECT_EQ(fsys::status(outside).permissions(), fsys::perms::owner_read | fsys::perms::owner_write);
    EXPECT_EQ(readBytes(desktop() + "/UNINST.BAT"), "someone else's");
}

// A desktop folder that is a link: the batch file names the folder it leads to, so its lines,
// which follow no link at a folder's last component, still reach the desktop and erase the file.
TEST_F(RemoveInstallationTest, DesktopThatIsALinkIsNamedByItsFolder)
{
    const std::string real = path("real desktop");
    fsys::rename(desktop(), real);
    fsys::create_directory_symlink(real, desktop());

    ASSERT_TRUE(RemoveInstallation(D_ + "/", actions_));
    const std::string text = readBytes(real + "/uninst.bat");
    EXPECT_EQ(text, *UninstallBatchText(D_ + "/", real, home()));
    RunBatch(text);
    EXPECT_FALSE(fsys::exists(D_));
    EXPECT_FALSE(fsys::exists(real + "/uninst.bat"));
}

} // namespace
