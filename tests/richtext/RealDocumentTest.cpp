// A document written by a real word processor: LibreOffice Writer made libreoffice-greek.rtf from
// libreoffice-greek.html ("soffice --convert-to rtf") and libreoffice-greek.txt from the RTF with
// its own plain-text export ("txt:Text (encoded):UTF8,CRLF").

#include "Encoding.h"
#include "RichText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace pelrida::rtf {
namespace {

std::string ReadFixture(const char *name)
{
    std::ifstream in(std::string(RICHTEXT_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class LibreOfficeDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        source_ = ReadFixture("libreoffice-greek.rtf");
        ASSERT_FALSE(source_.empty());
        ASSERT_TRUE(ReadRtf(source_, doc_));
    }

    std::string source_;
    Document doc_;
};

// The word processor's export matches the control's plain text except where the control's rules
// differ: the export puts every table cell on a line of its own (the control separates a row's
// cells by a tab) and ends the last paragraph with CR LF (the control's last mark is not text).
TEST_F(LibreOfficeDocument, PlainTextMatchesTheWordProcessorsExport)
{
    std::string exported = ReadFixture("libreoffice-greek.txt");
    if (exported.rfind("\xEF\xBB\xBF", 0) == 0)
        exported.erase(0, 3);
    std::string plain = PlainText(doc_);
    std::string adjusted;
    for (char c : plain)
        adjusted += c == '\t' ? std::string("\r\n") : std::string(1, c);
    adjusted += "\r\n";
    EXPECT_EQ(adjusted, Utf8ToCp1253(exported));
    EXPECT_EQ(plain.find('?'), std::string::npos) << "every character of the document is Greek or ASCII";
}

TEST_F(LibreOfficeDocument, FormattingAndTableAreRead)
{
    ASSERT_EQ(doc_.blocks.size(), 4u);
    const auto &first = std::get<Paragraph>(doc_.blocks[0]);
    ASSERT_GE(first.runs.size(), 5u);
    EXPECT_EQ(first.runs[0].text, U"Ισοζύγιο πληρωμών");
    EXPECT_TRUE(first.runs[0].format.bold);
    EXPECT_EQ(doc_.fonts[static_cast<size_t>(first.runs[0].format.font)].name, "Arial");
    EXPECT_EQ(first.runs[2].text, U"συστηματική");
    EXPECT_TRUE(first.runs[2].format.italic);
    EXPECT_EQ(first.runs[4].text, U"οικονομικών");
    EXPECT_TRUE(first.runs[4].format.underline);
    EXPECT_EQ(std::get<Paragraph>(doc_.blocks[1]).format.alignment, Alignment::Center);

    const auto &table = std::get<Table>(doc_.blocks[2]);
    ASSERT_EQ(table.rows.size(), 2u);
    for (const TableRow &row : table.rows) {
        ASSERT_EQ(row.cells.size(), 2u);
        EXPECT_EQ(row.cells[0].rightEdge, 1126);
        EXPECT_EQ(row.cells[1].rightEdge, 2912);
    }
    EXPECT_EQ(table.rows[1].cells[1].paragraphs[0].runs[0].text, U"πληθωρισμός");

    const auto &last = std::get<Paragraph>(doc_.blocks[3]);
    const int red = last.runs[0].format.color;
    ASSERT_GT(red, 0);
    EXPECT_EQ(doc_.colors[static_cast<size_t>(red - 1)], (Color{255, 0, 0}));
}

TEST_F(LibreOfficeDocument, WriterOutputKeepsThePlainText)
{
    Document again;
    ASSERT_TRUE(ReadRtf(WriteRtf(doc_), again));
    EXPECT_EQ(PlainText(again), PlainText(doc_));
    EXPECT_NE(WriteRtf(doc_).find("\\fcharset"), std::string::npos);
}

} // namespace
} // namespace pelrida::rtf
