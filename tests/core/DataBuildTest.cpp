#include <ComparisonKeys.h>
#include <DataBuild.h>
#include <DataFiles.h>
#include <DictionaryFixture.h>
#include <LetterRanges.h>
#include <RichText.h>
#include <Scramblers.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>

namespace pelrida {
namespace {

namespace fs = std::filesystem;
using pelmaro::fixture::cp;
using pelmaro::fixture::Entry;

// Converter handed to the builder as a callback. Two tests put a stub in its place to control what
// the builder gets back.
std::string plain(std::string_view rtf)
{
    return rtf::PlainTextOfRtf(rtf);
}

// Builds without touching the disk, so the offsets and index texts can be checked directly in the
// result.
ZizedarBuild build(const std::vector<Entry> &entries)
{
    return buildZizedarText(pelmaro::fixture::authoringText(entries), plain);
}

// Splits a text with the same reader that the data files use. The views borrow from the text, so
// the string behind it has to outlive the returned vector.
std::vector<std::string_view> lines(std::string_view text)
{
    std::vector<std::string_view> out;
    TextLineReader reader(text);
    std::string_view line;
    while (reader.next(line))
        out.push_back(line);
    return out;
}

TEST(DataBuild, WritesBodiesFromOffset605AndOneBlankForAnEmptyDescription)
{
    const auto b = build(
        {{"alpha", "", "first"}, {"beta", "", ""}, {"gamma", "", "  two blanks"}, {"delta", "", ".\\x"}});
    ASSERT_EQ(b.Entries.size(), 4u);
    // 603 header characters plus CR LF put the first body at offset 605, counted from 0.
    EXPECT_EQ(b.Entries[0].Offset, 605);
    EXPECT_EQ(b.Entries[0].Length, 5);
    // Each body is followed by CR LF that its Length leaves out: "first" ends at 610, so the next
    // body starts at 612.
    EXPECT_EQ(b.Entries[1].Offset, 605 + 5 + 2);
    EXPECT_EQ(b.Entries[1].Length, 1);
    const std::string_view z = b.Zizedar;
    EXPECT_EQ(z.substr(0, 603), pelmaro::fixture::header603());
    EXPECT_EQ(z.substr(603, 2), "\r\n");
    EXPECT_EQ(z.substr(605, 7), "first\r\n");
    EXPECT_EQ(z.substr(static_cast<std::size_t>(b.Entries[1].Offset), 1), " ");
    // A body that begins with two blanks keeps one; ".\" at the start is removed.
    EXPECT_EQ(z.substr(static_cast<std::size_t>(b.Entries[2].Offset), b.Entries[2].Length), " two blanks");
    EXPECT_EQ(z.substr(static_cast<std::size_t>(b.Entries[3].Offset), b.Entries[3].Length), "x");
    // The offsets run 605, 612, 615 and 628. The last body adds one character and its CR LF, so
    // the text ends at 631 with nothing after it.
    EXPECT_EQ(z.size(), static_cast<std::size_t>(b.Entries[3].Offset) + 1 + 2);
}

TEST(DataBuild, EnglishIndexLineHasTheColumnsOfTheFormat)
{
    const std::string line = formatEnglishIndexLine(7, "term", 605, 1234);
    ASSERT_EQ(line.size(), EnglishIndexLineLength);
    // Five digits of number, a headword column of 126 filled up with blanks, then 21 characters
    // that begin with the zero-padded offset and length: 5 + 126 + 21 = 152.
    EXPECT_EQ(line, "00007term" + std::string(122, ' ') + "0000060501234L0100000");
    // A headword of 130 characters is cut to 126, so the offset column still starts at its fixed
    // place; the "0" is its first digit.
    EXPECT_EQ(formatEnglishIndexLine(1, std::string(130, 'h'), 1, 1).substr(5, 127),
              std::string(126, 'h') + "0");
}

TEST(DataBuild, HeadwordsArePlainTextAndGreekHeadwordsAreSplitAtSemicolons)
{
    // The Greek field has blanks around its words and empty pieces between and after the
    // semicolons. Words are trimmed and empty pieces dropped, so this entry gives two index lines
    // and the blank field of the second entry gives none.
    const auto b = build({{"{\\b bold} term ", cp(" πρώτο ;δεύτερο;; "), "x"}, {"plain", "  ", "y"}});
    EXPECT_EQ(b.Entries[0].Headword, "bold term");
    EXPECT_EQ(b.Entries[0].GreekHeadwords, (std::vector<std::string>{cp("πρώτο"), cp("δεύτερο")}));
    EXPECT_TRUE(b.Entries[1].GreekHeadwords.empty());
    EXPECT_EQ(lines(b.GreekIndex).size(), 2u);
}

TEST(DataBuild, GreekIndexIsSortedByGreekKeyKeepingTheOrderOfEqualKeys)
{
    // άλφα and ΑΛΦΑ have equal keys, as case and accent do not count. They keep the order of their
    // entries, 1 before 2, then come βήτα of entry 3 and Ωμέγα of entry 1. The numbers therefore
    // read 1, 2, 3, 1.
    const auto b = build({{"a", cp("Ωμέγα; άλφα"), "1"}, {"b", cp("ΑΛΦΑ"), "2"}, {"c", cp("βήτα"), "3"}});
    const auto greek = lines(b.GreekIndex);
    ASSERT_EQ(greek.size(), 4u);
    std::vector<std::string> ids;
    for (const auto line : greek) {
        EXPECT_EQ(line.size(), GreekIndexLineLength);
        ids.emplace_back(line.substr(0, 5));
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"00001", "00002", "00003", "00001"}));
    GreekIndexLine first;
    ASSERT_TRUE(parseGreekIndexLine(greek[0], first));
    EXPECT_EQ(first.Headword, cp("άλφα"));
}

