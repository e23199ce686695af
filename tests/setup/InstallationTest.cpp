/*
 * Runs InstallFiles from a small made-up medium into a temporary home and checks what lands on
 * disk, which messages and cursors the user sees, and what the settings file holds. The fixture
 * builds medium and target folder before each test; a test then alters the list, a permission or a
 * folder, installs, and compares. Throughout, the boolean result is separate from the outcome
 * shown to the user: a run with failed or refused copies still returns true and reports
 * InstallProblemsMessage, while an unreadable list gives false and no message.
 */
#include "Installation.h"

#include "TestEnvironment.h"

#include <FileSystem.h>
#include <ProgramFolders.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace pelrida;
using namespace pelrida::setup;
namespace fsys = std::filesystem;

namespace {

// Cursor changes and messages go into two separate lists, so each keeps its own order, but the
// order between a cursor change and a message can't be checked.
class RecordingUi : public InstallUi
{
public:
    void HourglassCursor() override { cursors.push_back("hourglass"); }
    void ArrowCursor() override { cursors.push_back("arrow"); }
    void PlainMessage(const std::string &text) override { messages.push_back(text); }

    std::vector<std::string> cursors;
    std::vector<std::string> messages;
};

// A medium in <root>/medium: the read-only program, the three data files in "data" (spelled in small
// letters, as on the medium) and a content folder with the given installation list.
class InstallFilesTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        fsys::create_directories(path("medium/data"));
        fsys::create_directories(path("medium/content/docs/img"));
        writeBytes(path("medium/Pelmaro"), "program");
        ::chmod(path("medium/Pelmaro").c_str(), 0555);
        for (const char *name : {"PelmaroI.tbo", "PelmaroHI.tbo", "Pelmaro.tbo"})
            writeBytes(path("medium/data/") + name, std::string("data ") + name);
        writeBytes(path("medium/content/MorvPres"), "launcher");
        writeBytes(path("medium/content/Pelmaro.htm"), "help");
        writeBytes(path("medium/content/docs/a b.htm"), "doc");
        writeBytes(path("medium/content/docs/img/fig.png"), "png");
        // A line ending in a slash names the subfolder for the file lines after it, counted from
        // the content folder and not from the previous subfolder: "fig.png" after "docs/img/" is
        // content/docs/img/fig.png. Files before the first such line lie in the content folder
        // itself. Lines end in CR LF, and the empty one is no problem, since the full run reports
        // success.
        writeList("MorvPres\r\nPelmaro.htm\r\n\r\ndocs/\r\na b.htm\r\ndocs/img/\r\nfig.png\r\n");
        state_.ProgramDir = path("medium") + "/";
        // The name has a space and non-ASCII letters, so paths, launcher and settings file are all
        // tested with both. It has no trailing separator, so checks add "/" themselves.
        D_ = path("home/Λεξικό Πελμάρο");
        makeTarget(D_);
    }

    void writeList(const std::string &text) { writeBytes(path("medium/content/fil.tbo"), text); }

    // What the dialog's OK makes before the installation runs.
    static void makeTarget(const std::string &D) { fsys::create_directories(fsys::path(D) / "Data"); }

    bool install(const std::string &D) { return InstallFiles(state_, D, ui_); }

    std::string shortcut() const { return desktop() + "/Λεξικό Πελμάρο.desktop"; }

    // Passed to every install call, which also writes to it: after a run SettingsFile holds the
    // path of the settings file.
    PelridaState state_;
    std::string D_;
    RecordingUi ui_;
};

