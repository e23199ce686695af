#pragma once

#include "DictionaryIndex.h"

#include <FileOperations.h>
#include <PelridaState.h>

#include <cstdint>
#include <string>
#include <string_view>

// Inserting, changing and deleting the user's own entries in their files. Each operation reads the
// loaded index (to place the entry) and the old user files, writes the complete new files through
// the temporaries and commits them all at once (UserFileCommit.h), so the files hold either the
// entries before or the entries after; the caller reloads the dictionary afterwards. The entry's
// values come from the exchange variables of state.
namespace pelmaro {

// Why a change was refused or failed; the user's files are then as they were (Pending: the change
// is in its record and is completed by the next load or change).
enum class UserChangeError
{
    None,
    PathsUnset,         // no folder of the user's entries is set
    NoEntries,          // the index holds no entries to place the new one among
    EnglishIndexFull,   // the English index holds MaxUsedRecords entries already
    GreekIndexFull,     // the Greek index holds MaxUsedRecords headwords already
    NoFreeId,           // no 16-bit Id above the dictionary's is free
    HeadwordTooLong,    // more than 80 characters
    HeadwordControl,    // a headword holds a control character
    DescriptionTooLong, // the description's block would pass MaxDescriptionBlock bytes
    PositionTooLarge,   // a block would start beyond the 8-digit position column
    DamagedFile,        // a user file's line or block cannot be read as its layout says
    ReadFailed,         // an old user file could not be read
    WriteFailed,        // a new file could not be written or put in place
    Pending,            // put in its record; the next load or change completes it
};

struct UserChangeResult
{
    UserChangeError Error = UserChangeError::None;
    // Whether the files were rewritten; false when there was nothing to do or on an error.
    bool Changed = false;
};

// A new user entry from NewEntryEnglish, NewEntryGreek and NewEntryDescription; nothing when
// NewEntryEnglish is empty.
UserChangeResult InsertCustomEntry(const DictionaryIndex &index, const pelrida::PelridaState &state,
                                   pelrida::platform::FileOperations &files);

// Applies EditEntryEnglish, EditEntryGreek and EditEntryDescription to the entry at entryNo by
// EditEntryKind: a user entry ('C') is replaced by the new one in one change, with a new own Id and
// place; a dictionary entry gets its addition replaced, removed (empty text) or added. Nothing when
// EditEntryEnglish is empty, entryNo names no entry of that kind, or an 'L' entry's text is empty.
UserChangeResult UpdateCustomEntry(const DictionaryIndex &index, const pelrida::PelridaState &state,
                                   int entryNo, pelrida::platform::FileOperations &files);

// Removes the user entry at entryNo (kind 'C') with its Greek headwords; nothing for another entry.
UserChangeResult DeleteCustomEntry(const DictionaryIndex &index, const pelrida::PelridaState &state,
                                   int entryNo, pelrida::platform::FileOperations &files);

// The values the change dialog starts with, for EditEntryEnglish, EditEntryGreek,
// EditEntryDescription and EditEntryKind.
struct EditEntryValues
{
    std::string English;
    std::string Greek;
    std::string Description; // lines separated by CR LF
    char Kind = '\0';
};

// The start values for the entry at entryNo, shown in the list row rowText (a user entry's row ends
// with the marker " *", which is cut off), with translation the text of the translation label and
// paneText the plain text of the description pane, all Windows-1253. The row's text is the English
// headword in the English search language and the Greek one in the Greek (greekMode). The
// description is exactly the text the user gave: the user entry's block ('C') or the addition's
// ('A') read from state.CustomZizedarFile and decoded (DecodeDescriptionBlock); for a block that is
// no such encoding, or cannot be read, it is taken from paneText: all of it after its leading blanks
// for 'C', what follows the addition heading for 'A' (empty without the heading). Empty for 'L'.
EditEntryValues EditEntryStartValues(const DictionaryIndex &index, const pelrida::PelridaState &state,
                                     int entryNo, std::string_view rowText, std::string_view translation,
                                     bool greekMode, std::string_view paneText);

// What the entry dialog refuses in a headword: more than 80 characters, or a control character.
UserChangeError CheckHeadword(std::string_view headword);

// The length of the description block that text gives as a new entry's description
// (addition false) or as an addition.
std::size_t DescriptionBlockLength(std::string_view text, bool addition);

// The Id that a new user entry gets: one more than the highest in use, or, when that does not fit 16
// bits, the lowest above the dictionary's highest that none uses; 0 when none is free. The entry at
// skipPos (0 for none) does not count.
std::uint32_t NextOwnId(const DictionaryIndex &index, int skipPos);

} // namespace pelmaro
