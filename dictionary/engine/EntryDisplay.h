#pragma once

#include "DictionaryIndex.h"
#include "HeadwordList.h"

#include <LetterRanges.h>
#include <PelridaState.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the main window shows of one entry: the description document loaded into the pane, and the
// start positions of the prefix search taken from the letter tables.
namespace pelmaro {

// The RTF heading put before the user's addition: a paragraph break, "Συμπλήρωση δική σας:" in
// italic underlined font 0, another paragraph break, italic and underline off.
inline constexpr std::string_view AdditionHeading =
    " \\par {\\i\\ul\\f0 \\'D3\\'F5\\'EC\\'F0\\'EB\\'DE\\'F1\\'F9\\'F3\\'E7\\'20\\'E4\\'E9\\'EA\\'DE\\'20"
    "\\'F3\\'E1\\'F2\\'3A} \\par \\i0\\ul0 ";

// The two-line description document: state.RtfHeader, CR LF, the body line, CR LF. fileName is
// the file of the body: the description file when it equals pelrida::ZizedarFileName as text
// (restored by byte position), else a user description file (restored with the user-text
// scrambler); offset is 0-based. With a non-empty addFileName that can be opened, the addition at
// its 0-based addOffset follows the heading and one blank. Body and addition are each cut after
// pelrida::ReadLimit bytes; the body line ends with "\par \par}". Nothing when the body cannot be
// read or the addition's position lies outside its file. Relative names are resolved against
// state.ProgramDir.
std::optional<std::string> DescriptionDocument(const pelrida::PelridaState &state,
                                               const std::string &fileName, std::int64_t offset,
                                               std::int64_t length, const std::string &addFileName,
                                               std::int64_t addOffset, std::int64_t addLength);

// The addition reference of AmendmentRefs: characters 1-8 the 1-based block position, 9-13 its
// length. Nothing for a reference that is not 13 decimal digits.
struct AdditionReference
{
    std::int64_t Position = 0;
    std::int64_t Length = 0;
};
std::optional<AdditionReference> ParseAdditionReference(std::string_view reference);

// Where an entry's description lives: the file of its body with the body's 0-based offset and
// length, and, for an entry with the user's addition, the addition's file, offset and length, as
// DescriptionDocument takes them.
struct DescriptionLocation
{
    std::string FileName;
    std::int64_t Offset = 0;
    std::int64_t Length = 0;
    std::string AddFileName;
    std::int64_t AddOffset = 0;
    std::int64_t AddLength = 0;

    bool operator==(const DescriptionLocation &) const = default;
};

// By the entry's kind: a user entry ('C') is its block in state.CustomZizedarFile; a dictionary
// entry is its body in the description file; one with an addition ('A') also has the block that
// its reference in index.AmendmentRefs names, in state.CustomZizedarFile. Nothing when that
// reference is missing or not 13 digits.
std::optional<DescriptionLocation> LocateDescription(const DictionaryIndex &index,
                                                     const pelrida::PelridaState &state,
                                                     const TEnglishIndexEntry &entry);

// The start positions of the compiled letter tables.
// The scan starts of letter tables: First of every letter.
LetterStarts LetterStartsOf(const std::array<pelrida::TLetterRange, pelrida::EnglishLetterCount> &english,
                            const std::array<pelrida::TLetterRange, pelrida::GreekLetterCount> &greek);

LetterStarts CompiledLetterStarts();

// Whether the text of the description pane says that the document was not taken as rich text.
bool PaneShowsRtfSource(std::string_view plainText);

} // namespace pelmaro
