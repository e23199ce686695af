// Which folder holds the user's entries: the decision before a change of them, carrying it out, and
// the paths at start-up.

#include <FileSystem.h>
#include <UserEntryFiles.h>
#include <UserEntryFolder.h>

#include "TestEnvironment.h"

#include <filesystem>
#include <ostream>
#include <string>

namespace fs = std::filesystem;

namespace pelmaro {
namespace {

// What the settings file is for a case.
enum class Settings
{
    Unknown,    // SettingsFile is empty
    Gone,       // SettingsFile names a file that is not there
    Written,    // SettingsFile names a file holding the case's text
    Unreadable, // as Written, but the file cannot be read
};

// The program file in the program folder.
enum class Program
{
    None,
    Installed, // writable
    OnMedium,  // read-only
};

// One row of the decision table. settings, text and program set the scene; step, folder and mode
// are the decision expected of it.
struct DecideCase
{
    const char *name;
    Settings settings;
    // Written to disk for Written and Unreadable only; rows with Unknown or Gone leave it empty
    // because it is not used there.
    const char *text; // "$" stands for the test's root folder
    Program program;
    UserFolderStep step;
    // "$" is expanded here too. The comparison is exact, so a trailing slash counts: "$/Entries/"
    // and "$/Entries" are different results.
    const char *folder;
    // In the Ask rows "NULL" goes with no folder having been named, and "INVALID" with a named one
    // that is missing or is a file. The other steps expect it empty.
    const char *mode;
};

// A case of the tables below is printed by its name.
template <typename Case>
requires requires(const Case &c)
{
    // The constraint keeps PrintTo away from types without a name member, which go on being
    // printed in the usual way.
    c.name;
}
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// case structs. Without it a failing case would be shown as the raw bytes of its struct.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

// The tables are built before a test has its temporary folder, so their rows cannot contain its
// path; the test bodies put it in here. With root "/tmp/x", "$/Entries\r\nmore" becomes
// "/tmp/x/Entries\r\nmore". Each "$" is replaced, so a row cannot use one literally.
std::string expand(const std::string &text, const std::string &root)
{
    std::string out;
    for (const char c : text)
        out += c == '$' ? root : std::string(1, c);
    return out;
}

// Puts all three fields into one string, so that a single comparison covers them and a failure
// shows the whole decision, for example "Use [/tmp/x/Entries] []". The brackets make an empty
// field visible. A step other than Use and Ask reads as "Abandon".
std::string describe(const UserFolderDecision &d)
{
    const char *step = d.Step == UserFolderStep::Use   ? "Use"
                       : d.Step == UserFolderStep::Ask ? "Ask"
                                                       : "Abandon";
    return std::string(step) + " [" + d.Folder + "] [" + d.DialogMode + "]";
}

// Shared ground of the decision and start-up tests: an empty program folder, an existing Entries
// folder that settings can name, and a state that knows its program folder but no settings file
// yet.
class UserEntryFolderTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        fs::create_directories(path("prog"));
        fs::create_directories(path("Entries"));
        // The slash at the end is part of the value: the rows in which the program folder is used
        // expect "$/prog/" with it.
        state_.ProgramDir = path("prog") + "/";
    }

    // Call after SetUp, which makes the folder written to. For None the folder stays there without
    // a program file.
    void makeProgram(Program program)
    {
        if (program == Program::None)
            return;
        writeBytes(path("prog/Pelmaro"), "program");
        // fs::permissions replaces the whole mode by default, so the file ends up with 0600 when
        // installed and 0440 on the medium. It comes after the write, which needs a writable file.
        fs::permissions(path("prog/Pelmaro"), program == Program::Installed
                                                  ? fs::perms::owner_read | fs::perms::owner_write
                                                  : fs::perms::owner_read | fs::perms::group_read);
    }

