/*
 * Checks how the program folder is reported, how the settings file is found, read and rewritten,
 * and how desktop launchers are built, saved, started and deleted. The fixtures build on
 * TempHomeTest, so the functions under test find their folders through environment variables that
 * point into a temporary root, and the tests compare the real files left there. The settings tests
 * go from a PelridaState through SaveCustomDir to the file, and back through FindSettingsFile and
 * ReadSettingsFirstLine. A test that changes a variable or a file mode must do so before the call
 * it checks. Two launcher tests also run the external programs desktop-file-validate and gio.
 */
#include "ProgramFolders.h"
#include "FileSystem.h"
#include "ShellLink.h"

#include "TestEnvironment.h"

#include <ostream>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace pelrida;
using namespace pelrida::platform;

namespace {

// A text as one word of a shell command line.
std::string shellQuoted(const std::string &text)
{
    // Inside single quotes the shell takes each sign literally except the quote itself. A quote
    // therefore closes the word, adds an escaped quote and opens the word again: it's becomes
    // 'it'\''s'.
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

struct CommandResult
{
    // Stays -1 when the shell cannot be started, so a caller that expects 0 fails instead of
    // taking empty output for success.
    int status = -1;
    std::string output;
};

// Runs a shell command and collects what it writes to its standard output and error.
CommandResult runCommand(const std::string &command)
{
    CommandResult result;
    // The redirection is appended as text, so in a list or pipeline it covers only the last
    // command. The callers here pass a single command.
    FILE *pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return result;
    std::array<char, 512> buffer{};
    // fread returns 0 at the end of the output or on an error, which ends the loop. Appending by
    // count keeps NUL bytes and the short last block.
    while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe))
        result.output.append(buffer.data(), got);
    // This is a wait status, not an exit code: 0 means a normal exit with code 0, but other values
    // need the wait macros to be read.
    result.status = ::pclose(pipe);
    return result;
}

// The line of a key file that begins with key.
std::string keyLine(const std::string &text, const std::string &key)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack a line end; it then runs to the end of the text, and the step
        // below moves start past the size and ends the loop.
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        // The equals sign is part of the comparison, so the key Name does not match a line such as
        // NameX=1. A line shorter than the key compares unequal.
        if (line.compare(0, key.size() + 1, key + "=") == 0)
            return line;
        start = end + 1;
    }
    // A missing key gives an empty string, which can never equal an expected line of the form
    // Key=value.
    return {};
}

class ProgramDirTest : public TempHomeTest
{
};

TEST_F(ProgramDirTest, RootFolderIsReturnedUnchanged)
{
    ASSERT_TRUE(setCurrentDirectory("/"));
    EXPECT_EQ(GetProgramDir(), "/");
}

TEST_F(ProgramDirTest, OtherFoldersGetExactlyOneSeparator)
{
    fs::create_directories(path("Λεξικό Πελμάρο"));
    // The same folder with and without a trailing slash, and the temporary root, must all come
    // back with one slash at the end.
    for (const std::string &dir : {path("Λεξικό Πελμάρο"), path("Λεξικό Πελμάρο/"), root()}) {
        ASSERT_TRUE(setCurrentDirectory(dir));
        // lexically_normal works on the text alone and keeps a trailing slash, so the expectation
        // adds one only where it is missing: a/b and a/b/ both lead to a/b/.
        const std::string expected = fs::path(dir).lexically_normal().string();
        EXPECT_EQ(GetProgramDir(), expected.back() == '/' ? expected : expected + "/") << dir;
    }
}

