// The reader and the control's plain text.

#include "Encoding.h"
#include "RichText.h"

#include <gtest/gtest.h>

#include <string>

namespace pelrida::rtf {
namespace {

// GoogleTest calls this for the last part of a case's test name, so T needs a member called name.
// The name has to be unique in its suite and made of letters, digits and underscores, or
// registration aborts.
template <typename T> std::string CaseName(const ::testing::TestParamInfo<T> &info)
{
    return info.param.name;
}

// Greek document prologue: font 0 is Greek, font 1 Western.
const std::string kPrologue = "{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset161 Arial;}"
                              "{\\f1\\fnil\\fcharset0 Tahoma;}}{\\colortbl ;\\red255\\green0\\blue0;}\r\n";

std::string Greek(const char *utf8)
{
    // The literals in this file are UTF-8, while the plain text under test holds one Windows-1253
    // byte per character; "α" goes from CE B1 to the single byte E1.
    return Utf8ToCp1253(utf8);
}

struct PlainCase
{
    const char *name;
    std::string source;
    std::string plain; // Windows-1253
};

void PrintTo(const PlainCase &c, std::ostream *os)
{
    *os << c.name;
}

class PlainTextCase : public ::testing::TestWithParam<PlainCase>
{
};

// The same source goes through PlainTextOfRtf and through LoadDocument with PlainText, and both
// have to give one expected text. Sources that are not RTF take both ways too, so LoadDocument has
// to accept them.
TEST_P(PlainTextCase, GivesTheControlsPlainText)
{
    EXPECT_EQ(PlainTextOfRtf(GetParam().source), GetParam().plain);
    EXPECT_EQ(PlainText(LoadDocument(GetParam().source)), GetParam().plain); // through the model
}

const PlainCase kPlainCases[] = {
    {"ParagraphsAreCrLfAndTheLastMarkIsNotText", kPrologue + "a\\par b\\par}", "a\r\nb"},
    {"DoubleParAtTheEndLeavesOneCrLf", kPrologue + "a\\par \\par}", "a\r\n"},
    {"LastParagraphWithoutMark", kPrologue + "a\\par b}", "a\r\nb"},
    {"LineIsCrLf", kPrologue + "a\\line b}", "a\r\nb"},
    {"TabIsTab", kPrologue + "a\\tab b}", "a\tb"},
    {"VerticalTabByteIsLineBreak", kPrologue + "\\f0 a\\'0bb\\'e1\\'0b}", "a\r\nb" + Greek("α") + "\r\n"},
    {"PageIsParagraph", kPrologue + "a\\page b\\sect c}", "a\r\nb\r\nc"},
    {"DelimitingSpaceIsNotText", kPrologue + "\\b  a\\b0 b}", " ab"},
    {"SourceLineEndsAreNotText", kPrologue + "a\r\nb\rc\nd}", "abcd"},
    {"BackslashLineEndIsParagraph", kPrologue + "a\\\r\nb}", "a\r\nb"},
    {"GreekHexEscapes", kPrologue + "\\f0 \\'e1\\'e2\\'C3}", Greek("αβΓ")},
    {"RawGreekBytes", kPrologue + "\\f0 " + Greek("λέξη") + "}", Greek("λέξη")},
    {"WesternFontDecodesAs1252", kPrologue + "\\f1 \\'e9\\'41}", "?A"},
    {"FontWithoutCharsetUsesDocumentCodePage",
     "{\\rtf1\\ansi\\ansicpg1253{\\fonttbl{\\f0 Arial;}}\\f0 \\'e1}", Greek("α")},
    {"FontCodePageOverridesCharset", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0\\cpg1253 Arial;}}\\f0 \\'e1}",
     Greek("α")},
    {"FontCodePageBeforeCharsetOverridesIt",
     "{\\rtf1\\ansi\\ansicpg1253{\\fonttbl{\\f0\\cpg1252\\fcharset161 Arial;}}\\f0 \\'e1}", "?"},
    {"DefaultFontAppliesBeforeAnyFontWord", "{\\rtf1\\ansi\\deff3{\\fonttbl{\\f3\\fcharset161 Arial;}}\\'e1}",
     Greek("α")},
    {"GroupRestoresFont", kPrologue + "\\f0 {\\f1 \\'e1}\\'e1}", "?" + Greek("α")},
    {"UnicodeWithFallbackSkipped", kPrologue + "\\u945?\\u-3959?b}", Greek("α") + "?b"},
    {"UnicodeSkipCountTwo", kPrologue + "\\uc2\\u946\\'3f\\'3fc}", Greek("β") + "c"},
    {"UnicodeSkipCountZero", kPrologue + "\\uc0\\u947 x}", Greek("γ") + "x"},
    {"UnicodeSkipEndsAtGroupEnd", kPrologue + "{\\uc3\\u948}x}", Greek("δ") + "x"},
    {"UnicodeSkipCountsAControlWordAsOne", kPrologue + "\\u949\\tab x}", Greek("ε") + "x"},
    {"SurrogatePairIsOneUnheldCharacter", kPrologue + "\\u-10179?\\u-8704?z}", "?z"},
    {"LoneSurrogateIsUnheld", kPrologue + "\\u-10179?z}", "?z"},
    {"NulCharacterIsNotText", kPrologue + "a\\'00b\\u0?c{\\u}d}", "abcd"},
    {"HugeUnicodeValueIsUnheld", kPrologue + "\\u99999999999?z}", "?z"},
    {"CharacterOutsideCp1253IsQuestionMark", kPrologue + "\\u1488?\\u8364?}", "?\x80"},
    {"EscapedSymbols", kPrologue + "\\\\\\{\\}\\~x\\-y\\_z}", "\\{}\xa0xy-z"},
    {"NamedPunctuation", kPrologue + "\\lquote\\rquote\\ldblquote\\rdblquote\\endash\\emdash\\bullet}",
     "\x91\x92\x93\x94\x96\x97\x95"},
    {"IgnorableDestinationSkipped", kPrologue + "a{\\*\\unknown b{c}d}e}", "ae"},
    {"KnownDestinationsSkipped",
     kPrologue + "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}{\\pict\\wmetafile8 0a0b}"
                 "{\\header h}{\\footnote f}a}",
     "a"},
    {"CommentSkipped", kPrologue + "a{\\comment C}b}", "ab"},
    {"AuthorSkipped", kPrologue + "a{\\author A}b}", "ab"},
    {"BookmarkStartSkipped", kPrologue + "a{\\bkmkstart BK}{\\bkmkend BK}b}", "ab"},
    {"AnnotationSkipped", kPrologue + "a{\\annotation N}{\\atnid I}{\\atnauthor W}b}", "ab"},
    {"DatastoreSkipped", kPrologue + "a{\\datastore D}{\\do O}b}", "ab"},
    {"CreationTimeSkipped", kPrologue + "a{\\creatim\\yr2001 T}{\\buptim B}{\\doccomm C}b}", "ab"},
    {"UnknownDestinationWithoutStarShowsText", kPrologue + "{\\unknownword b}}", "b"},
    {"FieldShowsItsResult", kPrologue + "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}", "link"},
    {"ListNumberTextSkipped", kPrologue + "{\\listtext 1.\\tab}{\\pntext *\\tab}item}", "item"},
    {"BinarySkipped", kPrologue + "a{\\*\\blob\\bin4 {}\\x}b\\bin3 }}}c}", "abc"},
    {"HugeBinaryStopsAtEnd", kPrologue + "a\\bin999999999 bcd", "a"},
    {"UnterminatedGroups", kPrologue + "a{\\b b{\\i c", "abc"},
    {"TextAfterTheDocumentIsIgnored", kPrologue + "a}}}b{c", "a"},
    {"EmptyDocument", "{\\rtf1}", ""},
    {"BrokenHexEscapeDropped", kPrologue + "a\\'zb\\'4}", "azb"},
    {"TableCellsByTabRowsByCrLf",
     kPrologue + "x\\par\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row"
                 "\\trowd\\cellx1000\\cellx2000\\pard\\intbl c\\cell d\\cell\\row\\pard y\\par}",
     "x\r\na\tb\r\nc\td\r\ny"},
    {"ParagraphsInsideACell", kPrologue + "\\trowd\\cellx1000\\pard\\intbl a\\par b\\cell\\row\\pard\\par}",
     "a\r\nb\r\n"},
    {"NotRichTextIsPlainText", "hello\r\nworld", "hello\r\nworld"},
    {"PlainTextLoneLineEnds", "a\rb\nc", "a\r\nb\r\nc"},
    {"PlainTextKeepsGreek", Greek("αβ\r\n"), Greek("αβ\r\n")},
    {"LeadingBlankIsNotRichText", " {\\rtf1 a}", " {\\rtf1 a}"},
    {"PlainTextDropsNul", std::string("a\0b", 3), "ab"},
    {"EmptySource", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Rules, PlainTextCase, ::testing::ValuesIn(kPlainCases), CaseName<PlainCase>);

TEST(RtfReader, TooDeepNestingIsTakenAsPlainText)
{
    std::string source = "{\\rtf1 " + std::string(kMaxGroupDepth + 5, '{') + "x" + "}";
    Document doc;
    EXPECT_FALSE(ReadRtf(source, doc));
    std::string plain = PlainTextOfRtf(source);
    EXPECT_EQ(plain.substr(0, 6), "{\\rtf1");
    // The fallback leaves this source untouched, since it has no line ends to turn into CR LF and
    // no NUL to drop.
    EXPECT_EQ(plain, source);
}

TEST(RtfReader, NestingJustWithinTheLimitIsRead)
{
    // With the outer group this opens exactly kMaxGroupDepth groups. Just one of them is closed,
    // which the reader accepts.
    std::string source = "{\\rtf1 " + std::string(kMaxGroupDepth - 1, '{') + "x" + "}";
    Document doc;
    EXPECT_TRUE(ReadRtf(source, doc));
    EXPECT_EQ(PlainText(doc), "x");
}

TEST(RtfReader, SourceNotBeginningWithRtfIsRejected)
{
    Document doc;
    EXPECT_FALSE(ReadRtf("{\\rtx1 a}", doc));
    EXPECT_FALSE(ReadRtf("", doc));
    EXPECT_TRUE(ReadRtf("{\\rtf", doc));
}

// The description document of an entry with a user addition: the plain text carries the heading
// followed by a blank and a line break, so the addition starts 21 characters after the heading.
TEST(RtfReader, AdditionHeadingPositionsInPlainText)
{
    const std::string heading =
        " \\par {\\i\\ul\\f0 \\'D3\\'F5\\'EC\\'F0\\'EB\\'DE\\'F1\\'F9\\'F3\\'E7\\'20\\'E4\\'E9\\'EA"
        "\\'DE\\'20\\'F3\\'E1\\'F2\\'3A} \\par \\i0\\ul0 ";
    // Guards the literal against edits: 16 characters before the text, 20 escapes of 4 characters,
    // and 15 after it, 111 in all.
    ASSERT_EQ(heading.size(), 111u);
    const std::string doc = kPrologue + "\r\n\\f0\\fs22 \\'eb\\'dd\\'ee\\'e7" + heading +
                            "{\\f60\\fs22 \\'41\\'62 \\par \\'63}" + " " + "\\par \\par}" + "\r\n";
    const std::string plain = PlainTextOfRtf(doc);
    // The heading is 20 characters and, in Windows-1253, 20 bytes, so p + 21 below steps over it
    // and the blank after it. In UTF-8 the Greek letters would take two bytes and the offset would
    // not fit.
    const std::string headingText = Greek("Συμπλήρωση δική σας:");
    EXPECT_EQ(plain, Greek("λέξη") + " \r\n" + headingText + " \r\nAb \r\nc \r\n");
    size_t p = plain.find(headingText);
    ASSERT_NE(p, std::string::npos);
    EXPECT_EQ(plain.substr(p + 21), "\r\nAb \r\nc \r\n");
}

TEST(RtfReader, FormattingRunsAndParagraphs)
{
    Document doc;
    ASSERT_TRUE(ReadRtf(kPrologue +
                            "\\pard\\qc\\li720\\ri360\\fi-360\\sb120\\sa240\\sl-280\\f0\\fs22 a{\\b b}{\\i "
                            "c}{\\ul d\\ulnone e}\\cf1\\f1\\fs30 f\\par}",
                        doc));
    ASSERT_EQ(doc.blocks.size(), 1u);
    const auto &p = std::get<Paragraph>(doc.blocks[0]);
    EXPECT_EQ(p.format.alignment, Alignment::Center);
    EXPECT_EQ(p.format.leftIndent, 720);
    EXPECT_EQ(p.format.rightIndent, 360);
    EXPECT_EQ(p.format.firstIndent, -360);
    EXPECT_EQ(p.format.spaceBefore, 120);
    EXPECT_EQ(p.format.spaceAfter, 240);
    EXPECT_EQ(p.format.lineSpacing, -280);
    // Has to stop the test on a mismatch: the loop runs over p.runs and indexes expected with the
    // same number, so a seventh run would read past the array.
    ASSERT_EQ(p.runs.size(), 6u);
    struct Expected
    {
        std::u32string text;
        bool bold, italic, underline;
        int font, halfPoints, color;
    };
    const Expected expected[] = {
        {U"a", false, false, false, 0, 22, 0}, {U"b", true, false, false, 0, 22, 0},
        {U"c", false, true, false, 0, 22, 0},  {U"d", false, false, true, 0, 22, 0},
        {U"e", false, false, false, 0, 22, 0}, {U"f", false, false, false, 1, 30, 1}};
    for (size_t i = 0; i < p.runs.size(); ++i) {
        SCOPED_TRACE(i);
        // Qualified because inside a test body plain Run finds the member function of
        // testing::Test.
        const rtf::Run &r = p.runs[i];
        EXPECT_EQ(r.text, expected[i].text);
        EXPECT_EQ(r.format.bold, expected[i].bold);
        EXPECT_EQ(r.format.italic, expected[i].italic);
        EXPECT_EQ(r.format.underline, expected[i].underline);
        EXPECT_EQ(r.format.font, expected[i].font);
        EXPECT_EQ(r.format.halfPoints, expected[i].halfPoints);
        EXPECT_EQ(r.format.color, expected[i].color);
    }
    ASSERT_EQ(doc.fonts.size(), 2u);
    // The family is the font word without its leading f, \fswiss giving "swiss"; then come the
    // charset and the pitch from \fprq, 0 when that word is absent.
    EXPECT_EQ(doc.fonts[0], (Font{"Arial", "swiss", 161, 0}));
    EXPECT_EQ(doc.fonts[1], (Font{"Tahoma", "nil", 0, 0}));
    // The empty entry before the first semicolon of the colour table is not stored, so \cf1 means
    // colors[0].
    ASSERT_EQ(doc.colors.size(), 1u);
    EXPECT_EQ(doc.colors[0], (Color{255, 0, 0}));
}

TEST(RtfReader, PlainAndPardReset)
{
    Document doc;
    // \plain comes in the middle of a paragraph and splits it into two runs, while the paragraph's
    // \qr stays in force. \pard then affects the second paragraph and not the one already ended.
    ASSERT_TRUE(ReadRtf(kPrologue + "\\qr\\b\\f1\\fs40 a\\plain b\\par\\pard c}", doc));
    ASSERT_EQ(doc.blocks.size(), 2u);
    const auto &p1 = std::get<Paragraph>(doc.blocks[0]);
    const auto &p2 = std::get<Paragraph>(doc.blocks[1]);
    EXPECT_EQ(p1.format.alignment, Alignment::Right);
    ASSERT_EQ(p1.runs.size(), 2u);
    // The reset gives the document's default font from \deff0 and 24 half-points, which is 12
    // points, with no colour.
    EXPECT_EQ(p1.runs[1].format, (CharFormat{0, 24, false, false, false, 0}));
    EXPECT_EQ(p2.format.alignment, Alignment::Left);
}

TEST(RtfReader, FontTableVariants)
{
    Document doc;
    // Font 0 stands in the table without braces and ends at its semicolon; font 2 has no semicolon
    // and ends at its brace. The text of \panose and \falt inside font 1 must not get into the
    // name Arial.
    ASSERT_TRUE(
        ReadRtf("{\\rtf1\\ansi\\ansicpg1253{\\fonttbl\\f0\\froman\\fcharset161 Times New Roman;"
                "{\\f1\\fswiss\\fprq2\\fcharset0{\\*\\panose 020b0604}{\\*\\falt Helv}Arial;}"
                "{\\f2\\fcharset161 \\'c1\\'f1\\'e9\\'e1\\'eb}{\\f3\\fcharset0\\cpg1253 \\'c1;}}\\f2 x}",
                doc));
    ASSERT_EQ(doc.fonts.size(), 4u);
    EXPECT_EQ(doc.fonts[0], (Font{"Times New Roman", "roman", 161, 0}));
    EXPECT_EQ(doc.fonts[1], (Font{"Arial", "swiss", 0, 2}));
    EXPECT_EQ(doc.fonts[2].name, "Αριαλ");
    EXPECT_EQ(doc.fonts[3], (Font{"Α", "nil", 0, 0, 1253})); // the name in the font's code page
    EXPECT_EQ(std::get<Paragraph>(doc.blocks[0]).runs[0].format.font, 2);
}

TEST(RtfReader, ModelHoldsCharactersOutsideCp1253)
{
    Document doc;
    ASSERT_TRUE(ReadRtf(kPrologue + "\\u1488?\\u-10179?\\u-8704?}", doc));
    const auto &p = std::get<Paragraph>(doc.blocks[0]);
    ASSERT_EQ(p.runs.size(), 1u);
    // The model keeps whole code points: 1488 is 5D0, and the surrogates join as 10000 + 3D * 400
    // + 200 = 1F600, all in hex. Question marks arise later, in the conversion to Windows-1253.
    EXPECT_EQ(p.runs[0].text, U"\u05D0\U0001F600");
}

TEST(RtfReader, TableStructure)
{
    Document doc;
    ASSERT_TRUE(ReadRtf(kPrologue +
                            "\\trowd\\cellx1200\\cellx8414\\pard\\intbl a\\cell\\b b\\par c\\cell\\row\\pard "
                            "d\\par}",
                        doc));
    ASSERT_EQ(doc.blocks.size(), 2u);
    const auto &t = std::get<Table>(doc.blocks[0]);
    ASSERT_EQ(t.rows.size(), 1u);
    ASSERT_EQ(t.rows[0].cells.size(), 2u);
    EXPECT_EQ(t.rows[0].cells[0].rightEdge, 1200);
    EXPECT_EQ(t.rows[0].cells[1].rightEdge, 8414);
    ASSERT_EQ(t.rows[0].cells[1].paragraphs.size(), 2u);
    // c follows \par in the same cell, and neither \par nor the new paragraph clears the bold set
    // before b.
    EXPECT_TRUE(t.rows[0].cells[1].paragraphs[1].runs[0].format.bold);
}

// The printed entry's header: cells that a later group or no \row closes.
TEST(RtfReader, LooseTableOfThePrintedHeader)
{
    // The \cellx words stand inside a group with no \trowd before them, and the source has more
    // closing braces than open groups; the reader has to accept both.
    const std::string head = kPrologue +
                             " \\ql {\\b\\ul\\f0\\fs24\\cf0 T} \\par \\par \\par \\ql "
                             "{\\i\\ul\\f0\\cellx1200\\cellx8414\\pard\\intbl\\fs24\\cf0 L:\\ul0\\cell}"
                             "{\\b\\f0\\fs22\\cf0     t1\\cell\\row\\trowd} \\par"
                             "{\\i\\ul\\f0\\cellx1200\\cellx8414\\pard\\intbl\\fs22\\cf0 A:\\ul0\\cell}"
                             "{\\b\\f0\\fs22\\cf0 t2} \\par \\par"
                             "{\\i\\ul\\f0\\cellx1200\\cellx8414\\pard\\intbl\\fs22\\cf0 D:\\ul0\\cell}"
                             "{\\f0\\fs22\\cf0 }body\\par}}}";
    Document doc;
    ASSERT_TRUE(ReadRtf(head, doc));
    // t1 ends with \cell and \row, so it is the second cell, after a tab; its four blanks are the
    // five in the source less the delimiting one. t2 ends with \par alone, so the row stops after
    // A: and t2 starts a line.
    EXPECT_EQ(PlainText(doc), " T \r\n\r\n\r\nL:\t    t1\r\n \r\nA:\r\nt2 \r\n\r\nD:\r\nbody");
}

TEST(RtfReader, PlainTextDocumentHasOneParagraphPerLine)
{
    // Two line ends make three paragraphs; the empty line keeps its own block, and the tab stays a
    // character inside the last paragraph.
    Document doc = PlainTextDocument("a\r\n\r\nb\tc");
    ASSERT_EQ(doc.blocks.size(), 3u);
    EXPECT_TRUE(std::get<Paragraph>(doc.blocks[1]).IsEmpty());
    EXPECT_EQ(PlainText(doc), "a\r\n\r\nb\tc");
}

} // namespace
} // namespace pelrida::rtf