    pelrida::PelridaState state_;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test beside the one the fixture already has.
class DecideUserEntryFolderTest : public UserEntryFolderTest, public ::testing::WithParamInterface<DecideCase>
{
};

TEST_P(DecideUserEntryFolderTest, FollowsTheSettingsFileThenTheInstallation)
{
    const DecideCase &c = GetParam();
    makeProgram(c.program);
    // Gone stops here: the path is set but no file is written, which is what tells it from
    // Written.
    if (c.settings != Settings::Unknown)
        state_.SettingsFile = path("settings.ini");
    if (c.settings == Settings::Written || c.settings == Settings::Unreadable)
        writeBytes(state_.SettingsFile, expand(c.text, root()));
    // The mode is taken away after the text is written; the other way round an ordinary user could
    // not write the file.
    if (c.settings == Settings::Unreadable)
        fs::permissions(state_.SettingsFile, fs::perms::none);
    // Permission bits do not hold back root, so the unreadable and read-only cases depend on the
    // decision being taken as an ordinary user. The lambda returns the finished description, not
    // the decision itself.
    const std::string decided =
        runAsOrdinaryUser(root(), [&] { return describe(DecideUserEntryFolder(state_)); });
    EXPECT_EQ(decided, describe({c.step, expand(c.folder, root()), c.mode}));
}

// Only the first line of the settings names the folder: "$/Entries\r\nmore" gives "$/Entries", and
// "\r\n$/Entries" counts as naming none. A settings file that exists settles the matter even when
// empty; the program folder is considered when the file is unknown or gone. The row names become
// test names, so they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecideUserEntryFolderTest,
    ::testing::Values(DecideCase{"SettingsNameAFolder", Settings::Written, "$/Entries\r\nmore",
                                 Program::Installed, UserFolderStep::Use, "$/Entries", ""},
                      DecideCase{"SettingsFolderAsWritten", Settings::Written, "$/Entries/", Program::None,
                                 UserFolderStep::Use, "$/Entries/", ""},
                      DecideCase{"EmptySettingsAskWithNoFolder", Settings::Written, "", Program::Installed,
                                 UserFolderStep::Ask, "", "NULL"},
                      DecideCase{"EmptyFirstLineAsksWithNoFolder", Settings::Written, "\r\n$/Entries",
                                 Program::None, UserFolderStep::Ask, "", "NULL"},
                      DecideCase{"MissingFolderAsksForAnother", Settings::Written, "$/Gone",
                                 Program::Installed, UserFolderStep::Ask, "", "INVALID"},
                      DecideCase{"FileNamedAsFolderAsksForAnother", Settings::Written, "$/prog/Pelmaro",
                                 Program::Installed, UserFolderStep::Ask, "", "INVALID"},
                      DecideCase{"UnreadableSettingsAbandon", Settings::Unreadable, "$/Entries",
                                 Program::Installed, UserFolderStep::Abandon, "", ""},
                      DecideCase{"InstalledProgramKeepsThemInItsFolder", Settings::Unknown, "",
                                 Program::Installed, UserFolderStep::Use, "$/prog/", ""},
                      DecideCase{"SettingsFileGoneThenInstallation", Settings::Gone, "", Program::Installed,
                                 UserFolderStep::Use, "$/prog/", ""},
                      DecideCase{"OnTheMediumAsks", Settings::Unknown, "", Program::OnMedium,
                                 UserFolderStep::Ask, "", "NULL"},
                      DecideCase{"NoProgramFileAsks", Settings::Gone, "", Program::None, UserFolderStep::Ask,
                                 "", "NULL"}),
    [](const auto &param) { return std::string(param.param.name); });

// One row for carrying out a decision: the step and the dialog's answer go in, the return value
// and the path left in the state come out.
struct ApplyCase
{
    const char *name;
    UserFolderStep step;
    // Matters for Ask; the Use and Abandon rows pass false, and Use still resolves.
    bool dialogChose;
    bool resolved;
    const char *zizedarFile; // the user description file afterwards
};

class ApplyUserEntryFolderTest : public ::testing::TestWithParam<ApplyCase>
{
};

