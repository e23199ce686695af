#pragma once

#include <PelridaState.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The files of the user's own entries: where they lie, the layout of their lines and description
// blocks. Lines are handled here in their restored (unscrambled) form; text is Windows-1253.
namespace pelmaro {

// The folder of the user's entries keeps its files in this subfolder.
inline constexpr const char *UserEntryFolderName = "Data";
inline constexpr const char *CustomZizedarFileName = "PelmaroC.tbo";
inline constexpr const char *CustomEnglishIndexFileName = "PelmaroIC.tbo";
inline constexpr const char *CustomGreekIndexFileName = "PelmaroHIC.tbo";
inline constexpr const char *TempZizedarFileName = "templex.tbo";
inline constexpr const char *TempEnglishIndexFileName = "tempi.tbo";
inline constexpr const char *TempGreekIndexFileName = "tempigr.tbo";
// The record of a change whose new files are complete and are being put in place, and the
// temporary it is written to before it takes its name.
inline constexpr const char *CommitRecordFileName = "commit.tbo";
inline constexpr const char *TempCommitRecordFileName = "tempcommit.tbo";

// The Data folder of the folder of the user's entries: the folder, one separator (none added when
// it ends with one), "Data" and a separator.
std::string UserEntryDataFolder(const std::string &folder);

// Points the six user-entry paths into dataFolder; ClearUserEntryPaths empties all six.
void SetUserEntryPaths(pelrida::PelridaState &state, const std::string &dataFolder);
void ClearUserEntryPaths(pelrida::PelridaState &state);

// Widths of the fields of a user English index line (103 characters): anchor Id, own Id, headword,
// block position, block length.
inline constexpr std::size_t UserIdWidth = 5;
inline constexpr std::size_t UserHeadwordWidth = 80;
inline constexpr std::size_t UserPositionWidth = 8;
inline constexpr std::size_t UserLengthWidth = 5;
inline constexpr std::size_t UserEnglishLineLength = 103;

// The largest description block that the display shows whole.
inline constexpr std::size_t MaxDescriptionBlock = 31000;

inline constexpr std::string_view NewEntryBlockPrefix = "{";
inline constexpr std::string_view AdditionBlockPrefix = "{\\f60\\fs22 ";

// Value as Width decimal digits, padded on the left with "0".
std::string ZeroPad(std::uint64_t Value, std::size_t Width);

// The RTF description block of a typed text: Prefix, every byte as \'hh (upper-case hex), each
// escaped CR LF pair made " \par ", then "}". An empty text gives an empty block.
std::string EncodeDescriptionBlock(std::string_view Text, std::string_view Prefix);

// The typed text that EncodeDescriptionBlock made Block from with Prefix: exactly the text, so that
// encoding it again gives Block byte for byte. Nothing for a block that is no such encoding (other
// RTF, another prefix, lower-case hex, an escaped CR LF pair, or a block cut short).
std::optional<std::string> DecodeDescriptionBlock(std::string_view Block, std::string_view Prefix);

// The number columns of a restored user English index line, as every reader of the file takes
// them.
struct UserEnglishNumbers
{
    std::uint32_t AnchorId = 0;
    std::uint32_t OwnId = 0;
    bool Addition = false; // columns 1-5 equal columns 6-10
    std::int64_t BlockPosition = 0;
    std::int64_t BlockLength = 0;
};

// Reads the number columns of a restored user English index line; nothing when the line cannot be
// read: shorter than 103 characters, a number column not all digits, a new entry's own Id of 0
// (which would end the index) or beyond 16 bits, or a block length beyond 16 bits.
std::optional<UserEnglishNumbers> parseUserEnglishNumbers(std::string_view line);

// The columns of a restored user English index line.
struct UserEnglishLine
{
    std::uint32_t AnchorId = 0;
    std::uint32_t OwnId = 0;
    bool Addition = false; // columns 1-5 equal columns 6-10
    std::string Head;      // columns 1-90, as they stand
    std::string Tail;      // columns 99 onwards, as they stand
    std::int64_t BlockPosition = 0;
    std::int64_t BlockLength = 0;
};

// Cuts a restored user English index line; nothing when parseUserEnglishNumbers cannot read it.
std::optional<UserEnglishLine> parseUserEnglishLine(std::string_view line);

// The line with its block position column set to position.
std::string userEnglishLineText(const UserEnglishLine &line, std::int64_t position);

// A new-entry or addition line: anchor Id, own Id, headword trimmed and padded with blanks to 80
// (an addition line passes an empty headword), block position and length.
std::string formatUserEnglishLine(std::uint32_t AnchorId, std::uint32_t OwnId, std::string_view Headword,
                                  std::int64_t Position, std::int64_t Length);

// The Id columns of a restored user Greek index line.
struct UserGreekNumbers
{
    std::uint32_t AnchorId = 0;
    std::uint32_t OwnId = 0;
};

// Reads the Id columns of a restored user Greek index line; nothing when they are not all digits or
// its own Id is 0 or beyond 16 bits.
std::optional<UserGreekNumbers> parseUserGreekNumbers(std::string_view line);

// The columns of a restored user Greek index line.
struct UserGreekLine
{
    std::uint32_t AnchorId = 0;
    std::uint32_t OwnId = 0;
    std::string Text; // the whole line, as it stands
};

// Cuts a restored user Greek index line; nothing when parseUserGreekNumbers cannot read it.
std::optional<UserGreekLine> parseUserGreekLine(std::string_view line);

// A user Greek line: anchor Id, own Id, the headword as typed.
std::string formatUserGreekLine(std::uint32_t AnchorId, std::uint32_t OwnId, std::string_view Headword);

// Columns 11-90 of a user English or Greek line, without trailing blanks: the headword as readers
// take it.
std::string_view userHeadword(std::string_view line);

// Columns 91-103 of a user English addition line, its block position and length: the addition
// reference that the index keeps for the entry.
std::string_view userAdditionReference(std::string_view line);

} // namespace pelmaro
