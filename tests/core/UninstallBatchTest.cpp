#include "UninstallBatch.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace pelrida;

namespace {

const std::string Home = "/home/anna";
const std::string Desktop = "/home/anna/Desktop";

// Copies each line into a string of its own, so the result does not depend on how long text lives.
std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> result;
    for (const std::string_view line : SplitLines(text))
        result.emplace_back(line);
    return result;
}

TEST(UninstallBatchText, HoldsTheFourteenLinesWithQuotedPathsAndCrLf)
{
    const auto text = UninstallBatchText("/home/anna/Pelmaro/", Desktop, Home);
    // ASSERT ends the test here when no text was made, because reading an empty optional below
    // would be undefined.
    ASSERT_TRUE(text);
    // The order matters. The four removals run once, then cd moves to the desktop and they run
    // again, since Windows does not remove a folder that is the current directory. The third round
    // uses deltree and del for systems with the older commands. The batch file erases itself last,
    // because the command interpreter reads it while it runs.
    EXPECT_EQ(*text, "rmdir /s /q \"/home/anna/Pelmaro/Content\"\r\n"
                     "rmdir /s /q \"/home/anna/Pelmaro/Data\"\r\n"
                     "Erase \"/home/anna/Pelmaro/Pelmaro\"\r\n"
                     "rmdir \"/home/anna/Pelmaro\"\r\n"
                     "cd \"/home/anna/Desktop\"\r\n"
                     "rmdir /s /q \"/home/anna/Pelmaro/Content\"\r\n"
                     "rmdir /s /q \"/home/anna/Pelmaro/Data\"\r\n"
                     "Erase \"/home/anna/Pelmaro/Pelmaro\"\r\n"
                     "rmdir \"/home/anna/Pelmaro\"\r\n"
                     "deltree /y \"/home/anna/Pelmaro/Content\"\r\n"
                     "deltree /y \"/home/anna/Pelmaro/Data\"\r\n"
                     "del \"/home/anna/Pelmaro/Pelmaro\"\r\n"
                     "rmdir \"/home/anna/Pelmaro\"\r\n"
                     "Erase \"/home/anna/Desktop/uninst.bat\"\r\n");
}

TEST(UninstallBatchText, DoublesEveryPercentSign)
{
    // In a batch file a percent sign starts a variable, and two of them stand for one. So one sign
    // becomes two and a pair becomes four, in the program folder as well as in the desktop path.
    const auto text = UninstallBatchText("/home/anna/100% ok%%/", "/home/anna/Επιφάνεια %USER%", Home);
    ASSERT_TRUE(text);
    const auto all = lines(*text);
    ASSERT_EQ(all.size(), 14u);
    EXPECT_EQ(all[0], "rmdir /s /q \"/home/anna/100%% ok%%%%/Content\"");
    EXPECT_EQ(all[4], "cd \"/home/anna/Επιφάνεια %%USER%%\"");
    EXPECT_EQ(all[13], "Erase \"/home/anna/Επιφάνεια %%USER%%/uninst.bat\"");
}

// Every line written reads back as the command of its place with exactly the path meant.
TEST(UninstallBatchText, ReadsBackAsTheCommandsAndPathsMeant)
{
    // These names hold characters with a meaning to a shell or in a pattern. Within quotes they
    // are written as they are; the percent sign alone is changed, and ParseBatchLine halves it
    // again.
    for (const std::string folder : {"/home/anna/Λεξικό Πελμάρο", "/home/anna/a b%c%%d",
                                     "/home/anna/O'Brien's", "/home/anna/x&y|z^<>!", "/home/anna/*?[a]"}) {
        SCOPED_TRACE(folder);
        const auto text = UninstallBatchText(folder + "/", Desktop, Home);
        ASSERT_TRUE(text);
        // Erase and del both read back as EraseFile, while deltree keeps a command of its own.
        // That is why the third round differs from the first two only in its tree removals.
        const std::vector<std::pair<BatchCommand, std::string>> expected = {
            {BatchCommand::RemoveTree, folder + "/Content"},
            {BatchCommand::RemoveTree, folder + "/Data"},
            {BatchCommand::EraseFile, folder + "/Pelmaro"},
            {BatchCommand::RemoveFolder, folder},
            {BatchCommand::ChangeDir, Desktop},
            {BatchCommand::RemoveTree, folder + "/Content"},
            {BatchCommand::RemoveTree, folder + "/Data"},
            {BatchCommand::EraseFile, folder + "/Pelmaro"},
            {BatchCommand::RemoveFolder, folder},
            {BatchCommand::DelTree, folder + "/Content"},
            {BatchCommand::DelTree, folder + "/Data"},
            {BatchCommand::EraseFile, folder + "/Pelmaro"},
            {BatchCommand::RemoveFolder, folder},
            {BatchCommand::EraseFile, Desktop + "/uninst.bat"},
        };
        const auto all = lines(*text);
        // The lengths must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(all.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const auto parsed = ParseBatchLine(all[i]);
            ASSERT_TRUE(parsed) << all[i];
            EXPECT_EQ(parsed->command, expected[i].first) << i;
            EXPECT_EQ(parsed->path, expected[i].second) << i;
        }
    }
}