TEST_F(InstallFilesTest, FreshFolderGetsTheWholeInstallation)
{
    // The working folder starts away from the medium, so the check at the end shows that the
    // installation itself moved it to the program folder.
    fsys::current_path(root()); // the folder list of the dialog may have moved it
    ASSERT_TRUE(install(D_));

    EXPECT_EQ(readBytes(D_ + "/Pelmaro"), "program");
    EXPECT_TRUE(platform::InstalledMarker(D_ + "/"));
    // The medium's program has mode 0555 and must not count as installed, though its bytes equal
    // those of the installed copy.
    EXPECT_FALSE(platform::InstalledMarker(state_.ProgramDir));
    EXPECT_EQ(readBytes(D_ + "/Data/PelmaroHI.tbo"), "data PelmaroHI.tbo");
    EXPECT_EQ(readBytes(D_ + "/Data/Pelmaro.tbo"), "data Pelmaro.tbo");
    EXPECT_EQ(readBytes(D_ + "/Content/MorvPres"), "launcher");
    EXPECT_EQ(readBytes(D_ + "/Content/docs/a b.htm"), "doc");
    EXPECT_EQ(readBytes(D_ + "/Content/docs/img/fig.png"), "png");
    // The list steers the copying but is not itself part of the installation.
    EXPECT_FALSE(fsys::exists(D_ + "/Content/fil.tbo"));

    const std::string launcher = readBytes(shortcut());
    EXPECT_NE(launcher.find("Path=" + D_ + "\n"), std::string::npos) << launcher;
    // The Exec value is quoted because the folder name contains a space; the Path value stands
    // unquoted.
    EXPECT_NE(launcher.find("Exec=\"" + D_ + "/Pelmaro\"\n"), std::string::npos) << launcher;
    EXPECT_EQ(readBytes(config() + "/Pelmaro.ini"), D_ + "\r\n");
    EXPECT_EQ(state_.SettingsFile, config() + "/Pelmaro.ini");

    EXPECT_EQ(ui_.messages, std::vector<std::string>{InstallSucceededMessage});
    EXPECT_EQ(ui_.cursors, (std::vector<std::string>{"hourglass", "arrow"}));
    EXPECT_EQ(fsys::current_path(), fsys::path(path("medium")));
}

TEST_F(InstallFilesTest, SecondInstallationOverwritesNothingAndSucceeds)
{
    ASSERT_TRUE(install(D_));
    // This text differs from the medium's "help", so an overwritten file would show.
    writeBytes(D_ + "/Content/Pelmaro.htm", "changed by the user");
    ::chmod((D_ + "/Pelmaro").c_str(), 0555);
    // The first run already left a success message; without clearing, the comparison below would
    // find two.
    ui_.messages.clear();

    ASSERT_TRUE(install(D_));
    EXPECT_EQ(readBytes(D_ + "/Content/Pelmaro.htm"), "changed by the user");
    EXPECT_TRUE(platform::InstalledMarker(D_ + "/")); // cleared again
    EXPECT_EQ(ui_.messages, std::vector<std::string>{InstallSucceededMessage});
}

TEST_F(InstallFilesTest, FileMissingFromTheMediumIsAProblemAndTheRestIsInstalled)
{
    // The missing file comes first, so the copy of Pelmaro.htm proves that the run goes on after a
    // failure.
    writeList("Missing.htm\r\nPelmaro.htm\r\n");
    ASSERT_TRUE(install(D_));
    EXPECT_EQ(readBytes(D_ + "/Content/Pelmaro.htm"), "help");
    EXPECT_TRUE(fsys::exists(shortcut()));
    EXPECT_EQ(ui_.messages, std::vector<std::string>{InstallProblemsMessage});
}

TEST_F(InstallFilesTest, WithoutAListProgramAndDataAreInstalled)
{
    fsys::remove(path("medium/content/fil.tbo"));
    ASSERT_TRUE(install(D_));
    EXPECT_TRUE(fsys::exists(D_ + "/Pelmaro"));
    EXPECT_TRUE(fsys::exists(D_ + "/Data/PelmaroI.tbo"));
    // The Content folder is made even when there is no list to fill it.
    EXPECT_TRUE(fsys::is_empty(D_ + "/Content"));
    EXPECT_EQ(ui_.messages, std::vector<std::string>{InstallSucceededMessage});
}

TEST_F(InstallFilesTest, FolderWithTrailingSeparatorIsStoredWithIt)
{
    const std::string D = path("home/100% O'Brien") + "/";
    makeTarget(D);
    ASSERT_TRUE(install(D));
    EXPECT_TRUE(platform::InstalledMarker(D));
    EXPECT_EQ(readBytes(D + "Content/docs/img/fig.png"), "png");
    EXPECT_EQ(readBytes(config() + "/Pelmaro.ini"), D + "\r\n");
    EXPECT_EQ(ui_.messages, std::vector<std::string>{InstallSucceededMessage});
}

