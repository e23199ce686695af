// The layout of the user's files: numbers, description blocks, index lines and the Data folder.

#include <UserEntryChanges.h>
#include <UserEntryFiles.h>

#include <gtest/gtest.h>

namespace pelmaro {
namespace {

// A case of the tables below is printed by its name.
template <typename Case>
requires requires(const Case &c)
{
    // Both case structs below have this member and so share one function, while types without it
    // keep GoogleTest's own printing.
    c.name;
}
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the case structs.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

struct BlockCase
{
    const char *name;
    // Bytes as typed, one per character, with CR LF as the line end. The flag below picks the
    // prefix the block opens with.
    std::string text;
    bool addition;
    std::string block;
};

class DescriptionBlockTest : public ::testing::TestWithParam<BlockCase>
{
};

TEST_P(DescriptionBlockTest, EncodesTypedTextAsEscapedRtf)
{
    const BlockCase &c = GetParam();
    // Each byte becomes \' and two upper-case hex digits, and a CR LF pair becomes " \par ".
    // "Ab\r\nc" gives 1 + 8 + 6 + 4 + 1 = 20 characters: the opening brace, two letters, the line
    // end, one letter and the closing brace.
    const std::string block =
        EncodeDescriptionBlock(c.text, c.addition ? AdditionBlockPrefix : NewEntryBlockPrefix);
    EXPECT_EQ(block, c.block);
    // The length function takes the flag instead of the prefix, but must agree with the encoder to
    // the byte, since index lines find a block by its length.
    EXPECT_EQ(DescriptionBlockLength(c.text, c.addition), c.block.size());
    for (const char ch : block)
        EXPECT_TRUE(ch >= 32 && ch < 127) << "every byte of a block is printable ASCII";
    EXPECT_EQ(DecodeDescriptionBlock(c.block, c.addition ? AdditionBlockPrefix : NewEntryBlockPrefix), c.text)
        << "the decoding gives back exactly the typed text";
}

// Line ends are converted as pairs: in "\r\r\n" the first CR is escaped and the rest becomes a
// paragraph mark. A typed backslash is escaped too, so a typed " \par " can't be mistaken for a
// real line end on the way back.
INSTANTIATE_TEST_SUITE_P(
    Blocks, DescriptionBlockTest,
    ::testing::Values(
        BlockCase{"EmptyTextGivesNoBlock", "", false, ""},
        BlockCase{"EmptyAdditionGivesNoBlock", "", true, ""},
        BlockCase{"NewEntryWithLineEnd", "Ab\r\nc", false, "{\\'41\\'62 \\par \\'63}"},
        BlockCase{"AdditionWithLineEnd", "Ab\r\nc", true, "{\\f60\\fs22 \\'41\\'62 \\par \\'63}"},
        BlockCase{"SingleLineEnd", "\r\n", false, "{ \\par }"},
        BlockCase{"LoneLineFeed", "\n", false, "{\\'0A}"},
        BlockCase{"LoneCarriageReturn", "\r", false, "{\\'0D}"},
        BlockCase{"CarriageReturnBeforePair", "\r\r\n", false, "{\\'0D \\par }"},
        BlockCase{"PairThenLineFeed", "\r\n\n", false, "{ \\par \\'0A}"},
        BlockCase{"TypedEscapeIsNotALineEnd", "\\'0D\\'0A", false,
                  "{\\'5C\\'27\\'30\\'44\\'5C\\'27\\'30\\'41}"},
        BlockCase{"HighBytesInUpperCaseHex", "\xE1\xFF\x01", false, "{\\'E1\\'FF\\'01}"},
        BlockCase{"BlanksAtLineEnds", "a \r\n b ", false, "{\\'61\\'20 \\par \\'20\\'62\\'20}"},
        BlockCase{"EmptyLines", "\r\n\r\nx\r\n", true, "{\\f60\\fs22  \\par  \\par \\'78 \\par }"},
        BlockCase{"RtfSpecials", "\\{}", false, "{\\'5C\\'7B\\'7D}"},
        BlockCase{"TypedParagraphMark", " \\par ", false, "{\\'20\\'5C\\'70\\'61\\'72\\'20}"},
        BlockCase{"GreekWithLineEnd", "\xD3\xE1\r\n\xDE", true, "{\\f60\\fs22 \\'D3\\'E1 \\par \\'DE}"}),
    [](const auto &param) { return std::string(param.param.name); });

struct NotABlockCase
{
    const char *name;
    // No expected text is needed, because the answer is nullopt for every row. That differs from
    // an empty string, which is what an empty block decodes to.
    std::string block;
    bool addition;
};

class NotADescriptionBlockTest : public ::testing::TestWithParam<NotABlockCase>
{
};

// Only what the encoding makes decodes; anything else is told apart, so that it is not taken for the
// user's text.
TEST_P(NotADescriptionBlockTest, DoesNotDecode)
{
    const NotABlockCase &c = GetParam();
    EXPECT_EQ(DecodeDescriptionBlock(c.block, c.addition ? AdditionBlockPrefix : NewEntryBlockPrefix),
              std::nullopt);
}

// Each text has exactly one encoding, and other spellings are refused even where their meaning
// seems plain. "{}" fails because empty text gives no block at all, "{\'0D\'0A}" because the pair
// is written as a paragraph mark, and lower-case hex because the encoder writes upper case.
INSTANTIATE_TEST_SUITE_P(
    Blocks, NotADescriptionBlockTest,
    ::testing::Values(NotABlockCase{"EmptyGroup", "{}", false},
                      NotABlockCase{"PrefixAlone", "{\\f60\\fs22 }", true},
                      NotABlockCase{"OtherRtf", "{\\b Equity}: extra.", false},
                      NotABlockCase{"LowerCaseHex", "{\\'e1}", false},
                      NotABlockCase{"EscapedLineEndPair", "{\\'0D\\'0A}", false},
                      NotABlockCase{"AdditionPrefixOnANewEntry", "{\\f60\\fs22 \\'41}", false},
                      NotABlockCase{"NewEntryPrefixOnAnAddition", "{\\'41}", true},
                      NotABlockCase{"CutShort", "{\\'41\\'4", false},
                      NotABlockCase{"NoClosingBrace", "{\\'41", false},
                      NotABlockCase{"AfterTheClosingBrace", "{\\'41}}", false},
                      NotABlockCase{"ParagraphMarkWithoutItsBlank", "{\\'41 \\par}", false},
                      NotABlockCase{"LoneText", "{A}", false}),
    [](const auto &param) { return std::string(param.param.name); });

TEST(UserEntryFilesTest, ZeroPadFillsToTheWidth)
{
    EXPECT_EQ(ZeroPad(7, 5), "00007");
    EXPECT_EQ(ZeroPad(0, 8), "00000000");
    EXPECT_EQ(ZeroPad(99999999, 8), "99999999");
    // In a line of fixed columns an extra digit would push every later field to the right, so
    // callers have to keep numbers within their width.
    EXPECT_EQ(ZeroPad(123456, 5), "123456") << "a number wider than its field is not cut";
}

TEST(UserEntryFilesTest, EnglishLineHas103ColumnsWithTheHeadwordTrimmedAndPadded)
{
    const std::string line = formatUserEnglishLine(12, 345, "  equity swap \t", 1, 20);
    // The columns are 5 for the anchor Id, 5 for the own Id, 80 for the headword, 8 for the
    // block's position and 5 for its length: 103 in all. Fields are cut by offset, so the position
    // starts at 90 and the length at 98.
    ASSERT_EQ(line.size(), UserEnglishLineLength);
    EXPECT_EQ(line.substr(0, 10), "0001200345");
    EXPECT_EQ(line.substr(10, 80), "equity swap" + std::string(69, ' '));
    EXPECT_EQ(line.substr(90), "0000000100020");
    EXPECT_EQ(userHeadword(line), "equity swap");
    EXPECT_EQ(userAdditionReference(line), "0000000100020");

    const std::string full(80, 'x');
    // A headword of 80 fills its field and leaves no blank before the position, so a reader can't
    // split the line at blanks.
    const std::string exact = formatUserEnglishLine(1, 2, full, 9, 0);
    ASSERT_EQ(exact.size(), UserEnglishLineLength);
    EXPECT_EQ(exact.substr(10, 80), full);

    const auto parsed = parseUserEnglishLine(line);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->AnchorId, 12u);
    EXPECT_EQ(parsed->OwnId, 345u);
    EXPECT_FALSE(parsed->Addition);
    EXPECT_EQ(parsed->BlockPosition, 1);
    EXPECT_EQ(parsed->BlockLength, 20);
    // Rebuilds a parsed line with another block position and leaves the rest as it was. This is
    // what renumbering needs when blocks in front grow, shrink or go.
    EXPECT_EQ(userEnglishLineText(*parsed, 77), line.substr(0, 90) + "00000077" + "00020");
}

TEST(UserEntryFilesTest, AdditionLineHasEqualIdsAndABlankHeadword)
{
    // Equal Ids are what makes the parser report an addition. The headword field stays blank,
    // since the dictionary entry named by the Id already has one.
    const std::string line = formatUserEnglishLine(28, 28, "", 5, 30);
    const auto parsed = parseUserEnglishLine(line);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->Addition);
    EXPECT_EQ(line.substr(10, 80), std::string(80, ' '));
    EXPECT_EQ(userHeadword(line), "");
    EXPECT_EQ(userAdditionReference(line), "0000000500030");
}