// A pair of folders and the reason for refusing it, with None for a pair that is accepted.
struct FolderCase
{
    const char *name;
    std::string programDir;
    std::string desktop;
    UnsafeFolder expected;
};

// Tests and failures are named by the case.
void PrintTo(const FolderCase &c, std::ostream *out)
{
    *out << c.name;
}

class UnsafeFolders : public ::testing::TestWithParam<FolderCase>
{
};

TEST_P(UnsafeFolders, AreRefusedBeforeAnyTextIsMade)
{
    const FolderCase &c = GetParam();
    EXPECT_EQ(CheckUninstallFolders(c.programDir, c.desktop, Home), c.expected);
    // Text must exist exactly when the check reports None, so a caller that skips the check still
    // gets no batch for a refused folder.
    EXPECT_EQ(UninstallBatchText(c.programDir, c.desktop, Home).has_value(),
              c.expected == UnsafeFolder::None);
}

// A quote would end the quoted path and let the rest of the name run as a command, and a line feed
// would start a new one. Doubled separators count as one, so "/home//anna//" is still the home
// folder. A path with ".." is refused for that part itself, even where it leads back to the home
// folder. The desktop needs no trailing separator but must be absolute. The CtrlZ literal is split
// because the b would otherwise be read as a further hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnsafeFolders,
    ::testing::Values(
        FolderCase{"Plain", "/home/anna/Pelmaro/", Desktop, UnsafeFolder::None},
        FolderCase{"Greek", "/home/anna/Λεξικό/", Desktop, UnsafeFolder::None},
        FolderCase{"BelowHome", "/home/anna/x/", Desktop, UnsafeFolder::None},
        FolderCase{"NoTrailingSeparator", "/home/anna/Pelmaro", Desktop, UnsafeFolder::NoTrailingSeparator},
        FolderCase{"Empty", "", Desktop, UnsafeFolder::NoTrailingSeparator},
        FolderCase{"Root", "/", Desktop, UnsafeFolder::RootFolder},
        FolderCase{"RootTwice", "//", Desktop, UnsafeFolder::RootFolder},
        FolderCase{"Home", "/home/anna/", Desktop, UnsafeFolder::HomeFolder},
        FolderCase{"HomeSpelledWithDoubleSeparators", "/home//anna//", Desktop, UnsafeFolder::HomeFolder},
        FolderCase{"Relative", "Pelmaro/", Desktop, UnsafeFolder::NotAbsolute},
        FolderCase{"Quote", "/home/anna/a\" & rmdir /s /q \"/home/anna/", Desktop, UnsafeFolder::Unquotable},
        FolderCase{"LineFeed", "/home/anna/a\nrmdir /s /q \"/home/anna/", Desktop, UnsafeFolder::Unquotable},
        FolderCase{"CarriageReturn", "/home/anna/a\rb/", Desktop, UnsafeFolder::Unquotable},
        FolderCase{"Tab", "/home/anna/a\tb/", Desktop, UnsafeFolder::Unquotable},
        FolderCase{"CtrlZ",
                   "/home/anna/a\x1a"
                   "b/",
                   Desktop, UnsafeFolder::Unquotable},
        FolderCase{"NotUtf8", "/home/anna/\xe5\xe3/", Desktop, UnsafeFolder::Unquotable},
        FolderCase{"OverlongUtf8", "/home/anna/\xc0\xaf/", Desktop, UnsafeFolder::Unquotable},
        FolderCase{"DotDot", "/home/anna/Pelmaro/../", Desktop, UnsafeFolder::DotComponent},
        FolderCase{"DotDotInside", "/home/anna/../anna/", Desktop, UnsafeFolder::DotComponent},
        FolderCase{"Dot", "/home/anna/./", Desktop, UnsafeFolder::DotComponent},
        FolderCase{"DesktopWithQuote", "/home/anna/Pelmaro/", "/home/anna/De\"sk", UnsafeFolder::Unquotable},
        FolderCase{"DesktopRelative", "/home/anna/Pelmaro/", "Desktop", UnsafeFolder::NotAbsolute},
        FolderCase{"DesktopUnknown", "/home/anna/Pelmaro/", "", UnsafeFolder::NotAbsolute}),
    [](const auto &param) { return std::string(param.param.name); });