TEST_P(ApplyUserEntryFolderTest, PointsThePathsIntoTheDataFolderDecided)
{
    const ApplyCase &c = GetParam();
    pelrida::PelridaState state;
    // CustomDir and the old paths are both filled beforehand, so the four outcomes differ:
    // settled, chosen, emptied or left as they were. These folders need not exist on disk.
    state.CustomDir = "/chosen";
    // This call takes the Data folder itself, while a decision names the folder above it:
    // "/settled/" ends up as "/settled/Data/PelmaroC.tbo". "/chosen", without a slash, gets one.
    SetUserEntryPaths(state, "/old/Data/");
    const UserFolderDecision decision{c.step, c.step == UserFolderStep::Use ? "/settled/" : "",
                                      c.step == UserFolderStep::Ask ? "NULL" : ""};
    EXPECT_EQ(ApplyUserEntryFolder(state, decision, c.dialogChose), c.resolved);
    EXPECT_EQ(state.CustomZizedarFile, c.zizedarFile);
    // One further path stands for the rest: it must be empty exactly when the user description
    // file's path is.
    EXPECT_EQ(state.CustomGreekIndexFile.empty(), std::string(c.zizedarFile).empty())
        << "the six go together";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyUserEntryFolderTest,
    ::testing::Values(
        ApplyCase{"UseTakesTheFolder", UserFolderStep::Use, false, true, "/settled/Data/PelmaroC.tbo"},
        ApplyCase{"ChosenTakesCustomDir", UserFolderStep::Ask, true, true, "/chosen/Data/PelmaroC.tbo"},
        ApplyCase{"CancelledEmptiesThePaths", UserFolderStep::Ask, false, false, ""},
        ApplyCase{"AbandonLeavesThePaths", UserFolderStep::Abandon, false, false, "/old/Data/PelmaroC.tbo"}),
    [](const auto &param) { return std::string(param.param.name); });

// One row for start-up: what lies on disk, then the path and the settings file expected in the
// state.
struct StartUpCase
{
    const char *name;
    bool programDataHoldsUserFile;
    // nullptr and "" differ: an empty file is still found and recorded in SettingsFile, though it
    // names no folder.
    const char *settings; // the settings file's text; nullptr for none
    const char *zizedarFile;
    bool settingsFound;
};

class StartUpUserEntryPathsTest : public UserEntryFolderTest,
                                  public ::testing::WithParamInterface<StartUpCase>
{
};

TEST_P(StartUpUserEntryPathsTest, ProgramDataFolderFirstThenTheSettingsFile)
{
    const StartUpCase &c = GetParam();
    // The Data folder is there in every row, so its existence alone does not decide; the user file
    // in it does. An empty file is enough for that.
    fs::create_directories(path("prog/Data"));
    if (c.programDataHoldsUserFile)
        writeBytes(path("prog/Data/PelmaroC.tbo"), "");
    // Tests the pointer, not the text, so "" still writes an empty file.
    if (c.settings)
        writeBytes(config() + "/Pelmaro.ini", expand(c.settings, root()));
    SetStartUpUserEntryPaths(state_);
    EXPECT_EQ(state_.CustomZizedarFile, expand(c.zizedarFile, root()));
    // In the first row a settings file exists and yet SettingsFile must stay empty, which shows
    // that the search ended at the program's Data folder.
    EXPECT_EQ(state_.SettingsFile, c.settingsFound ? config() + "/Pelmaro.ini" : "");
}

// A missing folder named by the settings is accepted here, whereas DecideUserEntryFolder answers
// the same settings with Ask and "INVALID".
INSTANTIATE_TEST_SUITE_P(Cases, StartUpUserEntryPathsTest,
                         ::testing::Values(StartUpCase{"ProgramDataFolderWinsAndNoSettingsAreLookedFor", true,
                                                       "$/Entries", "$/prog/Data/PelmaroC.tbo", false},
                                           StartUpCase{"SettingsNameTheFolder", false, "$/Entries\r\n",
                                                       "$/Entries/Data/PelmaroC.tbo", true},
                                           StartUpCase{"SettingsFolderNeedNotExist", false, "$/Gone",
                                                       "$/Gone/Data/PelmaroC.tbo", true},
                                           StartUpCase{"EmptySettingsLeaveThePathsEmpty", false, "", "",
                                                       true},
                                           StartUpCase{"NoSettingsFile", false, nullptr, "", false}),
                         [](const auto &param) { return std::string(param.param.name); });

} // namespace
} // namespace pelmaro