TEST(UserEntryFilesTest, DamagedEnglishLinesAreNotRead)
{
    // Each check below starts from this valid line and spoils one thing, so a refusal can be
    // traced to that one rule.
    const std::string good = formatUserEnglishLine(1, 2, "a", 1, 0);
    EXPECT_FALSE(parseUserEnglishLine(good.substr(0, 102))) << "too short";
    std::string letters = good;
    // Column 95 lies in the position field, columns 90 to 97.
    letters[95] = 'x';
    EXPECT_FALSE(parseUserEnglishLine(letters)) << "position not all digits";
    std::string blank = good;
    blank[2] = ' ';
    EXPECT_FALSE(parseUserEnglishLine(blank)) << "Id with a blank";
    EXPECT_FALSE(parseUserEnglishLine(formatUserEnglishLine(1, 0, "a", 1, 0))) << "own Id 0 ends the index";
    // 70000 still fits the five digits of its field, so the line's length and digits look right;
    // comparing the value with 65535 is what catches it. The same goes for the block length.
    EXPECT_FALSE(parseUserEnglishLine(formatUserEnglishLine(1, 70000, "a", 1, 0))) << "own Id beyond 16 bits";
    EXPECT_FALSE(parseUserEnglishLine(formatUserEnglishLine(1, 2, "a", 1, 70000))) << "length beyond 16 bits";
    EXPECT_TRUE(parseUserEnglishLine(formatUserEnglishLine(70000, 70000, "", 1, 0)))
        << "an addition line's Ids are its anchor, which only has to be a number";
}