struct LineCase
{
    const char *name;
    std::string line;
    // When this is false, command and path are fillers and are not compared.
    bool accepted;
    BatchCommand command;
    std::string path;
};

// Tests and failures are named by the case.
void PrintTo(const LineCase &c, std::ostream *out)
{
    *out << c.name;
}

class BatchLines : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(BatchLines, AreReadExactlyOrRefused)
{
    const LineCase &c = GetParam();
    const auto parsed = ParseBatchLine(c.line);
    // Checks refusal and acceptance alike; the parsed fields are read only if there is a result.
    ASSERT_EQ(parsed.has_value(), c.accepted);
    if (parsed) {
        EXPECT_EQ(parsed->command, c.command);
        EXPECT_EQ(parsed->path, c.path);
    }
}

// The form is strict: one blank between the parts, known switches and one quoted path that ends
// the line. Letter case of the command is ignored. "/a%%b" reads as "/a%b", but a single percent
// sign is refused, because the interpreter would take it as the start of a variable. Wildcards are
// returned as plain characters of the path, so the user of the result must not expand them.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchLines,
    ::testing::Values(
        LineCase{"RemoveTree", "rmdir /s /q \"/a b\"", true, BatchCommand::RemoveTree, "/a b"},
        LineCase{"RemoveFolder", "rmdir \"/a\"", true, BatchCommand::RemoveFolder, "/a"},
        LineCase{"Erase", "Erase \"/a\"", true, BatchCommand::EraseFile, "/a"},
        LineCase{"Del", "del \"/a\"", true, BatchCommand::EraseFile, "/a"},
        LineCase{"Cd", "cd \"/a\"", true, BatchCommand::ChangeDir, "/a"},
        LineCase{"DelTree", "deltree /y \"/a\"", true, BatchCommand::DelTree, "/a"},
        LineCase{"CaseOfCommandIgnored", "RMDIR /S /Q \"/a\"", true, BatchCommand::RemoveTree, "/a"},
        LineCase{"DoubledPercent", "del \"/a%%b\"", true, BatchCommand::EraseFile, "/a%b"},
        LineCase{"WildcardsLiteral", "del \"/a/*.?\"", true, BatchCommand::EraseFile, "/a/*.?"},
        LineCase{"Variable", "del \"/a/%HOME%\"", false, BatchCommand::EraseFile, ""},
        LineCase{"TrailingPercent", "del \"/a%\"", false, BatchCommand::EraseFile, ""},
        LineCase{"Unquoted", "del /a", false, BatchCommand::EraseFile, ""},
        LineCase{"TwoPaths", "del \"/a\" \"/b\"", false, BatchCommand::EraseFile, ""},
        LineCase{"TextAfterPath", "del \"/a\" & del \"/b\"", false, BatchCommand::EraseFile, ""},
        LineCase{"TwoBlanks", "del  \"/a\"", false, BatchCommand::EraseFile, ""},
        LineCase{"EmptyPath", "del \"\"", false, BatchCommand::EraseFile, ""},
        LineCase{"OtherSwitches", "rmdir /s \"/a\"", false, BatchCommand::EraseFile, ""},
        LineCase{"OtherCommand", "format \"/a\"", false, BatchCommand::EraseFile, ""},
        LineCase{"Echo", "@echo off", false, BatchCommand::EraseFile, ""},
        LineCase{"UnclosedQuote", "del \"/a", false, BatchCommand::EraseFile, ""}),
    [](const auto &param) { return std::string(param.param.name); });

TEST(SplitLines, EndsLinesAtLineFeedsAndDropsTheCarriageReturns)
{
    // Mixes both line endings: the third line is empty and the last has no line feed but still
    // counts.
    const auto all = SplitLines("a\r\nb\n\r\nc");
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], "a");
    EXPECT_EQ(all[1], "b");
    EXPECT_EQ(all[2], "");
    EXPECT_EQ(all[3], "c");
    // Empty text gives no lines at all, not one empty line.
    EXPECT_TRUE(SplitLines("").empty());
}

} // namespace
