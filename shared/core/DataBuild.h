#pragma once

#include "LetterRanges.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The developer data build: from the RTF authoring text it writes the description file, the English
// index and the Greek index, first unscrambled and then scrambled under the names the program reads,
// and it makes the source of the letter tables. Also the two developer checks' library parts.
//
// Authoring text: line 1 is the RTF header without its first "{" (exactly 603 characters); then the
// entries, each from a line containing "[[[[" to a line containing "]]]]", whose joined lines hold
// "[[[[" English headword "[[[" Greek headwords "[[" body "]]]]". The Greek part holds any number of
// Greek headwords separated by ";", each trimmed; an empty part gives none.
//
// Every routine reports a failure by throwing DataBuildError with a message that names the file and,
// for the authoring text, the line; a failed build writes no file.
namespace pelrida {

// Turns an RTF document into the plain text that the rich-edit control gives (Windows-1253).
using PlainTextFunction = std::function<std::string(std::string_view rtf)>;
// Shows a message to the developer in a plain message box with one OK button.
using MessageFunction = std::function<void(const std::string &)>;

class DataBuildError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Names relative to the program folder.
inline constexpr std::string_view AuthoringTextFileName = "utils/Docs/OLO_minusfirstchar.txt";
inline constexpr std::string_view EnglishIndexWorkFileName = "data/PelmaroI_un.tbo";
inline constexpr std::string_view ZizedarWorkFileName = "data/Pelmaro_un.tbo";
inline constexpr std::string_view GreekIndexWorkFileName = "data/PelmaroHI_un.tbo";
inline constexpr std::string_view CharacterRangeFileName = "data/igr_.tbo";

// The build handles at most this many entries; the loader at most this many Greek headwords.
inline constexpr int MaxBuildEntries = 25000;
inline constexpr int MaxGreekHeadwords = 30000;
// The longest body the readers show whole.
inline constexpr std::size_t MaxBodyLength = 31000;

// One work record of the build.
struct BuildEntry
{
    std::uint16_t Number = 0;
    std::string Headword; // at most 126 characters
    std::int32_t Offset = 0;
    std::uint16_t Length = 0;
    std::vector<std::string> GreekHeadwords; // at most 141 characters each
};

// The three unscrambled files of a build, in memory.
struct ZizedarBuild
{
    std::vector<BuildEntry> Entries;
    std::string Zizedar;      // header line, then one body per line, CR LF each
    std::string EnglishIndex; // one 152-character line per entry, CR LF each
    std::string GreekIndex;   // one line per Greek headword in Greek alphabetical order, CR LF each
};

// Builds the three unscrambled files from the content of an authoring text. The Greek index holds the
// Greek headwords of all entries, stably sorted by GreekSearchKey (leading digits skipped).
ZizedarBuild buildZizedarText(std::string_view source, const PlainTextFunction &plainText);

// Writes the unscrambled English index to IndexFile, the unscrambled description file to ZizedarFile
// and the unscrambled Greek index to GreekIndexFile; shows "ok" at the end.
void BuildZizedarFiles(const std::string &SourceFile, const std::string &IndexFile,
                       const std::string &ZizedarFile, const std::string &GreekIndexFile,
                       const PlainTextFunction &plainText, const MessageFunction &showMessage);

// Writes every line of Source, scrambled with its 1-based line number, and CR LF to Dest.
void ScrambleIndexFile(const std::string &Source, const std::string &Dest);

// Writes every byte of Source, scrambled with its 1-based position, to Dest; shows "ok" at the end.
void ScrambleZizedarFile(const std::string &Source, const std::string &Dest,
                         const MessageFunction &showMessage);

// The whole build into Folder (which must hold a "data" folder): the three unscrambled work files,
// then the three scrambled data files of the program.
// Maps a path to the one to open; the program passes the case-insensitive resolution of the
// platform, since its folders may be spelled "Data" or "data".
using PathResolver = std::function<std::string(const std::string &)>;

void RunDataBuild(const std::string &SourceFile, const std::string &Folder,
                  const PlainTextFunction &plainText, const MessageFunction &showMessage,
                  const PathResolver &resolve = {});

// The character range check: shows the lowest and the highest character code of the lines of File as
// "<lowest>  -  <highest>"; the lowest starts at 200 and the highest at 0.
void CheckCharacterRange(const std::string &File, const MessageFunction &showMessage);

// The letter tables that describe a pair of scrambled index files.
struct LetterRangeTables
{
    std::array<TLetterRange, EnglishLetterCount> English{};
    std::array<TLetterRange, GreekLetterCount> Greek{};
    int EnglishLines = 0;
    int GreekLines = 0;
};

// The letter of an English headword: its first character, blanks left out and in ASCII lower case,
// from column MatchStart (0 counts as 1); '\0' when there is none.
char englishHeadwordLetter(std::string_view Headword, std::uint8_t MatchStart);

// The letter of a Greek headword: the first character of its GreekSearchKey (leading digits skipped);
// '\0' when the key is empty.
char greekHeadwordLetter(std::string_view Headword);

// Reads both scrambled index files and computes every letter's First and Last line; a letter that
// begins no headword gets First 1 and Last 1.
LetterRangeTables computeLetterRanges(const std::string &EnglishIndexFile, const std::string &GreekIndexFile);

// The C++ source that defines EnglishLetterRanges and GreekLetterRanges with these values.
std::string letterRangesSource(const LetterRangeTables &tables);

} // namespace pelrida
