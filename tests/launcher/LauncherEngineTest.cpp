// The launcher's command line, the catalogue's file names and reading, and the installed marker.

#include <Catalogue.h>
#include <CommandLine.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// One row of the splitting table: Line goes in as one string, Arguments is what must come out, and
// Name becomes the last part of the test's name.
struct CommandLineCase
{
    const char *Name;
    std::string Line;
    std::vector<std::string> Arguments;
};

// GoogleTest finds this operator through the argument's type and uses it when it prints a
// parameter, so a failure shows the case's name and not the raw contents of the struct.
std::ostream &operator<<(std::ostream &out, const CommandLineCase &c)
{
    return out << c.Name;
}

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase>
{
};

// Each row is checked through both functions, so the shortcut for the first argument cannot drift
// from the full split. FirstArgument gives an empty string both for a line without arguments and
// for one that begins with an empty quoted argument, as in the row EmptyQuotesGiveAnEmptyArgument;
// only the split tells the two apart.
TEST_P(CommandLineTest, SplitsAsTheRuleSays)
{
    const CommandLineCase &c = GetParam();
    EXPECT_EQ(morvpres::SplitCommandLine(c.Line), c.Arguments);
    EXPECT_EQ(morvpres::FirstArgument(std::string_view(c.Line)),
              c.Arguments.empty() ? "" : c.Arguments.front());
}

// Quotes group characters but do not end an argument: /a"b c"d/ e gives /ab cd/ and e, because the
// blank between the quotes is kept and the one after d/ separates. The lambda turns each Name into
// a test name, so names must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    ::testing::Values(
        CommandLineCase{"NoArgument", "", {}}, CommandLineCase{"OnlyBlanks", "   \t ", {}},
        CommandLineCase{
            "QuotedFolderWithTrailingSeparator", "\"/home/user/Pelmaro/\"", {"/home/user/Pelmaro/"}},
        CommandLineCase{
            "QuotedBlanksStay", "\"/media/cd rom/Λεξικό Πελμάρο/\"", {"/media/cd rom/Λεξικό Πελμάρο/"}},
        CommandLineCase{"UnquotedBlankSeparates", "/media/cd rom/", {"/media/cd", "rom/"}},
        CommandLineCase{"BackslashBeforeClosingQuoteIsAnOrdinaryCharacter",
                        "\"C:\\Program Files\\Pelmaro\\\"",
                        {"C:\\Program Files\\Pelmaro\\"}},
        CommandLineCase{"QuotesInsideAnArgumentGroupAndAreDropped", "/a\"b c\"d/ e", {"/ab cd/", "e"}},
        CommandLineCase{"EmptyQuotesGiveAnEmptyArgument", "\"\" second", {"", "second"}},
        CommandLineCase{"UnclosedQuoteRunsToTheEnd", "\"/a b/ c", {"/a b/ c"}},
        CommandLineCase{
            "ControlCharactersSeparate", "/one\t/two\n/three\x01/four", {"/one", "/two", "/three", "/four"}},
        CommandLineCase{"ControlCharactersInsideQuotesStay", "\"/a\tb/\"", {"/a\tb/"}},
        CommandLineCase{"LeadingAndRepeatedBlanks", "  \"/x/\"   /y/  ", {"/x/", "/y/"}},
        CommandLineCase{
            "PercentAndGreekTakenAsTheyStand", "\"/tmp/100% Οικονομία/\"", {"/tmp/100% Οικονομία/"}}),
    [](const ::testing::TestParamInfo<CommandLineCase> &param) { return std::string(param.param.Name); });

// This overload takes arguments that are already split, with the program's name in front. The
// second element comes back untouched, quotes and backslash included; a list with no second
// element, or no element at all, gives an empty string.
TEST(ProcessArgumentsTest, FirstArgumentIsTakenWholeAndTheRestIgnored)
{
    const std::vector<std::string> none = {"content/MorvPres"};
    EXPECT_EQ(morvpres::FirstArgument(std::span<const std::string>(none)), "");
    const std::vector<std::string> empty;
    EXPECT_EQ(morvpres::FirstArgument(std::span<const std::string>(empty)), "");
    const std::vector<std::string> odd = {"MorvPres", "/tmp/a \"quoted\" b\\ 50%/", "/other/"};
    EXPECT_EQ(morvpres::FirstArgument(std::span<const std::string>(odd)), "/tmp/a \"quoted\" b\\ 50%/");
}