TEST_F(InstallFilesTest, ListLinesLeavingTheContentFolderAreNotCopied)
{
    writeBytes(path("medium/outside"), "outside");
    // Joined to Content, "../outside" would land at D_/outside, which is why that path is checked.
    // Pelmaro.htm must stand before "../", because file lines after a refused subfolder are
    // refused too.
    writeList("../outside\r\nPelmaro.htm\r\n../\r\n/etc/passwd\r\n");
    ASSERT_TRUE(install(D_));
    EXPECT_FALSE(fsys::exists(D_ + "/outside"));
    EXPECT_FALSE(fsys::exists(D_ + "/Content/passwd"));
    EXPECT_EQ(readBytes(D_ + "/Content/Pelmaro.htm"), "help");
    EXPECT_EQ(ui_.messages, std::vector<std::string>{InstallProblemsMessage});
}

struct RefusedSubfolderCase
{
    // Also becomes the last part of the test's name, where GoogleTest accepts only letters, digits
    // and underscores.
    const char *name;
    const char *list;
    std::vector<std::string> copied; // in the installation's Content folder
    std::vector<std::string> notCopied;
};

// Test names show the case by its name.
void PrintTo(const RefusedSubfolderCase &row, std::ostream *out)
{
    *out << row.name;
}

class RefusedSubfolderTest : public InstallFilesTest,
                             public ::testing::WithParamInterface<RefusedSubfolderCase>
{
};

// The file lines after a refused subfolder line are refused with it, up to the next subfolder line:
// they go neither into the subfolder before it nor into the content folder itself.
TEST_P(RefusedSubfolderTest, FileLinesAfterItAreRefusedUntilTheNextSubfolder)
{
    writeList(GetParam().list);
    ASSERT_TRUE(install(D_));
    for (const std::string &file : GetParam().copied)
        EXPECT_TRUE(fsys::exists(D_ + "/Content/" + file)) << file;
    for (const std::string &file : GetParam().notCopied)
        EXPECT_FALSE(fsys::exists(D_ + "/Content/" + file)) << file;
    EXPECT_EQ(ui_.messages, std::vector<std::string>{InstallProblemsMessage});
}

// The refused files exist on the medium where a wrong reading would find them. In
// ParentAfterAnother, fig.png lies in docs/img, the subfolder before "../", and the empty line
// between them doesn't end the refusal; "docs/" does. In DotsInside, "docs/../" would resolve to
// the content folder itself, where MorvPres lies, yet the line is refused.
INSTANTIATE_TEST_SUITE_P(
    Lists, RefusedSubfolderTest,
    ::testing::Values(
        RefusedSubfolderCase{"AbsoluteFirst",
                             "/abs/\r\nPelmaro.htm\r\ndocs/\r\na b.htm\r\n",
                             {"docs/a b.htm"},
                             {"Pelmaro.htm"}},
        RefusedSubfolderCase{"ParentAfterAnother",
                             "docs/\r\ndocs/img/\r\n../\r\n\r\nfig.png\r\ndocs/\r\na b.htm\r\n",
                             {"docs/a b.htm"},
                             {"docs/img/fig.png"}},
        RefusedSubfolderCase{
            "DotsInside", "docs/\r\ndocs/../\r\na b.htm\r\nMorvPres\r\n", {}, {"docs/a b.htm", "MorvPres"}},
        RefusedSubfolderCase{
            "AbsoluteToTheEnd", "MorvPres\r\ndocs/\r\n/tmp/\r\na b.htm\r\n", {"MorvPres"}, {"docs/a b.htm"}}),
    [](const ::testing::TestParamInfo<RefusedSubfolderCase> &row) { return std::string(row.param.name); });

TEST_F(InstallFilesTest, DesktopLauncherThatCannotBeSavedIsAProblem)
{
    // The desktop folder's name is taken by a file.
    fsys::remove_all(desktop());
    // With a plain file under the desktop's name, no launcher can be created beneath it.
    writeBytes(desktop(), "not a folder");
    ASSERT_TRUE(install(D_));
    EXPECT_TRUE(fsys::exists(D_ + "/Content/MorvPres"));
    EXPECT_EQ(readBytes(config() + "/Pelmaro.ini"), D_ + "\r\n");
    EXPECT_EQ(ui_.messages, std::vector<std::string>{InstallProblemsMessage});
}

