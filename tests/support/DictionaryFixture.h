#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Small dictionaries for tests and benchmarks, made by the project's own data build: an authoring
// text is written from a few entries and built with the real rich-text engine into a folder laid out
// as a program folder (data/ with the data files). User-entry files are written line by line,
// scrambled as the program writes them.
namespace pelmaro::fixture {

// A temporary folder, removed with everything in it when the object goes.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::filesystem::path &path() const { return path_; }
    // The folder as a program folder: its path ending with the separator.
    std::string programDir() const { return path_.string() + "/"; }

private:
    std::filesystem::path path_;
};

// One entry of an authoring text; Windows-1253 text. Greek holds the Greek part as it stands in the
// authoring text (headwords separated by ";"), Body the RTF body.
struct Entry
{
    std::string English;
    std::string Greek;
    std::string Body;
};

// A valid RTF header of exactly 603 characters, without its first "{".
std::string header603();

// The authoring text of the entries (CR LF lines), every byte from 0x80 up written as an RTF escape.
std::string authoringText(const std::vector<Entry> &entries, const std::string &header = header603());

// Escapes every byte from 0x80 up as \'hh, as the authoring text holds it.
std::string escapeRtf(std::string_view cp1253);

// Writes the authoring text into folder/utils/Docs and runs the whole data build into folder.
void buildDictionary(const std::filesystem::path &folder, const std::vector<Entry> &entries);

// UTF-8 to Windows-1253, for test sources written in UTF-8.
std::string cp(std::string_view utf8);

// A user English index line (103 characters) and a user Greek index line (10 + n characters).
std::string userEnglishLine(int anchorId, int ownId, std::string_view headword, long position, int length);
std::string userGreekLine(int anchorId, int ownId, std::string_view headword);

// Writes the lines, each scrambled with ScrambleUserText and ended by CR LF.
void writeUserFile(const std::filesystem::path &file, const std::vector<std::string> &lines);

// Writes bytes as they stand.
void writeFile(const std::filesystem::path &file, std::string_view bytes);

} // namespace pelmaro::fixture