TEST(CatalogueFileNameTest, NamesOfEveryKindAndNumber)
{
    using morvpres::CatalogueFile;
    // The number stands before the extension, and for the chosen picture before the added c, so
    // kind and number together decide the name.
    EXPECT_EQ(morvpres::CatalogueFileName(CatalogueFile::MenuPicture, 1), "content/menu1.bmp");
    EXPECT_EQ(morvpres::CatalogueFileName(CatalogueFile::ChosenMenuPicture, 4), "content/menu4c.bmp");
    EXPECT_EQ(morvpres::CatalogueFileName(CatalogueFile::Description, 7), "content/morv7.rtf");
    EXPECT_EQ(morvpres::CatalogueFileName(CatalogueFile::Picture, 9), "content/morv9.bmp");
}

TEST(TextLinesTest, LinesAsAStringListLoadsAndWritesThem)
{
    using Lines = std::vector<std::string>;
    EXPECT_EQ(morvpres::TextLines(""), Lines{});
    EXPECT_EQ(morvpres::TextLines("one"), Lines{"one"});
    EXPECT_EQ(morvpres::TextLines("one\r\ntwo\r\n"), (Lines{"one", "two"}));
    EXPECT_EQ(morvpres::TextLines("one\ntwo\rthree"), (Lines{"one", "two", "three"}));
    EXPECT_EQ(morvpres::TextLines("a\r\n\r\nb"), (Lines{"a", "", "b"}));
    // A line end closes a line and opens none after it: a lone "\n" is one empty line, while the
    // empty text above has no lines at all. CR LF counts as one end, a single CR or LF as one
    // each.
    EXPECT_EQ(morvpres::TextLines("\n"), Lines{""});
    // JoinLines ends every line with CR LF, the last one too, so joining and splitting again gives
    // the same list.
    EXPECT_EQ(morvpres::JoinLines({"{\\rtf1 a", "b}"}), "{\\rtf1 a\r\nb}\r\n");
    EXPECT_EQ(morvpres::JoinLines({}), "");
}

class CatalogueFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters inside the string it is given, so the string must be
        // writable and holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "morvpres-engine-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        saved_ = fs::current_path();
        fs::current_path(root_);
    }
    void TearDown() override
    {
        // The process leaves the folder before it is deleted, so that later tests do not run in a
        // directory that is gone.
        fs::current_path(saved_);
        fs::remove_all(root_);
    }
    void write(const fs::path &relative, const std::string &bytes)
    {
        fs::create_directories((root_ / relative).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the bytes are in
        // the file before the test reads it.
        std::ofstream(root_ / relative, std::ios::binary) << bytes;
    }

    fs::path root_;
    fs::path saved_;
};

TEST_F(CatalogueFolderTest, ReadsRelativeToTheCurrentDirectoryIgnoringLetterCase)
{
    write("Content/MORV1.RTF", "{\\rtf1 one}");
    // The length is passed because the literal holds a zero byte; without it the string would end
    // after BM and the test could not show that binary content survives.
    write("Content/menu2.bmp", std::string("BM\0\x01", 4));
    EXPECT_EQ(morvpres::ReadCatalogueFile("content/morv1.rtf"), "{\\rtf1 one}");
    EXPECT_EQ(morvpres::ReadCatalogueFile("content/menu2.bmp"), std::string("BM\0\x01", 4));
    EXPECT_EQ(morvpres::ReadCatalogueFile("content/morv2.rtf"), std::nullopt);
    // A folder that bears the wanted name is no file, and gives the same empty result as a missing
    // one.
    fs::create_directories(root_ / "content/morv3.rtf");
    EXPECT_EQ(morvpres::ReadCatalogueFile("content/morv3.rtf"), std::nullopt);
}

} // namespace
