// A header read once and bodies read from its state give what reading each document whole gives:
// on every description of the shipped dictionary, on generated descriptions, and on every split
// point of tricky and random documents; and so does one body reader used for body after body.

#include <DataFiles.h>
#include <DictionaryLoader.h>
#include <GeneratedDescriptions.h>
#include <RichText.h>
#include <RichTextPrinters.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace pelrida::rtf {
namespace {

// Both ways of reading header + body agree, model and plain text; and the plain text read
// straight agrees with the plain text of the model.
void ExpectSameAsWhole(const ParsedRtfHeader &parsed, const std::string &header, const std::string &body)
{
    const std::string whole = header + body;
    const Document doc = LoadDocument(whole);
    const std::string plain = PlainText(doc);
    EXPECT_EQ(parsed.PlainTextOfBody(body), plain) << whole;
    EXPECT_EQ(PlainTextOfRtf(whole), plain) << whole;
    EXPECT_EQ(parsed.LoadBody(body), doc) << whole;
}

// Every split point of the source: the part before it taken as the header.
void ExpectEverySplitSameAsWhole(const std::string &source)
{
    for (size_t split = 0; split <= source.size(); ++split) {
        SCOPED_TRACE(split);
        const std::string header = source.substr(0, split);
        ExpectSameAsWhole(ParsedRtfHeader(header), header, source.substr(split));
        if (::testing::Test::HasFailure())
            return;
    }
}

TEST(ParsedRtfHeader, EveryDescriptionOfTheShippedDictionary)
{
    PelridaState state;
    state.ProgramDir = std::string(PELMARO_MEDIUM_DIR) + "/";
    pelmaro::DictionaryIndex index;
    pelmaro::LoadZizedar(index, state);
    ASSERT_TRUE(pelmaro::LoadRtfHeader(state));
    const std::string header = state.RtfHeader + "\r\n"; // as the description search joins them
    const ParsedRtfHeader parsed(header);
    RtfBodyReader reader(parsed);
    const std::string zizedar = pelmaro::dataFilePath(state, ZizedarFileName);
    int bodies = 0;
    for (size_t i = 1; i < index.EnglishIndex.size() && index.EnglishIndex[i].Id != 0; ++i) {
        const auto &entry = index.EnglishIndex[i];
        const auto body = ReadZizedarBody(zizedar, entry.DescrOffset, entry.DescrLength);
        ASSERT_TRUE(body.has_value()) << entry.Headword;
        SCOPED_TRACE(entry.Headword);
        ExpectSameAsWhole(parsed, header, *body + " }\r\n");
        ExpectSameAsWhole(parsed, header, *body + " \\par \\par}");
        EXPECT_EQ(reader.PlainTextOfBody(*body + " }\r\n"), PlainTextOfRtf(header + *body + " }\r\n"));
        ++bodies;
    }
    EXPECT_GE(bodies, 400);
}

TEST(ParsedRtfHeader, GeneratedDescriptions)
{
    const std::string header = "{" + pelmaro::fixture::header603() + "\r\n";
    const ParsedRtfHeader parsed(header);
    RtfBodyReader reader(parsed);
    for (const auto &entry : pelmaro::fixture::generatedEntries(300, 1500)) {
        ExpectSameAsWhole(parsed, header, entry.Body + " }\r\n");
        EXPECT_EQ(reader.PlainTextOfBody(entry.Body + " }\r\n"),
                  PlainTextOfRtf(header + entry.Body + " }\r\n"));
    }
}

// One body reader, body after body: what a body leaves behind (fonts and colours it defines, open
// groups, a pending Unicode fallback or escape, an unclosed table row, a broken reader limit, text
// in a long paragraph) must not reach the next. Each header is read with every body, in order and
// in reverse order.
TEST(RtfBodyReader, NothingOfOneBodyReachesTheNext)
{
    const std::string headers[] = {
        "{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset161 Arial;}}"
        "{\\colortbl ;\\red255\\green0\\blue0;}\r\n\\pard\\f0\\fs22 ",
        "{\\rtf1 head\\par {\\b open group ", // text and an open group in the header
        "{\\rtf1\\uc2 \\f",                   // a control word that the body completes
        "not rich text ",
    };
    const std::vector<std::string> bodies = {
        "\\'e1\\'e2 plain}",
        "{\\fonttbl{\\f0\\fnil\\fcharset0 Other;}{\\f7\\fnil\\fcharset161 Seven;}}\\f7 \\'e1}",
        "{\\colortbl ;\\red1\\green2\\blue3;}\\cf1 x}",
        "{\\i {\\b unclosed groups",
        "\\u945 \\'3f",
        "\\'e",
        "\\trowd\\cellx1000\\pard\\intbl a\\cell b",
        std::string(kMaxGroupDepth + 2, '{') + "deep",
        "\\uc0\\u947 \\'e1\\par " + std::string(3000, 'x') + "}",
        "",
        "}",
    };
    for (const std::string &header : headers) {
        SCOPED_TRACE(header);
        const ParsedRtfHeader parsed(header);
        RtfBodyReader reader(parsed);
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < bodies.size(); ++i) {
                const std::string &body = bodies[pass == 0 ? i : bodies.size() - 1 - i];
                EXPECT_EQ(reader.PlainTextOfBody(body), PlainTextOfRtf(header + body)) << body;
            }
    }
}

