/*
 * Checks that the folder lookups follow HOME, XDG_CONFIG_HOME, XDG_DESKTOP_DIR and user-dirs.dirs,
 * and that a version record is turned into the expected release code. The folder fixtures build on
 * TempHomeTest, which supplies a temporary root with home, config and desktop folders that the
 * environment points to. A test changes or unsets a variable and then calls the lookup, which must
 * therefore read the environment afresh and not keep an earlier answer.
 */
#include "Folders.h"
#include "WindowsVersion.h"

#include "TestEnvironment.h"

#include <ostream>

#include <cstdlib>

using namespace pelrida::platform;

namespace {

class FoldersTest : public TempHomeTest
{
};

TEST_F(FoldersTest, FollowTheEnvironment)
{
    EXPECT_EQ(homeDir(), home());
    EXPECT_EQ(windowsDir(), config());
    EXPECT_EQ(secondSettingsDir(), home());
    EXPECT_EQ(systemDrive(), home() + "/");
    EXPECT_EQ(desktopDir(), desktop());
}

TEST_F(FoldersTest, DropTrailingSeparators)
{
    ::setenv("HOME", (home() + "//").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (config() + "/").c_str(), 1);
    ::setenv("XDG_DESKTOP_DIR", (desktop() + "/").c_str(), 1);

    // Two slashes at the end of HOME are dropped as well as one on the other variables. The drive
    // still ends in exactly one slash, although HOME had two.
    EXPECT_EQ(homeDir(), home());
    EXPECT_EQ(windowsDir(), config());
    EXPECT_EQ(desktopDir(), desktop());
    EXPECT_EQ(systemDrive(), home() + "/");
}

TEST_F(FoldersTest, WindowsFolderIsTheHomesConfigWithoutAnAbsoluteXdgConfigHome)
{
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(windowsDir(), home() + "/.config");
    ::setenv("XDG_CONFIG_HOME", "relative/config", 1);
    // The XDG rules accept only absolute paths, so a relative value gives the same answer as an
    // unset variable.
    EXPECT_EQ(windowsDir(), home() + "/.config");
}

struct UserDirsCase
{
    const char *name;
    const char *fileText; // "@" stands for the temporary root
    const char *desktop;  // relative to the root
};

// GoogleTest finds this overload by argument type and prints the row's name in a failure message
// instead of the raw bytes of the struct.
void PrintTo(const UserDirsCase &row, std::ostream *out)
{
    *out << row.name;
}

class DesktopFromUserDirsTest : public TempHomeTest, public ::testing::WithParamInterface<UserDirsCase>
{
};

TEST_P(DesktopFromUserDirsTest, ReadsTheDesktopLine)
{
    ::unsetenv("XDG_DESKTOP_DIR");
    std::string text = GetParam().fileText;
    // With the root /tmp/t, "@/elsewhere/" becomes "/tmp/t/elsewhere/". The search starts again
    // from the front after a replacement, so it ends only if the root itself holds no '@'.
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@'))
        text.replace(at, 1, root());
    writeBytes(config() + "/user-dirs.dirs", text);

    EXPECT_EQ(desktopDir(), path(GetParam().desktop));
}

// A trailing slash is dropped, also when "$HOME/" leaves just the home, and \" inside the value
// becomes a plain quote. A relative value, a missing closing quote or no desktop line at all falls
// back to Desktop in the home.
INSTANTIATE_TEST_SUITE_P(
    Files, DesktopFromUserDirsTest,
    ::testing::Values(
        UserDirsCase{"HomeRelative",
                     "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Επιφάνεια εργασίας\"\n",
                     "home/Επιφάνεια εργασίας"},
        UserDirsCase{"Absolute", "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\nXDG_DESKTOP_DIR=\"@/elsewhere/\"\n",
                     "elsewhere"},
        UserDirsCase{"HomeItself", "XDG_DESKTOP_DIR=\"$HOME/\"\n", "home"},
        UserDirsCase{"EscapedQuote", "XDG_DESKTOP_DIR=\"$HOME/my \\\"desk\\\"\"\n", "home/my \"desk\""},
        UserDirsCase{"RelativeIgnored", "XDG_DESKTOP_DIR=\"desk\"\n", "home/Desktop"},
        UserDirsCase{"Unterminated", "XDG_DESKTOP_DIR=\"$HOME/desk\n", "home/Desktop"},
        UserDirsCase{"NoLine", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", "home/Desktop"}),
    [](const auto &row) { return std::string(row.param.name); });

TEST_F(FoldersTest, DesktopIsTheHomesDesktopWithoutEnvironmentOrUserDirs)
{
    ::unsetenv("XDG_DESKTOP_DIR");
    EXPECT_EQ(desktopDir(), home() + "/Desktop");
}

struct VersionCase
{
    WindowsVersionInfo info;
    unsigned code;
};

// These rows have no name, so the record itself is printed, with quotes that make the blanks in "
// A " visible.
void PrintTo(const VersionCase &row, std::ostream *out)
{
    *out << row.info.platformId << "." << row.info.majorVersion << "." << row.info.minorVersion << " \""
         << row.info.csdVersion << "\"";
}

class WindowsVersionTest : public ::testing::TestWithParam<VersionCase>
{
};

TEST_P(WindowsVersionTest, ClassifiesTheVersionRecord)
{
    EXPECT_EQ(classifyWindowsVersion(GetParam().info), GetParam().code);
}

// The blanks around the text matter: 4.10 with " A " gives 3, but with "A" gives 2. Platform 2
// ignores the minor number for majors 3, 4 and 6 in these rows, while 5.0, 5.1 and 5.2 give 6, 7
// and 0. Unlisted combinations such as 2.10.0 give 0.
INSTANTIATE_TEST_SUITE_P(Releases, WindowsVersionTest,
                         ::testing::Values(VersionCase{{1, 4, 0, ""}, 1}, VersionCase{{1, 4, 10, " A "}, 3},
                                           VersionCase{{1, 4, 10, "A"}, 2}, VersionCase{{1, 4, 10, ""}, 2},
                                           VersionCase{{1, 4, 90, ""}, 5}, VersionCase{{1, 3, 0, ""}, 0},
                                           VersionCase{{2, 3, 51, ""}, 4}, VersionCase{{2, 4, 0, ""}, 4},
                                           VersionCase{{2, 5, 0, ""}, 6}, VersionCase{{2, 5, 1, ""}, 7},
                                           VersionCase{{2, 5, 2, ""}, 0}, VersionCase{{2, 6, 0, ""}, 8},
                                           VersionCase{{2, 6, 3, ""}, 8}, VersionCase{{2, 10, 0, ""}, 0},
                                           VersionCase{{0, 6, 0, ""}, 0}));

TEST(WindowsVersionCodeTest, ReportsTheReleaseWhoseDefaultFolderIsInTheHome)
{
    EXPECT_EQ(GetWindowsVersionCode(), 8u);
}

} // namespace
