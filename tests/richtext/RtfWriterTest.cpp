// The writer: the shape of the streamed-out RTF, the printing rules that read it (the engine's own),
// round trips.

#include "Encoding.h"
#include "PrintDocument.h"
#include "RichText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pelrida::rtf {
namespace {

// Builds the part of a test's name that comes from its row. GoogleTest accepts no spaces or
// punctuation there and no duplicates within a suite, so a new row needs a unique name of letters
// and digits.
template <typename T> std::string CaseName(const ::testing::TestParamInfo<T> &info)
{
    return info.param.name;
}

std::string Greek(const char *utf8)
{
    return Utf8ToCp1253(utf8);
}

// The opening group stays unclosed, and a case appends its body and the brace. Font 0 has charset
// 0, while 1 and 60 have the Greek charset 161; the gap up to 60 lets the tests see the writer's
// renumbering. Colour 1 is blue.
const std::string kPrologue = "{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Tahoma;}"
                              "{\\f1\\fswiss\\fcharset161 Arial;}{\\f60\\fnil\\fcharset161 MS Sans Serif;}}"
                              "{\\colortbl ;\\red0\\green0\\blue255;}\r\n";

TEST(RtfWriter, HeaderInTheControlsShape)
{
    // Font 1 is the only one the text uses, so it comes out as \f0 and the table has a single
    // entry.
    const std::string out = WriteRtf(LoadDocument(kPrologue + "\\f1\\fs22 \\'e1\\cf1 b\\par}"));
    EXPECT_EQ(
        out.rfind("{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset161 Arial;}}\r\n"
                  "{\\colortbl ;\\red0\\green0\\blue255;}\r\n\\viewkind4\\uc1\\pard\\f0\\fs22 \\'e1\\cf1 b",
                  0),
        0u)
        << out;
    // The last nine characters are \par, CR LF, the closing brace and CR LF.
    EXPECT_EQ(out.substr(out.size() - 9), "\\par\r\n}\r\n");
}

struct PrintCase
{
    const char *name;
    std::string source;
    // The digit as a character, as GreekFontNumber returns it. '0' is also expected where no font
    // of the Greek charset is used, as in NoGreekFont, whose text is in Tahoma with charset 0.
    char greekFont;
};

// GoogleTest finds this by the argument's type and prints the row's name in messages in place of
// the struct's raw bytes.
void PrintTo(const PrintCase &c, std::ostream *os)
{
    *os << c.name;
}

class PrintRules : public ::testing::TestWithParam<PrintCase>
{
};

// The printing routine finds the Greek font number and a split point in the writer's output;
// the split leaves the prologue in front and the text behind.
TEST_P(PrintRules, GreekFontAndSplitPointFoundInWriterOutput)
{
    const std::string out = WriteRtf(LoadDocument(GetParam().source));
    SCOPED_TRACE(out);
    EXPECT_EQ(pelmaro::GreekFontNumber(out), GetParam().greekFont);
    const std::optional<size_t> split = pelmaro::PrintSplitPoint(out);
    ASSERT_TRUE(split.has_value());
    // The split point is the index of the brace that closes the colour table. That brace ends the
    // head and also starts the body, which is why the two substrings overlap by one character.
    const std::string head = out.substr(0, *split + 1);
    const std::string body = out.substr(*split);
    // Colour entries contain no braces, so the first closing brace after the table's start is the
    // table's own.
    EXPECT_EQ(head.find('}', head.rfind("{\\colortbl")), head.size() - 1);
    EXPECT_EQ(head.back(), '}') << "the split is at the end of the colour table";
    EXPECT_EQ(head.find("\\viewkind4"), std::string::npos);
    EXPECT_EQ(body.rfind("}\r\n\\viewkind4\\uc1", 0), 0u);
}

// The expected digit follows from the order in which the text uses the fonts. In GreekFontSecond,
// Tahoma comes first and becomes 0, so font 60 becomes 1. In TableFirst the font inside the cell
// counts first, and the Greek one after the table is again 1.
const PrintCase kPrintCases[] = {
    {"GreekFontFirst", kPrologue + "\\f1\\fs22 \\'e1\\f0 b\\par}", '0'},
    {"GreekFontSecond", kPrologue + "\\f0\\fs22 a\\f60 \\'e1\\par}", '1'},
    {"NoGreekFont", kPrologue + "\\f0\\fs22 a\\par}", '0'},
    {"EmptyDocument", "{\\rtf1}", '0'},
    {"ControlsOwnFont", "{\\rtf1 a}", '0'},
    {"SmallAndLargeSizes", kPrologue + "\\f60\\fs16 a\\fs72 b\\par}", '0'},
    {"TableFirst", kPrologue + "\\trowd\\cellx1000\\pard\\intbl\\f0 a\\cell\\row\\pard\\f60 b\\par}", '1'},
};

INSTANTIATE_TEST_SUITE_P(Documents, PrintRules, ::testing::ValuesIn(kPrintCases), CaseName<PrintCase>);

// A font number with two digits does not have the shape that printing reads; the writer numbers
// the fonts in use from 0, so a description's font 60 is written with a short number.
TEST(RtfWriter, FontsAreRenumberedInOrderOfUse)
{
    // The text uses 60 and then 0, so they become 0 and 1.
    const std::string out = WriteRtf(LoadDocument(kPrologue + "\\f60\\fs22 \\'e1\\f0 a\\par}"));
    EXPECT_NE(out.find("{\\f0\\fnil\\fcharset161 MS Sans Serif;}{\\f1\\fswiss\\fcharset0 Tahoma;}"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("Arial"), std::string::npos) << "unused fonts are left out";
}

// Tab and vertical tab in a font name are bytes of the name, not a tab or a line break.
TEST(RtfWriter, FontNamesKeepControlCharacters)
{
    Document doc;
    doc.fonts.push_back(Font{"A\tB\vC\x01", "swiss", kGreekCharset, 0});
    Paragraph p;
    p.runs.push_back(rtf::Run{CharFormat{0, 24, false, false, false, 0}, U"x"});
    // The paragraph's end format is the run's, so the document uses one font and the table read
    // back must have exactly one entry.
    p.endFormat = p.runs[0].format;
    doc.blocks.emplace_back(p);
    Document again;
    ASSERT_TRUE(ReadRtf(WriteRtf(doc), again));
    ASSERT_EQ(again.fonts.size(), 1u);
    EXPECT_EQ(again.fonts[0], doc.fonts[0]) << WriteRtf(doc);
}

TEST(RtfWriter, EscapesText)
{
    const std::string out =
        WriteRtf(LoadDocument(kPrologue + "\\f1 a\\\\b\\{c\\}\\tab d\\line e\\u1488?f\\'80}"));
    EXPECT_NE(out.find("a\\\\b\\{c\\}\\tab d\\line e\\u1488?f\\'80"), std::string::npos) << out;
}

// The printed document that the engine builds around the pane's RTF, as printing hands it over.
TEST(RtfWriter, PrintedDocumentBuiltAroundTheOutputReadsBack)
{
    const std::string pane =
        pelmaro::StringListText(WriteRtf(LoadDocument(kPrologue + "\\f1\\fs22 \\'eb\\'dd\\'ee\\'e7\\par}")));
    const pelmaro::PrintedDocument doc = pelmaro::BuildPrintDocument(pane, "t1", "t2", "T");
    // Without this flag the comparison below would have no labels to find, so the test stops here
    // and shows the pane's RTF.
    ASSERT_TRUE(doc.WithHeader) << pane;
    Document printed;
    ASSERT_TRUE(ReadRtf(doc.Document, printed));
    const std::string plain = PlainText(printed);
    // The title T stands on the first line, t1 follows the first label and t2 the second; the
    // pane's own text comes last, under the third.
    EXPECT_EQ(plain, Greek(" T \r\n\r\n\r\nΛήμμα:\t    t1\r\n \r\nΑπόδοση:\r\nt2 \r\n\r\nΠεριγραφή:\r\nλέξη"))
        << doc.Document;
}

struct RoundTripCase
{
    const char *name;
    std::string source;
};

void PrintTo(const RoundTripCase &c, std::ostream *os)
{
    *os << c.name;
}

class RoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
};

// The font of a run as a value, so documents with different font tables can be compared.
std::string FontKey(const Document &d, int index)
{
    // An index outside the font table stands for the control's own font. It gets a fixed key, so
    // two documents that name no font compare as equal.
    if (index < 0 || index >= static_cast<int>(d.fonts.size()))
        return "control";
    const Font &f = d.fonts[static_cast<size_t>(index)];
    return f.name + "/" + f.family + "/" + std::to_string(f.charset) + "/" + std::to_string(f.codePage);
}

// Writes out paragraph formats, runs and cell edges as text, with fonts and colours given by
// value, not by index. Two documents that number their fonts differently then compare as equal,
// and a mismatch can be read in the failure message.
std::string Describe(const Document &d)
{
    std::string s;
    auto para = [&](const Paragraph &p) {
        s += "[P " + std::to_string(static_cast<int>(p.format.alignment)) + " " +
             std::to_string(p.format.leftIndent) + " " + std::to_string(p.format.firstIndent) + "]";
        for (const rtf::Run &r : p.runs) {
            s += "(" + FontKey(d, r.format.font) + " " + std::to_string(r.format.halfPoints) +
                 (r.format.bold ? "b" : "") + (r.format.italic ? "i" : "") + (r.format.underline ? "u" : "");
            // Colour 0 means that none is set. The others count from 1, so colour 1 is colors[0].
            if (r.format.color > 0) {
                const Color &c = d.colors[static_cast<size_t>(r.format.color - 1)];
                s += " #" + std::to_string(c.red) + "," + std::to_string(c.green) + "," +
                     std::to_string(c.blue);
            }
            s += ")";
            for (char32_t c : r.text)
                AppendUtf8(s, c);
        }
    };
    for (const Block &b : d.blocks) {
        if (const auto *p = std::get_if<Paragraph>(&b)) {
            para(*p);
            continue;
        }
        s += "[T";
        for (const TableRow &row : std::get<Table>(b).rows) {
            s += "[R";
            for (const TableCell &cell : row.cells) {
                s += "[C" + std::to_string(cell.rightEdge);
                for (const Paragraph &p : cell.paragraphs)
                    para(p);
                s += "]";
            }
            s += "]";
        }
        s += "]";
    }
    return s;
}

TEST_P(RoundTrip, ReadingTheWriterOutputGivesTheSameDocument)
{
    Document original;
    ASSERT_TRUE(ReadRtf(GetParam().source, original));
    const std::string once = WriteRtf(original);
    Document again;
    ASSERT_TRUE(ReadRtf(once, again)) << once;
    // The original still has the source's font table, with unused entries and other numbers, so it
    // is compared through Describe and not with the equality operator.
    EXPECT_EQ(Describe(again), Describe(original)) << once;
    EXPECT_EQ(PlainText(again), PlainText(original));
    // The writer's own output is a fixed point: model and text stay as they are.
    Document third;
    ASSERT_TRUE(ReadRtf(WriteRtf(again), third));
    // Once the writer has renumbered the fonts and dropped the unused ones, a further round must
    // change nothing, so whole documents can be compared here, tables included.
    EXPECT_EQ(third, again);
    EXPECT_EQ(WriteRtf(third), once);
}

// Some rows guard the ends of a document. NoFinalMark must not gain an empty paragraph from the
// \par that the writer adds, and TrailingEmptyParagraphs must not lose one. In FontCodePage the
// charset is 0 and \cpg1253 alone makes the bytes Greek, so the writer has to keep the code page.
const RoundTripCase kRoundTrips[] = {
    {"Formatting", kPrologue +
                       "\\pard\\qc\\li720\\fi-360\\f1\\fs22 \\'e1{\\b\\i b}{\\ul\\cf1 c}\\f0\\fs30 d\\par "
                       "\\pard\\qj e\\tab f\\line g\\par}"},
    {"TrailingEmptyParagraphs", kPrologue + "\\f1 a\\par \\par \\par}"},
    {"NoFinalMark", kPrologue + "\\f1 a}"},
    {"Empty", "{\\rtf1}"},
    {"UnheldCharacters", kPrologue + "\\f1 \\u1488?\\u-10179?\\u-8704? \\f0 \\'e9}"},
    {"Table", kPrologue +
                  "x\\par\\trowd\\cellx1200\\cellx8414\\pard\\intbl\\b a\\cell\\b0 b\\par c\\cell\\row"
                  "\\trowd\\cellx1200\\cellx8414\\pard\\intbl d\\cell e\\cell\\row\\pard y\\par}"},
    {"TableAtTheEnd", kPrologue + "\\trowd\\cellx1000\\pard\\intbl a\\cell\\row}"},
    {"FontCodePage",
     "{\\rtf1\\ansi\\ansicpg1253{\\fonttbl{\\f0\\fnil\\fcharset0\\cpg1253 \\'c1;}}\\f0 \\'e1}"},
    {"Symbols", kPrologue + "\\f1 a\\\\b\\{c\\}\\~d}"},
};

INSTANTIATE_TEST_SUITE_P(Documents, RoundTrip, ::testing::ValuesIn(kRoundTrips), CaseName<RoundTripCase>);

} // namespace
} // namespace pelrida::rtf
