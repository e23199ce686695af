/*
 * Turns an index entry into the RTF text shown for it. LocateDescription picks the files and
 * 0-based positions by the entry's kind, using ParseAdditionReference for an entry with an
 * addition. DescriptionDocument takes those values, reads the blocks and puts them between the RTF
 * header and a closing brace. state.RtfHeader has to be filled before that, since it is copied in
 * as it stands. The remaining functions reduce letter tables to their start positions and
 * recognise a pane that shows raw RTF.
 */
#include "EntryDisplay.h"

#include "DictionaryLoader.h"

#include <DataFiles.h>
#include <FileSystem.h>
#include <LetterRanges.h>

namespace pelmaro {

namespace {

std::string openablePath(const pelrida::PelridaState &state, const std::string &fileName)
{
    // A name that begins with the path separator is taken as absolute; any other name, an empty
    // one included, is looked up in the program folder.
    if (!fileName.empty() && fileName.front() == pelrida::platform::PathSeparator)
        return pelrida::platform::resolvePath(fileName);
    return dataFilePath(state, fileName);
}

} // namespace

std::optional<std::string> DescriptionDocument(const pelrida::PelridaState &state,
                                               const std::string &fileName, std::int64_t offset,
                                               std::int64_t length, const std::string &addFileName,
                                               std::int64_t addOffset, std::int64_t addLength)
{
    const std::string path = openablePath(state, fileName);
    // An unset path names the program folder itself, which is no description file.
    if (fileName.empty() || !pelrida::platform::fileExists(path))
        return std::nullopt;
    const bool fixed = fileName == pelrida::ZizedarFileName;
    // ReadUserDescriptionBlock is given a 1-based position, hence the + 1; the dictionary's own
    // body takes the 0-based offset unchanged.
    std::optional<std::string> body = fixed ? pelrida::ReadZizedarBody(path, offset, length)
                                            : pelrida::ReadUserDescriptionBlock(path, offset + 1, length);
    if (!body)
        return std::nullopt;

    if (!addFileName.empty()) {
        const std::string addPath = openablePath(state, addFileName);
        if (pelrida::platform::fileExists(addPath)) {
            // An addition file that opens but cannot be read at the position ends the show.
            auto addition = pelrida::ReadUserDescriptionBlock(addPath, addOffset + 1, addLength);
            if (!addition)
                return std::nullopt;
            body->append(AdditionHeading);
            body->append(*addition);
            body->push_back(' ');
        }
    }
    // The last brace closes the group opened by the "{" that starts state.RtfHeader, so it has to
    // come after the addition too.
    body->append("\\par \\par}");

    std::string document = state.RtfHeader;
    document.append("\r\n");
    document.append(*body);
    document.append("\r\n");
    return document;
}

std::optional<AdditionReference> ParseAdditionReference(std::string_view reference)
{
    if (reference.size() != 13)
        return std::nullopt;
    // "0000120100045" gives position 1201 and length 45.
    const auto position = pelrida::parseDecimalColumn(reference.substr(0, 8), 99999999);
    const auto length = pelrida::parseDecimalColumn(reference.substr(8, 5), 99999);
    if (!position || !length)
        return std::nullopt;
    return AdditionReference{*position, *length};
}

std::optional<DescriptionLocation> LocateDescription(const DictionaryIndex &index,
                                                     const pelrida::PelridaState &state,
                                                     const TEnglishIndexEntry &entry)
{
    DescriptionLocation location;
    location.Length = entry.DescrLength;
    if (entry.Kind == 'C') {
        location.FileName = state.CustomZizedarFile;
        // The index holds a 1-based position for a user block: DescrOffset 501 becomes Offset 500,
        // and DescriptionDocument adds the 1 again when it reads.
        location.Offset = static_cast<std::int64_t>(entry.DescrOffset) - 1;
        return location;
    }
    location.FileName = pelrida::ZizedarFileName;
    location.Offset = entry.DescrOffset;
    if (entry.Kind == 'A') {
        const auto slot = static_cast<std::size_t>(entry.AmendSlot);
        // A negative slot wraps to a huge value here, so the sign is tested as well before the
        // slot is used as an index.
        if (entry.AmendSlot < 0 || slot >= index.AmendmentRefs.size())
            return std::nullopt;
        const auto reference = ParseAdditionReference(index.AmendmentRefs[slot]);
        if (!reference)
            return std::nullopt;
        location.AddFileName = state.CustomZizedarFile;
        location.AddOffset = reference->Position - 1;
        location.AddLength = reference->Length;
    }
    return location;
}

LetterStarts LetterStartsOf(const std::array<pelrida::TLetterRange, pelrida::EnglishLetterCount> &english,
                            const std::array<pelrida::TLetterRange, pelrida::GreekLetterCount> &greek)
{
    LetterStarts starts;
    for (std::size_t i = 0; i < starts.English.size(); ++i)
        starts.English[i] = english[i].First;
    for (std::size_t i = 0; i < starts.Greek.size(); ++i)
        starts.Greek[i] = greek[i].First;
    return starts;
}

LetterStarts CompiledLetterStarts()
{
    return LetterStartsOf(pelrida::EnglishLetterRanges, pelrida::GreekLetterRanges);
}

bool PaneShowsRtfSource(std::string_view plainText)
{
    // substr stops at the end of the text, so a text shorter than six characters simply compares
    // unequal.
    return plainText.substr(0, 6) == "{\\rtf1";
}

} // namespace pelmaro