TEST_F(ProgramDirTest, InstalledMarkerIsAWritableProgramFileInTheFolder)
{
    // InstalledMarker needs the folder with its trailing separator, the form GetProgramDir
    // returns; the same folder without it gives false further down.
    const std::string dir = root() + "/";
    const std::string program = path("Pelmaro");
    EXPECT_FALSE(InstalledMarker(dir)) << "no program file";
    writeBytes(program, "program");
    // No execute bit is set: a regular file the owner can write is enough for the marker.
    fs::permissions(program, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(InstalledMarker(dir));
    EXPECT_FALSE(InstalledMarker(root())) << "without the trailing separator";
    EXPECT_FALSE(InstalledMarker("")) << "no folder";
    // fs::permissions replaces the whole mode by default, so the owner's write bit set above is
    // gone after this call.
    fs::permissions(program, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_FALSE(InstalledMarker(dir)) << "read-only, as on the medium";
    fs::remove(program);
    // A folder made this way is normally writable, so here it is the file type that must turn the
    // answer to false.
    fs::create_directories(program);
    EXPECT_FALSE(InstalledMarker(dir)) << "a folder of that name";
}

class SettingsFileTest : public TempHomeTest
{
protected:
    // The place tried first. This path is built from the test root and does not follow later
    // changes of XDG_CONFIG_HOME, so after such a change it is no longer where the lookup goes.
    std::string windowsIni() const { return config() + "/Pelmaro.ini"; }
    std::string secondIni() const { return home() + "/Pelmaro.ini"; }
};

TEST_F(SettingsFileTest, SaveWithNoSettingsFileAnywhereCreatesItInTheWindowsFolder)
{
    // A new state names no settings file, so the save has to choose the place itself and record it
    // in SettingsFile.
    PelridaState state;
    SaveCustomDir(state, "/home/u/Λήμματα");

    EXPECT_EQ(state.SettingsFile, windowsIni());
    EXPECT_EQ(readBytes(windowsIni()), "/home/u/Λήμματα\r\n");
    EXPECT_FALSE(fs::exists(secondIni()));
    EXPECT_EQ(FindSettingsFile(), windowsIni());
}

struct UnwritableCase
{
    const char *name;
    // Prepares an unusable folder below root and hands its path back through windowsFolder.
    void (*make)(const std::string &root, std::string &windowsFolder);
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the row type. Without it a failing row would be shown as raw bytes.
void PrintTo(const UnwritableCase &row, std::ostream *out)
{
    *out << row.name;
}

class UnwritableWindowsFolderTest : public SettingsFileTest,
                                    public ::testing::WithParamInterface<UnwritableCase>
{
};

TEST_P(UnwritableWindowsFolderTest, SaveUsesTheSecondPlaceWhichIsFoundAgain)
{
    std::string windowsFolder;
    // The folder is prepared first and then named in XDG_CONFIG_HOME; both must happen before the
    // save, which picks its place from the environment.
    GetParam().make(root(), windowsFolder);
    ::setenv("XDG_CONFIG_HOME", windowsFolder.c_str(), 1);

    // A read-only folder binds the user, not the superuser: the save runs with the user's rights.
    const std::string settingsFile = runAsOrdinaryUser(root(), [] {
        // The state is created inside the body because the body may run in a child process, whose
        // changes to memory are lost to this one. Only the returned string comes back.
        PelridaState state;
        SaveCustomDir(state, "/media/Pelmaro/");
        return state.SettingsFile;
    });

    EXPECT_EQ(settingsFile, secondIni());
    EXPECT_EQ(readBytes(secondIni()), "/media/Pelmaro/\r\n");
    // A new lookup without the state must reach the same file, or the saved folder would be
    // forgotten at the next start.
    EXPECT_EQ(FindSettingsFile(), secondIni());
    EXPECT_EQ(ReadSettingsFirstLine(FindSettingsFile()), "/media/Pelmaro/");
}

INSTANTIATE_TEST_SUITE_P(Folders, UnwritableWindowsFolderTest,
                         ::testing::Values(UnwritableCase{"Missing",
                                                          [](const std::string &root, std::string &folder) {
                                                              // The folder is named but not created. The save must
                                                              // not create it either, since the file is expected
                                                              // in the second place.
                                                              folder = root + "/absent";
                                                          }},
                                           UnwritableCase{"BelowAFile",
                                                          [](const std::string &root, std::string &folder) {
                                                              // A regular file stands where a parent folder should
                                                              // be, so nothing can be created below it, not even
                                                              // by the superuser.
                                                              writeBytes(root + "/file", "x");
                                                              folder = root + "/file/config";
                                                          }},
                                           UnwritableCase{"ReadOnly",
                                                          [](const std::string &root, std::string &folder) {
                                                              folder = root + "/locked";
                                                              // The folder must exist before its mode is set to
                                                              // 0555. That mode allows listing and entering but
                                                              // not creating a file, and it is the case for which
                                                              // the save needs an ordinary user's rights.
                                                              fs::create_directories(folder);
                                                              ::chmod(folder.c_str(), 0555);
                                                          }}),
                         [](const auto &row) { return std::string(row.param.name); });

TEST_F(SettingsFileTest, SaveWithNeitherPlaceWritableLeavesNoFileAndRaisesNothing)
{
    // Both places lie below a regular file, so the two attempts fail whatever rights the test has.
    writeBytes(path("file"), "x");
    ::setenv("XDG_CONFIG_HOME", path("file/config").c_str(), 1);
    ::setenv("HOME", path("file/home").c_str(), 1);

    PelridaState state;
    SaveCustomDir(state, "/media/Pelmaro");

    // The state still names the last place tried although no file exists there, so a filled
    // SettingsFile does not prove that a save succeeded.
    EXPECT_EQ(state.SettingsFile, path("file/home/Pelmaro.ini"));
    EXPECT_EQ(FindSettingsFile(), "");
}

TEST_F(SettingsFileTest, SaveOnAFileOfSeveralLinesLeavesOnlyTheNewFolder)
{
    // The old content is longer than the new one, so a write that did not shorten the file would
    // leave parts of the old lines behind.
    writeBytes(windowsIni(), "/old/folder\r\nsecond line\r\nthird\r\n");
    PelridaState state;
    state.SettingsFile = windowsIni();

    SaveCustomDir(state, "/new/folder");

    EXPECT_EQ(readBytes(windowsIni()), "/new/folder\r\n");
    EXPECT_EQ(state.SettingsFile, windowsIni());
}

// An empty folder means keeping the current one: the first line is read back and written again
// alone, so the second line disappears.
TEST_F(SettingsFileTest, SaveOfAnEmptyFolderKeepsOnlyTheOldFirstLine)
{
    writeBytes(secondIni(), "/old/folder\r\nsecond line\r\n");
    PelridaState state;
    state.SettingsFile = secondIni();

    SaveCustomDir(state, "");
    EXPECT_EQ(readBytes(secondIni()), "/old/folder\r\n");

    // With no old first line to keep, the file must stay at zero bytes and not gain a lone line
    // end.
    writeBytes(secondIni(), "");
    SaveCustomDir(state, "");
    EXPECT_EQ(readBytes(secondIni()), "");
    EXPECT_FALSE(fs::exists(windowsIni()));
}

// An error while the old folder is read ends the save: the file keeps its folder, whichever Dir.
TEST_F(SettingsFileTest, SaveOnAnUnreadableSettingsFileLeavesItAsItWas)
{
    // Mode 0200, set next, allows writing but not reading. Writing alone would therefore succeed,
    // and only the failed read of the old folder can stop the save.
    writeBytes(windowsIni(), "/old/folder\r\nsecond line\r\n");
    ::chmod(windowsIni().c_str(), 0200);

    for (const std::string dir : {"", "/new/folder"}) {
        // An unreadable file binds the user, not the superuser: the save runs with the user's rights.
        const std::string settingsFile = runAsOrdinaryUser(root(), [this, dir] {
            PelridaState state;
            state.SettingsFile = windowsIni();
            SaveCustomDir(state, dir);
            return state.SettingsFile;
        });
        EXPECT_EQ(settingsFile, windowsIni()) << dir;
        ::chmod(windowsIni().c_str(), 0600);
        // The mode is opened to 0600 just for this comparison and set back to 0200 afterwards, so
        // the second round meets the same unreadable file.
        EXPECT_EQ(readBytes(windowsIni()), "/old/folder\r\nsecond line\r\n") << dir;
        ::chmod(windowsIni().c_str(), 0200);
    }
    EXPECT_FALSE(fs::exists(secondIni()));
}

TEST_F(SettingsFileTest, SaveKeepsTheFolderExactlyAsChosen)
{
    // These values show that no separator is added or removed and that blanks and percent signs
    // pass unchanged. The file of one round is still there in the next, so later rounds also test
    // replacing it.
    for (const std::string dir : {"/home/u/Pelmaro/", "/home/u/Pelmaro", "/home/u/my dict 100%", "/"}) {
        PelridaState state;
        SaveCustomDir(state, dir);
        EXPECT_EQ(readBytes(windowsIni()), dir + "\r\n");
        EXPECT_EQ(ReadSettingsFirstLine(state.SettingsFile), dir);
    }
}

TEST_F(SettingsFileTest, SaveCreatesANewFileWhenTheKnownOneWasDeleted)
{
    PelridaState state;
    // This file never exists in the test. The save must not recreate it at the remembered path but
    // start again with the first place and update the state.
    state.SettingsFile = secondIni();

    SaveCustomDir(state, "/new");

    EXPECT_EQ(state.SettingsFile, windowsIni());
    EXPECT_EQ(readBytes(windowsIni()), "/new\r\n");
}

TEST_F(SettingsFileTest, LookupPrefersTheWindowsFolder)
{
    EXPECT_EQ(FindSettingsFile(), "");
    // The second place is filled first, which shows that it counts on its own before the file in
    // the first place takes over.
    writeBytes(secondIni(), "/second\r\n");
    EXPECT_EQ(FindSettingsFile(), secondIni());
    writeBytes(windowsIni(), "/first\r\n");
    EXPECT_EQ(FindSettingsFile(), windowsIni());
}

TEST_F(SettingsFileTest, LookupIgnoresAFolderNamedLikeTheFile)
{
    // Only the existence of the name would not be enough: a folder there must be passed over, and
    // the second place is empty, so nothing is found.
    fs::create_directories(windowsIni());
    EXPECT_EQ(FindSettingsFile(), "");
}

struct FirstLineCase
{
    const char *name;
    // A std::string and not a char pointer, so that a row can hold a NUL byte.
    std::string content;
    std::string firstLine;
};

void PrintTo(const FirstLineCase &row, std::ostream *out)
{
    *out << row.name;
}

class SettingsFirstLineTest : public SettingsFileTest, public ::testing::WithParamInterface<FirstLineCase>
{
};

TEST_P(SettingsFirstLineTest, ReadsUpToTheEndOfTheFirstLine)
{
    writeBytes(windowsIni(), GetParam().content);
    // The result is an optional, and an empty optional is unequal to an empty string. The rows
    // Empty and EmptyFirstLine therefore demand a successful read of an empty line.
    EXPECT_EQ(ReadSettingsFirstLine(windowsIni()), GetParam().firstLine);
}

// Both CR LF and LF end a line, and so does the end of the file. The NulByte row gives its
// lengths, 6 and 4, because construction from a plain literal would stop at the NUL and leave only
// /a.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFirstLineTest,
    ::testing::Values(FirstLineCase{"CrLf", "/a/b\r\n/c\r\n", "/a/b"},
                      FirstLineCase{"Lf", "/a/b\n/c\n", "/a/b"}, FirstLineCase{"NoLineEnd", "/a b/", "/a b/"},
                      FirstLineCase{"Empty", "", ""}, FirstLineCase{"EmptyFirstLine", "\r\n/a\r\n", ""},
                      FirstLineCase{"Greek", "/home/u/Λήμματα\r\n", "/home/u/Λήμματα"},
                      FirstLineCase{"NulByte", std::string("/a\0b\r\n", 6), std::string("/a\0b", 4)}),
    [](const auto &row) { return std::string(row.param.name); });

TEST_F(SettingsFileTest, FirstLineOfAMissingOrUnreadableFileIsNothing)
{
    // Failure to read is reported as nullopt, apart from an empty first line. SaveCustomDir's
    // callers see the same difference: an unreadable file is left alone.
    EXPECT_EQ(ReadSettingsFirstLine(windowsIni()), std::nullopt);
    EXPECT_EQ(ReadSettingsFirstLine(""), std::nullopt);
    EXPECT_EQ(ReadSettingsFirstLine(config()), std::nullopt) << "a folder";
}

class DesktopShortcutTest : public TempHomeTest
{
protected:
    // Callers pass a name ending in .lnk, while the file on disk ends in .desktop.
    std::string shortcut() const { return desktop() + "/Λεξικό Πελμάρο.desktop"; }
};

TEST_F(DesktopShortcutTest, DesktopDirHasNoTrailingSeparator)
{
    ::setenv("XDG_DESKTOP_DIR", (desktop() + "/").c_str(), 1);
    EXPECT_EQ(GetDesktopDir(), desktop());
}

TEST_F(DesktopShortcutTest, ShortcutWithoutArgumentsNamesTargetFolderAndName)
{
    ASSERT_TRUE(
        CreateDesktopShortcut("/home/u/Pelmaro/Pelmaro", "", "/home/u/Pelmaro", "Λεξικό Πελμάρο.lnk"));

    const std::string text = readBytes(shortcut());
    EXPECT_EQ(keyLine(text, "Type"), "Type=Application");
    EXPECT_EQ(keyLine(text, "Name"), "Name=Λεξικό Πελμάρο");
    EXPECT_EQ(keyLine(text, "Exec"), "Exec=/home/u/Pelmaro/Pelmaro");
    EXPECT_EQ(keyLine(text, "Path"), "Path=/home/u/Pelmaro");
    // rfind with position 0 can match only at the start, so this tests that the text begins with
    // the group header.
    EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
    EXPECT_FALSE(fs::exists(desktop() + "/Λεξικό Πελμάρο.lnk"));
    struct stat st
    {
    };
    ASSERT_EQ(::stat(shortcut().c_str(), &st), 0);
    EXPECT_NE(st.st_mode & S_IXUSR, 0u) << "desktops start only executable launchers";
}

TEST_F(DesktopShortcutTest, ShortcutReplacesAnOldOneAndCreatesAMissingDesktop)
{
    ::setenv("XDG_DESKTOP_DIR", path("new desktop/Επιφάνεια").c_str(), 1);
    // Neither level of this desktop folder exists yet, so the first call has to create both; the
    // second call then finds a launcher to replace.
    ASSERT_TRUE(CreateDesktopShortcut("/old/Pelmaro", "", "/old", DesktopShortcutName));
    ASSERT_TRUE(CreateDesktopShortcut("/new/Pelmaro", "", "/new", DesktopShortcutName));

    const std::string text = readBytes(path("new desktop/Επιφάνεια/Λεξικό Πελμάρο.desktop"));
    EXPECT_EQ(keyLine(text, "Exec"), "Exec=/new/Pelmaro");
    EXPECT_EQ(keyLine(text, "Path"), "Path=/new");
}

TEST_F(DesktopShortcutTest, ShortcutIntoAnUnwritableDesktopReportsFalse)
{
    // The regular file blocks the path for the superuser as well, so this test needs no change of
    // user.
    writeBytes(path("file"), "x");
    ::setenv("XDG_DESKTOP_DIR", path("file/Desktop").c_str(), 1);
    EXPECT_FALSE(CreateDesktopShortcut("/a/Pelmaro", "", "/a", DesktopShortcutName));
}

TEST_F(DesktopShortcutTest, DeleteRemovesTheShortcutAndIgnoresAMissingOne)
{
    ASSERT_TRUE(CreateDesktopShortcut("/a/Pelmaro", "", "/a", "Λεξικό Πελμάρο.lnk"));
    writeBytes(desktop() + "/other.desktop", "keep");

    DeleteDesktopShortcut("Λεξικό Πελμάρο.lnk");
    EXPECT_FALSE(fs::exists(shortcut()));
    // The launcher is already gone here, so this second deletion must pass quietly.
    DeleteDesktopShortcut(DesktopShortcutName);
    // An empty name must not be joined to the desktop path and lead to the removal of the folder
    // or of the other launcher, as the checks below confirm.
    DeleteDesktopShortcut("");
    EXPECT_EQ(readBytes(desktop() + "/other.desktop"), "keep");
    EXPECT_TRUE(fs::is_directory(desktop()));
}

struct ExecCase
{
    const char *name;
    const char *target;
    const char *arguments;
    // The whole expected line, including its Exec= prefix, as keyLine returns it.
    const char *execLine;
};

void PrintTo(const ExecCase &row, std::ostream *out)
{
    *out << row.name;
}

class ShellLinkExecTest : public TempHomeTest, public ::testing::WithParamInterface<ExecCase>
{
};

// The Exec line follows the Desktop Entry quoting rules, and desktop-file-validate accepts the file.
TEST_P(ShellLinkExecTest, QuotesTheCommandAndPassesValidation)
{
    ShellLink link;
    link.target = GetParam().target;
    link.arguments = GetParam().arguments;
    // Each row carries the same awkward working folder, so the validation also covers the Path key
    // with blanks, a percent sign, quotes and Greek letters.
    link.workingDir = "/home/u/λεξικό 100% \"x\"";
    link.name = "Λεξικό Πελμάρο";
    EXPECT_EQ(keyLine(shellLinkText(link), "Exec"), GetParam().execLine);

    const std::string file = path("link.desktop");
    ASSERT_TRUE(saveShellLink(link, file));
    const CommandResult validation = runCommand("desktop-file-validate " + shellQuoted(file));
    EXPECT_EQ(validation.status, 0) << validation.output;
    // Checked apart from the status so that a remark printed by a validator that still exits with
    // 0 also fails. If the program is not installed, the shell's own error status fails the line
    // above.
    EXPECT_EQ(validation.output, "");
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ShellLinkExecTest,
    ::testing::Values(
        ExecCase{"Plain", "/home/u/Pelmaro/Pelmaro", "", "Exec=/home/u/Pelmaro/Pelmaro"},
        ExecCase{"Blank", "/home/u/my dict/Pelmaro", "", "Exec=\"/home/u/my dict/Pelmaro\""},
        ExecCase{"DoubleQuote", "/home/u/a\"b/Pelmaro", "", "Exec=\"/home/u/a\\\\\"b/Pelmaro\""},
        ExecCase{"SingleQuote", "/home/u/it's/Pelmaro", "", "Exec=\"/home/u/it's/Pelmaro\""},
        ExecCase{"Percent", "/home/u/100%/Pelmaro", "", "Exec=/home/u/100%%/Pelmaro"},
        ExecCase{"Greek", "/home/u/Λεξικό/Pelmaro", "", "Exec=/home/u/Λεξικό/Pelmaro"},
        ExecCase{"ShellSigns", "/home/u/$x `y` \\z/P", "", "Exec=\"/home/u/\\\\$x \\\\`y\\\\` \\\\\\\\z/P\""},
        ExecCase{"Arguments", "/a/P", "x \"y z\"  5%", "Exec=/a/P x \"y z\" 5%%"},
        // A line end or tab in a name is escaped, so it can start no key of its own.
        ExecCase{"Newline", "/home/u/a\nName=x\n[Desktop Action y]/P", "",
                 "Exec=\"/home/u/a\\nName=x\\n[Desktop Action y]/P\""},
        ExecCase{"Tab", "/home/u/a\tb/P", "", "Exec=\"/home/u/a\\tb/P\""},
        ExecCase{"CarriageReturn", "/home/u/a\rb/P", "", "Exec=/home/u/a\\rb/P"}),
    [](const auto &row) { return std::string(row.param.name); });

struct UnwritableLinkCase
{
    const char *name;
    // The rows fill this with braces in the order target, arguments, workingDir, name. The fields
    // all take text, so a new order in ShellLink would still compile but test the wrong fields.
    ShellLink link;
};

void PrintTo(const UnwritableLinkCase &row, std::ostream *out)
{
    *out << row.name;
}

class ShellLinkRefusedTest : public TempHomeTest, public ::testing::WithParamInterface<UnwritableLinkCase>
{
};

// A control character that has no escape, or a name that is not UTF-8, cannot stand in a launcher:
// nothing is written and the save reports false, and an older launcher of that name stays.
TEST_P(ShellLinkRefusedTest, FieldsNoKeyFileCanCarryWriteNothing)
{
    const std::string file = path("link.desktop");
    EXPECT_FALSE(saveShellLink(GetParam().link, file));
    EXPECT_FALSE(fs::exists(file));

    // The second attempt meets an existing file, so the refusal must come before that file is
    // emptied or replaced.
    writeBytes(file, "old");
    EXPECT_FALSE(saveShellLink(GetParam().link, file));
    EXPECT_EQ(readBytes(file), "old");
}

// Bytes ff and fe never occur in UTF-8, c0 af is a forbidden two-byte form of the slash, and ce
// begins a two-byte character whose second byte is missing. The other rows hold control characters
// without an escape in a key file.
INSTANTIATE_TEST_SUITE_P(
    Fields, ShellLinkRefusedTest,
    ::testing::Values(UnwritableLinkCase{"TargetControl", {"/a/\x01/P", "", "/a", "N"}},
                      UnwritableLinkCase{"TargetEscape", {"/a/\x1b[2J/P", "", "/a", "N"}},
                      UnwritableLinkCase{"TargetDelete", {"/a/\x7f/P", "", "/a", "N"}},
                      UnwritableLinkCase{"ArgumentsControl", {"/a/P", "x\x02y", "/a", "N"}},
                      UnwritableLinkCase{"WorkingDirNotUtf8", {"/a/P", "", "/a/\xff\xfe", "N"}},
                      UnwritableLinkCase{"WorkingDirOverlong", {"/a/P", "", "/a/\xc0\xaf", "N"}},
                      UnwritableLinkCase{"TargetCutShort", {"/a/\xce", "", "/a", "N"}},
                      UnwritableLinkCase{"NameControl", {"/a/P", "", "/a", "N\x0b"}}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(ShellLinkNameTest, LinkExtensionBecomesDesktopAndTheNameLosesIt)
{
    // The extension is matched without regard to case, and a name that already ends in .desktop
    // does not get a second one.
    EXPECT_EQ(shellLinkFileName("Λεξικό Πελμάρο.lnk"), "Λεξικό Πελμάρο.desktop");
    EXPECT_EQ(shellLinkFileName("Λεξικό Πελμάρο.LNK"), "Λεξικό Πελμάρο.desktop");
    EXPECT_EQ(shellLinkFileName("Λεξικό Πελμάρο.desktop"), "Λεξικό Πελμάρο.desktop");
    EXPECT_EQ(shellLinkDisplayName("Λεξικό Πελμάρο.desktop"), "Λεξικό Πελμάρο");
    // Only the closing .desktop is removed; a dot inside the name stays.
    EXPECT_EQ(shellLinkDisplayName("Λεξ. Πελμάρο.desktop"), "Λεξ. Πελμάρο");
    EXPECT_EQ(shellLinkDisplayName("plain"), "plain");
}

// Starting the shortcut through the desktop's own launcher runs the target with its arguments in
// the working folder, whatever signs their names hold. (GLib looks for a program whose path holds a
// percent sign under its escaped name and refuses to start it, so only the validation above covers
// that case.)
TEST_F(DesktopShortcutTest, ShortcutStartsTheTargetInItsFolder)
{
    const std::string programDir = path("Λεξικό \"ό\" it's $x `y` \\z");
    const std::string workDir = path("work dir Ελληνικά %d");
    fs::create_directories(programDir);
    fs::create_directories(workDir);
    // The script below puts this path between single quotes without escaping, so it must not
    // contain a quote itself.
    const std::string result = path("launch-result");
    const std::string target = programDir + "/Pelmaro";
    // The script writes its folder and each argument in brackets to a .part file and renames it at
    // the end. The result name therefore appears only with complete content, and the waiting loop
    // cannot read half of it.
    writeBytes(target, "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > '" + result +
                           ".part' && mv '" + result + ".part' '" + result + "'\n");
    ::chmod(target.c_str(), 0755);

    // Three arguments must arrive: the quoted pair as one word without its quotes, 100% with a
    // single percent sign again, and the last with its backslash kept.
    ASSERT_TRUE(CreateDesktopShortcut(target, "\"first arg\" 100% Ω\\x", workDir, "Λεξικό Πελμάρο.lnk"));
    const CommandResult launch = runCommand("gio launch " + shellQuoted(shortcut()));
    ASSERT_EQ(launch.status, 0) << launch.output;

    // The launcher returns before the program ends; wait for its result file.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // If the deadline passes, the loop just ends; readBytes then gives an empty string and the
    // comparison fails instead of the test hanging.
    while (!fs::exists(result) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(readBytes(result), workDir + "\n[first arg]\n[100%]\n[Ω\\x]\n");
}

// A link put where the programs write, pointing at a private file outside (or at nothing).
struct LinkedWriteCase
{
    const char *name;
    // The file written, relative to the test's root, and the write itself.
    const char *written;
    // Takes no arguments: the write finds its folders through the environment that the fixture has
    // set.
    void (*write)();
    // What the written file begins with afterwards.
    const char *content;
    // True lets the link point at a file that does not exist, where a write through the link would
    // create it.
    bool dangling;
};

void PrintTo(const LinkedWriteCase &row, std::ostream *out)
{
    *out << row.name;
}

class LinkedWriteTest : public TempHomeTest, public ::testing::WithParamInterface<LinkedWriteCase>
{
};

TEST_P(LinkedWriteTest, LinkIsReplacedAndTheFileItPointsToStaysAsItWas)
{
    const std::string outside = path("outside/private");
    fs::create_directories(path("outside"));
    writeBytes(outside, "someone's private file");
    ASSERT_EQ(::chmod(outside.c_str(), 0600), 0);
    const std::string written = path(GetParam().written);
    fs::create_directories(fs::path(written).parent_path());
    // The link takes the exact name the write is about to use, so the write must replace the link
    // itself and not follow it.
    fs::create_symlink(GetParam().dangling ? path("outside/missing") : outside, written);

    GetParam().write();

    // is_symlink looks at the entry itself, whereas readBytes on the next line would follow a
    // remaining link.
    EXPECT_FALSE(fs::is_symlink(written));
    EXPECT_EQ(readBytes(written).rfind(GetParam().content, 0), 0u) << readBytes(written);
    EXPECT_EQ(readBytes(outside), "someone's private file");
    struct stat st
    {
    };
    ASSERT_EQ(::stat(outside.c_str(), &st), 0);
    // The mask also covers the set-user, set-group and sticky bits, so a change of mode through
    // the link would show as well.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_FALSE(fs::exists(path("outside/missing")));
    // Nothing else is left beside the written file (no temporary).
    EXPECT_EQ(
        std::distance(fs::directory_iterator(fs::path(written).parent_path()), fs::directory_iterator()), 1);
}

void saveSettings()
{
    // The state is new, so the save looks for its place through the environment and meets the link
    // there.
    PelridaState state;
    SaveCustomDir(state, "/home/u/Λήμματα");
}

void saveShortcut()
{
    // The result is not used; the test judges the write by the files it leaves.
    CreateDesktopShortcut("/home/u/Pelmaro/Pelmaro", "", "/home/u/Pelmaro", DesktopShortcutName);
}

// The written paths must agree with config() and desktop() of the fixture. No name generator is
// given, so the rows are numbered in the test names and PrintTo supplies their readable name.
INSTANTIATE_TEST_SUITE_P(
    Writes, LinkedWriteTest,
    ::testing::Values(LinkedWriteCase{"SettingsFile", "home/.config/Pelmaro.ini", saveSettings,
                                      "/home/u/Λήμματα\r\n", false},
                      LinkedWriteCase{"SettingsFileDangling", "home/.config/Pelmaro.ini", saveSettings,
                                      "/home/u/Λήμματα\r\n", true},
                      LinkedWriteCase{"DesktopLauncher", "desktop/Λεξικό Πελμάρο.desktop", saveShortcut,
                                      "[Desktop Entry]\n", false},
                      LinkedWriteCase{"DesktopLauncherDangling", "desktop/Λεξικό Πελμάρο.desktop",
                                      saveShortcut, "[Desktop Entry]\n", true}));

} // namespace
