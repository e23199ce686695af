/*
 * Makes small dictionaries and user files for tests. Entries become an authoring text, with bytes
 * from 0x80 up escaped, which buildDictionary writes to disk and passes to the real data build.
 * User index lines are put together at fixed widths and scrambled only when writeUserFile stores
 * them. Failures to create a folder or write a file are thrown as exceptions, so a test does not
 * go on with half a fixture.
 */
#include "DictionaryFixture.h"

#include <DataBuild.h>
#include <DataFiles.h>
#include <Encoding.h>
#include <RichText.h>
#include <Scramblers.h>

#include <fstream>
#include <random>
#include <stdexcept>

namespace pelmaro::fixture {

TempDir::TempDir()
{
    std::random_device device;
    const auto base = std::filesystem::temp_directory_path();
    // create_directory returns false for a name that is already there, so a folder of another run
    // is never adopted; a new number is drawn, up to 100 times.
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("pelmaro-test-" + std::to_string(device()));
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir()
{
    // Errors are swallowed because a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string header603()
{
    std::string header =
        "\\rtf1\\ansi\\ansicpg1253\\deff0\\deflang1032{\\fonttbl{\\f0\\fswiss\\fcharset161 Arial;}"
        "{\\f60\\fswiss\\fcharset161 Verdana;}}{\\colortbl ;\\red0\\green0\\blue128;}"
        "{\\*\\generator test fixture";
    const std::string tail = ";}\\viewkind4\\uc1\\pard\\f0\\fs20 ";
    // Spaces inside the generator group fill the header up to RtfHeaderLength. The subtraction is
    // unsigned, so the fixed parts together must not grow longer than that, or the count wraps
    // round to a huge number.
    header.append(pelrida::RtfHeaderLength - header.size() - tail.size(), ' ');
    return header + tail;
}

std::string escapeRtf(std::string_view cp1253)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : cp1253) {
        // A plain char may be signed, and then bytes from 0x80 up would be negative and pass the
        // test below as ASCII.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
        } else {
            out += "\\'";
            // High half first: 0xC1 gives 12 and 1, written as \'c1.
            out += digits[b >> 4];
            out += digits[b & 15];
        }
    }
    return out;
}

std::string authoringText(const std::vector<Entry> &entries, const std::string &header)
{
    std::string text = header + "\r\n";
    // The body's own RTF survives the escaping, because backslashes and braces lie below 0x80.
    for (const Entry &e : entries)
        text += "[[[[" + escapeRtf(e.English) + "[[[" + escapeRtf(e.Greek) + "[[" + escapeRtf(e.Body) +
                "]]]]\r\n";
    return text;
}

void writeFile(const std::filesystem::path &file, std::string_view bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

void buildDictionary(const std::filesystem::path &folder, const std::vector<Entry> &entries)
{
    const auto source = folder / std::string(pelrida::AuthoringTextFileName);
    writeFile(source, authoringText(entries));
    std::filesystem::create_directories(folder / "data");
    pelrida::RunDataBuild(
        source.string(), folder.string(),
        [](std::string_view rtf) { return pelrida::rtf::PlainTextOfRtf(rtf); }, nullptr);
}

std::string cp(std::string_view utf8)
{
    return pelrida::Utf8ToCp1253(utf8);
}

std::string userEnglishLine(int anchorId, int ownId, std::string_view headword, long position, int length)
{
    std::string line = pelrida::zeroPadded(static_cast<unsigned>(anchorId), 5) +
                       pelrida::zeroPadded(static_cast<unsigned>(ownId), 5);
    // Fixed columns: a longer headword is cut at 80 bytes and a shorter one filled with spaces, so
    // "cat" gets 77. The position therefore starts at offset 90, and the line comes to 5 + 5 + 80
    // + 8 + 5 = 103.
    line += headword.substr(0, 80);
    line.append(80 - std::min<std::size_t>(headword.size(), 80), ' ');
    line += pelrida::zeroPadded(static_cast<unsigned long>(position), 8);
    line += pelrida::zeroPadded(static_cast<unsigned>(length), 5);
    return line;
}

std::string userGreekLine(int anchorId, int ownId, std::string_view headword)
{
    return pelrida::zeroPadded(static_cast<unsigned>(anchorId), 5) +
           pelrida::zeroPadded(static_cast<unsigned>(ownId), 5) + std::string(headword);
}

void writeUserFile(const std::filesystem::path &file, const std::vector<std::string> &lines)
{
    std::string content;
    // The line end is added after scrambling and so stays readable as a line end. An empty list
    // gives an empty file.
    for (const std::string &line : lines)
        content += pelrida::ScrambleUserText(line, false) + "\r\n";
    writeFile(file, content);
}

} // namespace pelmaro::fixture