TEST(DataBuild, BuildingTwiceGivesIdenticalFiles)
{
    const std::vector<Entry> entries{{"one", cp("ένα"), "{\\i one}"}, {"two", cp("δύο"), "two"}};
    pelmaro::fixture::TempDir a;
    pelmaro::fixture::TempDir b;
    pelmaro::fixture::buildDictionary(a.path(), entries);
    pelmaro::fixture::buildDictionary(b.path(), entries);
    for (const char *name : {"data/Pelmaro.tbo", "data/PelmaroI.tbo", "data/PelmaroHI.tbo",
                             "data/Pelmaro_un.tbo", "data/PelmaroI_un.tbo", "data/PelmaroHI_un.tbo"}) {
        const auto first = readWholeFile((a.path() / name).string());
        // Without this check two unreadable files would compare equal below and the test would
        // pass on nothing.
        ASSERT_TRUE(first) << name;
        EXPECT_EQ(first, readWholeFile((b.path() / name).string())) << name;
    }
}

TEST(DataBuild, ScrambledFilesRestoreToTheUnscrambledOnes)
{
    pelmaro::fixture::TempDir dir;
    pelmaro::fixture::buildDictionary(dir.path(),
                                      {{"one", cp("ένα"), "body one"}, {"two", cp("δύο"), "body two"}});
    const std::string folder = dir.path().string() + "/";
    const auto zizedar = readWholeFile(folder + "data/Pelmaro.tbo");
    const auto zizedarUn = readWholeFile(folder + "data/Pelmaro_un.tbo");
    ASSERT_TRUE(zizedar && zizedarUn);
    // Offsets in the index are used on the scrambled file as they are, so scrambling must not
    // change the length.
    ASSERT_EQ(zizedar->size(), zizedarUn->size());
    EXPECT_NE(*zizedar, *zizedarUn);
    EXPECT_EQ(readZizedarHeader(folder + "data/Pelmaro.tbo"), pelmaro::fixture::header603());
    // A slice restores on its own, the same as the start of a longer slice.
    const auto slice = ReadZizedarBody(folder + "data/Pelmaro.tbo", 605, 8);
    // Only 20 bytes follow offset 605 here, so this read asks for more than the file holds and
    // gets what is left.
    const auto longer = ReadZizedarBody(folder + "data/Pelmaro.tbo", 605, 200);
    ASSERT_TRUE(slice && longer);
    EXPECT_EQ(*slice, "body one");
    EXPECT_EQ(longer->substr(0, 8), *slice);
    for (const char *name : {"PelmaroI", "PelmaroHI"}) {
        const auto scrambled = readWholeFile(folder + "data/" + name + ".tbo");
        const auto restored = readWholeFile(folder + "data/" + name + "_un.tbo");
        ASSERT_TRUE(scrambled && restored);
        // Both files are split by the same line reader, so scrambling has to leave the line ends
        // in place and must not create new ones.
        const auto s = lines(*scrambled);
        const auto r = lines(*restored);
        ASSERT_EQ(s.size(), r.size());
        // An index line is restored together with its line number counted from 1, hence k + 1.
        // This lets a single line be restored without reading the others.
        for (std::size_t k = 0; k < s.size(); ++k)
            EXPECT_EQ(UnscrambleIndexLine(static_cast<std::int32_t>(k + 1), s[k]), r[k]);
    }
}

