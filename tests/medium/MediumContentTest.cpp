// The assembled medium holds every file of the content folder that the two programs open, under
// the exact name they open it by, and each of them can be read as what it is.

#include <Catalogue.h>
#include <ContentFiles.h>
#include <RichText.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

const fs::path Medium = PELMARO_MEDIUM_DIR;

// True when the folder lists an entry spelled exactly as name, so that a file found only by
// ignoring letter case does not count.
bool listedExactly(const fs::path &relative)
{
    // A folder that cannot be opened sets error and leaves the loop without entries, so the answer
    // is false and no exception ends the test.
    const fs::path folder = Medium / relative.parent_path();
    std::error_code error;
    for (const auto &entry : fs::directory_iterator(folder, error))
        if (entry.path().filename() == relative.filename())
            return true;
    return false;
}

std::string readAll(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Puts four bytes together with the lowest first: 01 02 00 00 gives 0x0201, or 513. The cast keeps
// bytes from 0x80 up from being sign-extended. The caller must make sure that at + 3 lies inside
// the string.
std::uint32_t little32(const std::string &bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// Width and height of a Windows bitmap; 0 × 0 when the bytes are not one.
std::pair<std::uint32_t, std::uint32_t> bitmapSize(const std::string &bytes)
{
    // 26 bytes reach just to the end of the height field, the last one read here. The length
    // stored at offset 2 must equal the real one, so a picture cut short counts as no bitmap.
    if (bytes.size() < 26 || bytes.compare(0, 2, "BM") != 0 || little32(bytes, 2) != bytes.size())
        return {0, 0};
    // A negative height marks a bitmap stored from the top row down. The sign is judged as a
    // signed number and the value negated as an unsigned one: 0xFFFFFFDB becomes 37.
    const std::uint32_t height = little32(bytes, 22);
    return {little32(bytes, 18), static_cast<std::int32_t>(height) < 0 ? -height : height};
}

bool validUtf8(const std::string &text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The first byte tells the length of the sequence: 0xCE, which begins many Greek letters,
        // shifted right by 5 is 6, so two bytes. A continuation byte in first place fits no row
        // and gives 0.
        const std::size_t length = c < 0x80           ? 1
                                   : (c >> 5) == 0x6  ? 2
                                   : (c >> 4) == 0xE  ? 3
                                   : (c >> 3) == 0x1E ? 4
                                                      : 0;
        // The length is checked against the end of the text before the loop reads the bytes that
        // follow.
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2)
                return false;
        i += length;
    }
    return true;
}

TEST(MediumContentTest, EveryFileTheDictionaryOpensIsThereByItsExactName)
{
    for (const char *name : pelmaro::OpenedContentFiles) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(listedExactly(name));
    }
    struct stat st
    {
    };
    // The mode is read only after stat has succeeded, so a missing program stops the test here.
    ASSERT_EQ(::stat((Medium / pelmaro::LauncherProgram).c_str(), &st), 0);
    EXPECT_NE(st.st_mode & S_IXUSR, 0u) << "the catalogue program can be started";
}

TEST(MediumContentTest, DocumentsAreGreekHtmlWhoseInnerLinksLead)
{
    for (const char *name : {pelmaro::HelpDocument, pelmaro::PrefaceDocument, pelmaro::AbbreviationsDocument,
                             pelmaro::BibliographyDocument}) {
        SCOPED_TRACE(name);
        const std::string text = readAll(Medium / name);
        // readAll() gives an empty string for a missing file as well, so this also catches a
        // document that is not there.
        ASSERT_FALSE(text.empty());
        EXPECT_TRUE(validUtf8(text));
        EXPECT_NE(text.find("<html lang=\"el\">"), std::string::npos);
        EXPECT_NE(text.find("<meta charset=\"utf-8\">"), std::string::npos);
        EXPECT_NE(text.find("</html>"), std::string::npos);
        // All ids are collected before the first link is looked up, because a link may point
        // forward in the document. The link pattern needs the # right after the quote, so links to
        // other files are not followed.
        std::set<std::string> ids;
        const std::regex id("id=\"([^\"]+)\""), link("href=\"#([^\"]+)\"");
        for (std::sregex_iterator it(text.begin(), text.end(), id), end; it != end; ++it)
            ids.insert((*it)[1]);
        for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it)
            EXPECT_TRUE(ids.count((*it)[1])) << "link to #" << (*it)[1];
    }
}

TEST(MediumContentTest, CopyrightTextIsRichTextInGreek)
{
    const std::string rtf = readAll(Medium / pelmaro::CopyrightText);
    pelrida::rtf::Document document;
    ASSERT_TRUE(pelrida::rtf::ReadRtf(rtf, document));
    // The plain text comes back in the one-byte Greek code page and not in UTF-8, so it is
    // searched for by its bytes.
    const std::string text = pelrida::rtf::PlainTextOfRtf(rtf);
    // "Εκδόσεις Μορβάνη" in Windows-1253.
    EXPECT_NE(text.find("\xC5\xEA\xE4\xFC\xF3\xE5\xE9\xF2 \xCC\xEF\xF1\xE2\xDC\xED\xE7"), std::string::npos);
}

TEST(MediumContentTest, CatalogueTitlesAreWholeAndReadable)
{
    using morvpres::CatalogueFile;
    int titles = 0;
    for (int n = 1; n <= morvpres::CatalogueSize; ++n) {
        SCOPED_TRACE("title " + std::to_string(n));
        // Each number must have either none of its files or all four. A number without files is a
        // title that is not shipped and is skipped; one to three files mean a title that is
        // incomplete.
        int present = 0;
        for (const CatalogueFile kind : morvpres::CatalogueFiles)
            present += listedExactly(morvpres::CatalogueFileName(kind, n)) ? 1 : 0;
        if (present == 0)
            continue;
        ASSERT_EQ(present, 4) << "a title ships with all four of its files";
        ++titles;
        // The last catalogue number has a taller menu picture, 49 rows against 37 for the others.
        const std::uint32_t itemHeight = n == morvpres::CatalogueSize ? 49 : 37;
        for (const CatalogueFile kind : {CatalogueFile::MenuPicture, CatalogueFile::ChosenMenuPicture}) {
            const auto size = bitmapSize(readAll(Medium / morvpres::CatalogueFileName(kind, n)));
            EXPECT_EQ(size, std::make_pair(std::uint32_t(201), itemHeight));
        }
        const auto picture =
            bitmapSize(readAll(Medium / morvpres::CatalogueFileName(CatalogueFile::Picture, n)));
        // bitmapSize() answers 0 × 0 for a file that is no bitmap, which the two upper limits
        // alone would let through.
        EXPECT_GT(picture.first, 0u);
        EXPECT_LE(picture.first, 249u);
        EXPECT_LE(picture.second, 321u);
        const std::string rtf = readAll(Medium / morvpres::CatalogueFileName(CatalogueFile::Description, n));
        pelrida::rtf::Document document;
        EXPECT_TRUE(pelrida::rtf::ReadRtf(rtf, document));
        EXPECT_GT(pelrida::rtf::PlainTextOfRtf(rtf).size(), 200u);
    }
    // Without this count a medium with no titles would pass, since every number would be skipped.
    EXPECT_GE(titles, 4);
}

} // namespace