TEST(UserEntryFilesTest, GreekLineKeepsTheHeadwordAsTypedAndReadersDropTrailingBlanks)
{
    const std::string headword = "\xEC\xF0\xFD\xF1\xE1  ";
    // A Greek line is two Ids of five digits and then the headword, unpadded and with its trailing
    // blanks kept. Its length therefore varies, up to 10 + 80 = 90, and it has no position or
    // length of a block.
    const std::string line = formatUserGreekLine(3, 101, headword);
    EXPECT_EQ(line, "00003"
                    "00101" +
                        headword);
    EXPECT_EQ(userHeadword(line), "\xEC\xF0\xFD\xF1\xE1");
    const std::string longest = formatUserGreekLine(3, 101, std::string(80, '\xE1'));
    EXPECT_EQ(longest.size(), 90u);
    const auto parsed = parseUserGreekLine(line);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->AnchorId, 3u);
    EXPECT_EQ(parsed->OwnId, 101u);
    EXPECT_FALSE(parseUserGreekLine("0000x00101abc"));
    EXPECT_FALSE(parseUserGreekLine("0000300000abc")) << "own Id 0 ends the index";
    EXPECT_FALSE(parseUserGreekLine("0000370000abc")) << "own Id beyond 16 bits";
}

TEST(UserEntryFilesTest, DataFolderIsJoinedWithOneSeparator)
{
    EXPECT_EQ(UserEntryDataFolder("/home/u/Pelmaro"), "/home/u/Pelmaro/Data/");
    EXPECT_EQ(UserEntryDataFolder("/home/u/Pelmaro/"), "/home/u/Pelmaro/Data/");
    pelrida::PelridaState state;
    // The folder is passed with the trailing separator UserEntryDataFolder puts on it, and each
    // file name follows directly. The three temporaries lie in the same folder as the files they
    // stand for.
    SetUserEntryPaths(state, UserEntryDataFolder("/f/"));
    EXPECT_EQ(state.CustomEnglishIndexFile, "/f/Data/PelmaroIC.tbo");
    EXPECT_EQ(state.CustomGreekIndexFile, "/f/Data/PelmaroHIC.tbo");
    EXPECT_EQ(state.CustomZizedarFile, "/f/Data/PelmaroC.tbo");
    EXPECT_EQ(state.TempEnglishIndexFile, "/f/Data/tempi.tbo");
    EXPECT_EQ(state.TempGreekIndexFile, "/f/Data/tempigr.tbo");
    EXPECT_EQ(state.TempZizedarFile, "/f/Data/templex.tbo");
    ClearUserEntryPaths(state);
    EXPECT_TRUE(state.CustomEnglishIndexFile.empty() && state.TempZizedarFile.empty());
}

TEST(UserEntryFilesTest, HeadwordsWithControlCharactersOrOver80AreRefused)
{
    // 80 is the width of the headword field in an English line; one character more would move the
    // position and length out of their columns. A tab or line end is refused at any length, as a
    // line end inside a headword would split its line in two.
    EXPECT_EQ(CheckHeadword(std::string(80, 'a')), UserChangeError::None);
    EXPECT_EQ(CheckHeadword("   "), UserChangeError::None) << "blanks count as filled";
    EXPECT_EQ(CheckHeadword(std::string(81, 'a')), UserChangeError::HeadwordTooLong);
    EXPECT_EQ(CheckHeadword("a\tb"), UserChangeError::HeadwordControl);
    EXPECT_EQ(CheckHeadword("a\r\nb"), UserChangeError::HeadwordControl);
}

} // namespace
} // namespace pelmaro