struct BadSource
{
    // Becomes the name of the test case, so it has to be unique in the list and made of letters,
    // digits and underscores only.
    const char *name;
    std::string text;
    std::string expected; // part of the message
};

// Tests and failures are named by the case.
void PrintTo(const BadSource &c, std::ostream *out)
{
    *out << c.name;
}

class DataBuildRefusesTest : public ::testing::TestWithParam<BadSource>
{
};

std::string withHeader(const std::string &body)
{
    return pelmaro::fixture::header603() + "\r\n" + body;
}

// The whole source has to be checked before an output file is created: after a refusal none of the
// three exists and the message callback has not been called. An exception of another type is not
// caught here and fails the test.
TEST_P(DataBuildRefusesTest, ReportsTheLineAndWritesNothing)
{
    const BadSource &c = GetParam();
    pelmaro::fixture::TempDir dir;
    const std::string source = (dir.path() / "source.txt").string();
    pelmaro::fixture::writeFile(source, c.text);
    const std::string index = (dir.path() / "i.tbo").string();
    const std::string zizedar = (dir.path() / "z.tbo").string();
    const std::string greek = (dir.path() / "g.tbo").string();
    bool shown = false;
    try {
        BuildZizedarFiles(source, index, zizedar, greek, plain,
                          [&shown](const std::string &) { shown = true; });
        ADD_FAILURE() << "no error";
    } catch (const DataBuildError &e) {
        EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
    EXPECT_FALSE(shown);
    EXPECT_FALSE(fs::exists(index));
    EXPECT_FALSE(fs::exists(zizedar));
    EXPECT_FALSE(fs::exists(greek));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, DataBuildRefusesTest,
    ::testing::Values(
        BadSource{"Empty", "", "empty"},
        BadSource{"ShortHeader", std::string(602, 'h') + "\r\n",
                  "line 1: the RTF header is 602 characters long"},
        BadSource{"LongHeader", std::string(604, 'h') + "\r\n",
                  "line 1: the RTF header is 604 characters long"},
        BadSource{"NoGreekMarker", withHeader("[[[[a[[[b[[c]]]]\r\n[[[[d]]]]\r\n"), "line 3:"},
        BadSource{"NoBodyMarker", withHeader("[[[[a[[[b]]]]\r\n"), "line 2: the entry lacks \"[[\""},
        BadSource{"NoEndBeforeNextEntry", withHeader("[[[[a[[[b[[c\r\n[[[[d[[[e[[f]]]]\r\n"), "line 2:"},
        BadSource{"NoEndBeforeEndOfText", withHeader("[[[[a[[[b[[c]]]]\r\nx\r\n[[[[d[[[e[[f\r\n"), "line 4:"},
        BadSource{"EndWithoutStart", withHeader("[[[[a[[[b[[c]]]]\r\nstray]]]]\r\n"), "line 3:"},
        BadSource{"RawGreekByteInBody", withHeader("[[[[a[[[b[[\xF4\xE9]]]]\r\n"), "0xF4"},
        BadSource{"BodyTooLong", withHeader("[[[[a[[[b[[" + std::string(31001, 'x') + "]]]]\r\n"),
                  "31001 bytes"},
        BadSource{"ControlCharacterInHeadword", withHeader("[[[[a\\tab b[[[c[[d]]]]\r\n"),
                  "control character"}),
    [](const ::testing::TestParamInfo<BadSource> &row) { return std::string(row.param.name); });

TEST(DataBuild, EntriesSpreadOverSeveralLinesAreJoinedWithoutSeparator)
{
    // Text before, between and after entries is skipped. Line breaks inside an entry vanish, even
    // between markers: the [[[ that ends one line and the [[ that starts the next leave an empty
    // Greek field between them.
    const auto b = buildZizedarText(
        withHeader("ignored line\r\nbefore[[[[multi\r\nline[[[\r\n[[bo\r\ndy]]]]after\r\n"), plain);
    ASSERT_EQ(b.Entries.size(), 1u);
    EXPECT_EQ(b.Entries[0].Headword, "multiline");
    EXPECT_EQ(b.Zizedar.substr(605), "body\r\n");
}

TEST(DataBuild, MoreThan25000EntriesAreRefusedAtTheFirstOneTooMany)
{
    std::string text = pelmaro::fixture::header603() + "\r\n";
    for (int k = 0; k <= MaxBuildEntries; ++k)
        text += "[[[[e[[[[[b]]]]\r\n";
    try {
        // The stub ignores its input and returns a whole entry with its markers, the form that the
        // builder expects back from the converter.
        buildZizedarText(text, [](std::string_view) { return std::string("[[[[e[[[[[b]]]]"); });
        ADD_FAILURE() << "no error";
    } catch (const DataBuildError &e) {
        EXPECT_EQ(std::string(e.what()), "line 25002: more than 25000 entries");
    }
}

TEST(DataBuild, AnEntryNotReadAsRichTextIsRefused)
{
    // This stub hands its input back unchanged, as if the RTF had not been understood. The builder
    // has to notice this and throw instead of storing the raw text.
    EXPECT_THROW(buildZizedarText(withHeader("[[[[a[[[b[[c]]]]\r\n"),
                                  [](std::string_view rtf) { return std::string(rtf); }),
                 DataBuildError);
}

TEST(DataBuild, ScrambleZizedarFileKeepsTheLengthAndShowsOk)
{
    pelmaro::fixture::TempDir dir;
    const std::string source = (dir.path() / "un.tbo").string();
    const std::string dest = (dir.path() / "z.tbo").string();
    const std::string content = pelmaro::fixture::header603() + "\r\nbody\r\n";
    pelmaro::fixture::writeFile(source, content);
    std::vector<std::string> messages;
    ScrambleZizedarFile(source, dest, [&messages](const std::string &m) { messages.push_back(m); });
    EXPECT_EQ(messages, std::vector<std::string>{"ok"});
    const auto scrambled = readWholeFile(dest);
    ASSERT_TRUE(scrambled);
    EXPECT_EQ(scrambled->size(), content.size());
    // Restoring takes the position of the first character, counted from 1, so a piece from the
    // start of the file goes with 1.
    EXPECT_EQ(UnscrambleZizedarText(1, scrambled->substr(0, 603)), pelmaro::fixture::header603());
}

TEST(DataBuild, CharacterRangeCheckShowsLowestAndHighestCode)
{
    pelmaro::fixture::TempDir dir;
    const std::string file = (dir.path() / "igr_.tbo").string();
    std::vector<std::string> messages;
    const auto show = [&messages](const std::string &m) { messages.push_back(m); };
    pelmaro::fixture::writeFile(file, "\xE1\xF9\r\n\xD3\r\n");
    CheckCharacterRange(file, show);
    pelmaro::fixture::writeFile(file, "AZ\r\n");
    CheckCharacterRange(file, show);
    // Line ends are left out of the range: with CR and LF counted, the second file would start at
    // 10 and not at 65, the code of A.
    EXPECT_EQ(messages, (std::vector<std::string>{"200  -  249", "65  -  90"}));
    EXPECT_THROW(CheckCharacterRange((dir.path() / "missing").string(), show), DataBuildError);
}

TEST(DataBuild, LetterRangesGiveFirstAndLastLineAndOneOneForUnusedLetters)
{
    pelmaro::fixture::TempDir dir;
    pelmaro::fixture::buildDictionary(dir.path(), {{"Apple", cp("μήλο"), "1"},
                                                   {"axe", cp("τσεκούρι; άξονας"), "2"},
                                                   {"'quoted", "", "3"},
                                                   {"zebra", cp("ζέβρα"), "4"}});
    const std::string data = dir.path().string() + "/data/";
    // These are the scrambled index files, not the _un ones, so the ranges are taken from restored
    // lines.
    const auto tables = computeLetterRanges(data + "PelmaroI.tbo", data + "PelmaroHI.tbo");
    // 'quoted begins with no letter but still counts as an English line. It has no Greek words
    // while axe has two, so both totals are 4.
    EXPECT_EQ(tables.EnglishLines, 4);
    EXPECT_EQ(tables.GreekLines, 4);
    EXPECT_EQ(tables.English[0].First, 1);
    EXPECT_EQ(tables.English[0].Last, 2);
    EXPECT_EQ(tables.English[1].First, 1); // b begins nothing
    EXPECT_EQ(tables.English[1].Last, 1);
    EXPECT_EQ(tables.English[25].First, 4);
    EXPECT_EQ(tables.English[25].Last, 4);
    // Greek order: άξονας (α), ζέβρα (ζ), μήλο (μ), τσεκούρι (τ).
    const auto greek = [&tables](const char *utf8) {
        // The table is indexed by the Windows-1253 byte of the letter. Greek bytes lie above 0x7F
        // and would be negative as a signed char, so the cast has to come before the subtraction.
        return tables.Greek[static_cast<unsigned char>(cp(utf8)[0]) - GreekFirstLetter];
    };
    EXPECT_EQ(greek("α").First, 1);
    EXPECT_EQ(greek("ζ").First, 2);
    EXPECT_EQ(greek("μ").Last, 3);
    EXPECT_EQ(greek("τ").First, 4);
    // Final sigma has its own byte among the small letters and so its own slot, but no word begins
    // with it.
    EXPECT_EQ(greek("ς").First, 1);
    EXPECT_EQ(greek("ς").Last, 1);
    // The tables are also written out as C++ source, one row per letter under a comment that names
    // it.
    EXPECT_NE(letterRangesSource(tables).find("    // z\n    {4, 4},\n"), std::string::npos);
}

TEST(DataFiles, BodyReadsStopAtTheReadLimitAndAtTheEndOfTheFile)
{
    pelmaro::fixture::TempDir dir;
    const std::string file = (dir.path() / "z.tbo").string();
    // The file has 31606 bytes, so the body part is one byte longer than a single read may return.
    const std::string content(605 + 31001, 'b');
    pelmaro::fixture::writeFile(file, ScrambleZizedarText(1, content));
    EXPECT_EQ(ReadZizedarBody(file, 605, 31000)->size(), 31000u);
    EXPECT_EQ(ReadZizedarBody(file, 605, 31001)->size(), 31000u);
    // Offset 31605 is the last byte, so only one of the ten bytes asked for comes back.
    EXPECT_EQ(*ReadZizedarBody(file, 605 + 31000, 10), "b");
    // An offset equal to the file size is still valid and gives an empty text. One byte further, a
    // negative offset or a missing file gives no value at all.
    EXPECT_EQ(*ReadZizedarBody(file, 605 + 31001, 10), "");
    EXPECT_FALSE(ReadZizedarBody(file, 605 + 31002, 1));
    EXPECT_FALSE(ReadZizedarBody(file, -1, 1));
    EXPECT_FALSE(ReadZizedarBody((dir.path() / "missing").string(), 0, 1));
}

TEST(DataFiles, UserBlocksAreReadFromTheir1BasedPosition)
{
    pelmaro::fixture::TempDir dir;
    const std::string file = (dir.path() / "PelmaroC.tbo").string();
    // The blocks are scrambled separately and joined without a separator. The first has 6
    // characters, so the second starts at position 7; position 0 is refused.
    pelmaro::fixture::writeFile(file,
                                ScrambleUserText("{\\'41}", false) + ScrambleUserText("{second}", false));
    EXPECT_EQ(ReadUserDescriptionBlock(file, 1, 6), "{\\'41}");
    EXPECT_EQ(ReadUserDescriptionBlock(file, 7, 8), "{second}");
    EXPECT_FALSE(ReadUserDescriptionBlock(file, 0, 1));
}

TEST(DataFiles, TextLinesEndAtLfWithOrWithoutCrAndAtCtrlZ)
{
    EXPECT_EQ(lines("a\r\nb\nc"), (std::vector<std::string_view>{"a", "b", "c"}));
    // An empty line in the middle counts as a line, but the LF that ends the text does not open
    // another one.
    EXPECT_EQ(lines("a\r\n\r\n"), (std::vector<std::string_view>{"a", ""}));
    // Ctrl-Z (0x1A) ends the whole text, not just its line: b is still returned and c is not.
    EXPECT_EQ(lines("a\r\nb\x1A\r\nc\r\n"), (std::vector<std::string_view>{"a", "b"}));
    EXPECT_TRUE(lines("").empty());
}

TEST(DataFiles, GreekLineHeadwordLosesItsTrailingBlanks)
{
    // Formatting fills the headword up to a fixed line length, and parsing has to take the blanks
    // off again for the word to come back unchanged.
    const std::string text = formatGreekIndexLine(12, cp("όρος"));
    GreekIndexLine line;
    ASSERT_TRUE(parseGreekIndexLine(text, line));
    EXPECT_EQ(line.Id, 12);
    EXPECT_EQ(line.Headword, cp("όρος"));
    EXPECT_EQ(text.size(), GreekIndexLineLength);
}

#ifdef PELMARO_DATABUILD_TOOL
// Runs the same header check through the tool: it has to return a non-zero exit code, print the
// message on stderr and leave no index file behind.
TEST(DataBuildTool, RefusesAHeaderOfAnotherLength)
{
    pelmaro::fixture::TempDir dir;
    pelmaro::fixture::writeFile(dir.path() / "text.txt", std::string(600, 'h') + "\r\n");
    const std::string command = std::string(PELMARO_DATABUILD_TOOL) + " " +
                                (dir.path() / "text.txt").string() + " " + (dir.path() / "out").string() +
                                " 2>" + (dir.path() / "err").string();
    EXPECT_NE(std::system(command.c_str()), 0);
    const auto err = readWholeFile((dir.path() / "err").string());
    ASSERT_TRUE(err);
    EXPECT_NE(
        err->find("line 1: the RTF header is 600 characters long; the description file needs exactly 603"),
        std::string::npos)
        << *err;
    EXPECT_FALSE(fs::exists(dir.path() / "out/data/PelmaroI.tbo"));
}

TEST(DataBuildTool, BuildsTheDataFilesAndTheLetterTables)
{
    pelmaro::fixture::TempDir dir;
    pelmaro::fixture::writeFile(dir.path() / "text.txt",
                                pelmaro::fixture::authoringText({{"x-ray", "", "b"}}));
    // The option and its file come before the two positional arguments, the source text and the
    // output folder. The tool puts the data files in a data folder below the latter.
    const std::string command = std::string(PELMARO_DATABUILD_TOOL) + " --letter-ranges " +
                                (dir.path() / "lr.cpp").string() + " " + (dir.path() / "text.txt").string() +
                                " " + (dir.path() / "out").string() + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char *name : {"Pelmaro.tbo", "PelmaroI.tbo", "PelmaroHI.tbo"})
        EXPECT_TRUE(fs::exists(dir.path() / "out/data" / name)) << name;
    const auto source = readWholeFile((dir.path() / "lr.cpp").string());
    ASSERT_TRUE(source);
    EXPECT_NE(source->find("    // x\n    {1, 1},\n"), std::string::npos);
}
#endif

} // namespace
} // namespace pelrida