// Documents whose tokens a split can cut: control words with parameters and delimiters, escapes,
// Unicode characters with their fallbacks, binary data, font tables, destinations, tables.
TEST(ParsedRtfHeader, EverySplitOfTrickyDocuments)
{
    const std::string documents[] = {
        "{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset161 Arial;}{\\f1\\fnil\\fcharset0"
        "\\cpg1253 T\\'e1;}}{\\colortbl ;\\red255\\green0\\blue0;}\r\n\\viewkind4\\uc1\\pard\\f0\\fs22 "
        "\\'e1\\'e2 {\\b bold}\\par\\pard\\qc\\li-720 x\\tab y\\line z\\f1 \\'e1\\page w\\par}\r\n",
        "{\\rtf1\\uc2\\u945\\'3f\\'3fb\\u-10179?\\u-8704?c{\\uc0\\u947 d}\\bin3 {}\\e\\bin5 }",
        "{\\rtf1 {\\*\\comment C}{\\author A}{\\bkmkstart BK}{\\annotation N}{\\datastore "
        "D}t\\~\\-\\_\\\\\\{}",
        "{\\rtf1 x\\par\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\par c\\cell\\row\\pard y}",
        "{\\rtf1 a}}b{c",
        "{\\rtf1 a\\'4",
        "{\\rtf1 a\\",
        "not rich text\r\nat all",
        "{\\rt",
    };
    for (const std::string &doc : documents) {
        SCOPED_TRACE(doc);
        ExpectEverySplitSameAsWhole(doc);
    }
}

TEST(ParsedRtfHeader, DocumentsTooDeepForTheReaderAreTakenAsPlainText)
{
    const std::string deep = "{\\rtf1 a" + std::string(kMaxGroupDepth + 2, '{') + "x";
    const std::string header = deep.substr(0, 10);
    ExpectSameAsWhole(ParsedRtfHeader(header), header, deep.substr(10));
    ExpectSameAsWhole(ParsedRtfHeader(deep), deep, "}");
}

// Random documents made of RTF's pieces, every split point of each.
TEST(ParsedRtfHeader, EverySplitOfRandomDocuments)
{
    static const char *const kPieces[] = {
        "{",          "}",     "\\",      "\\'",    "e1",     "4",         "-",       " ",
        "\r\n",       "a",     "\\par",   "\\pard", "\\page", "\\b",       "\\b0",    "\\f",
        "1",          "\\fs",  "\\u",     "945",    "?",      "\\uc",      "\\bin",   "\\*",
        "\\tab",      "\\cpg", "1253",    ";",      "\\f0",   "\\fonttbl", "\\f1",    "\\fcharset161",
        "\\colortbl", "\\red", "\\intbl", "\\cell", "\\row",  "\\trowd",   "\\cellx", "\\comment",
        "x y",        "\xE1",  "\\line",  "\\plain"};
    std::mt19937 random(1253);
    std::uniform_int_distribution<size_t> piece(0, std::size(kPieces) - 1);
    std::uniform_int_distribution<int> length(1, 40);
    for (int d = 0; d < 400; ++d) {
        std::string doc = "{\\rtf1";
        for (int n = length(random); n > 0; --n)
            doc += kPieces[piece(random)];
        SCOPED_TRACE(doc);
        ExpectEverySplitSameAsWhole(doc);
        if (HasFailure())
            return;
    }
}

} // namespace
} // namespace pelrida::rtf