TEST_F(InstallFilesTest, FolderThatCannotBeWrittenIsAProblemForEveryCopy)
{
    ::chmod(D_.c_str(), 0555);
    // A read-only folder binds the user, not the superuser: the installation runs with the user's rights.
    const std::string outcome = runAsOrdinaryUser(root(), [this] {
        // Result and first message travel back as one string, so a single comparison covers both.
        // The empty check is needed because front() on an empty vector is undefined.
        RecordingUi ui;
        const bool done = InstallFiles(state_, D_, ui);
        return std::string(done ? "done" : "stopped") + ":" +
               (ui.messages.empty() ? "" : ui.messages.front());
    });
    EXPECT_EQ(outcome, std::string("done:") + InstallProblemsMessage);
    EXPECT_FALSE(fsys::exists(D_ + "/Pelmaro"));
    EXPECT_FALSE(fsys::exists(D_ + "/Content"));
}

TEST_F(InstallFilesTest, ListThatCannotBeReadStopsWithoutAMessage)
{
    ::chmod(path("medium/content/fil.tbo").c_str(), 0);
    // A list that exists but can't be opened stops the run, unlike an absent one, which counts as
    // success. The last cursor must still be the arrow, so the hourglass doesn't stay after the
    // early end.
    const std::string outcome = runAsOrdinaryUser(root(), [this] {
        RecordingUi ui;
        const bool done = InstallFiles(state_, D_, ui);
        return std::string(done ? "done" : "stopped") + ":" + std::to_string(ui.messages.size()) + ":" +
               ui.cursors.back();
    });
    EXPECT_EQ(outcome, "stopped:0:arrow");
    EXPECT_TRUE(fsys::exists(D_ + "/Pelmaro")); // what was done stays done
    // Settings file and shortcut are absent after the stop, while the program is already in place.
    EXPECT_FALSE(fsys::exists(config() + "/Pelmaro.ini"));
    EXPECT_FALSE(fsys::exists(shortcut()));
}

} // namespace

// A link planted at a folder of the installation (to a folder outside) is not copied through: the
// outside folder stays empty, the copies that would go there are problems, the rest is installed.
TEST_F(InstallFilesTest, LinkAtAFolderOfTheInstallationIsNotCopiedThrough)
{
    struct Case
    {
        const char *link;
        std::vector<std::string> stillCopied;
    };
    const Case cases[] = {
        {"Content", {"Data/Pelmaro.tbo"}},
        {"Data", {"Content/MorvPres", "Content/docs/a b.htm"}},
        {"Content/docs", {"Content/MorvPres", "Data/Pelmaro.tbo"}},
        {"Content/docs/img", {"Content/docs/a b.htm", "Data/Pelmaro.tbo"}},
    };
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link);
        // One SetUp serves all rows, so each row gets its own numbered target and outside folder;
        // otherwise links and files of an earlier row would remain.
        const std::string D = path("home/target" + std::to_string(++number));
        const std::string outside = path("outside" + std::to_string(number));
        fsys::create_directories(outside);
        // Makes the real folders above the link, for example Content/docs for "Content/docs/img".
        fsys::create_directories(fsys::path(D + "/" + c.link).parent_path());
        // makeTarget creates a real Data folder, and creating the link would then throw because
        // the name is taken.
        if (std::string(c.link) != "Data")
            makeTarget(D);
        fsys::create_directory_symlink(outside, D + "/" + c.link);
        ui_.messages.clear();

        ASSERT_TRUE(install(D));
        EXPECT_TRUE(fsys::is_empty(outside));
        // The link must also survive, neither removed nor replaced by a real folder.
        EXPECT_TRUE(fsys::is_symlink(D + "/" + c.link));
        for (const std::string &file : c.stillCopied)
            EXPECT_TRUE(fsys::exists(D + "/" + file)) << file;
        // However many copies fail, one message appears: a link at Data stops three data files but
        // gives a single entry.
        EXPECT_EQ(ui_.messages, std::vector<std::string>{InstallProblemsMessage});
    }
}
