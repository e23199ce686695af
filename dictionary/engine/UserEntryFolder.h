#pragma once

#include <PelridaState.h>

#include <string>

// Which folder holds the user's entries: at start-up, and again before every change of them, from
// the settings file, the program's installation and, where neither settles it, the folder dialog.
namespace pelmaro {

// What settles the folder of the user's entries before a change of them.
enum class UserFolderStep
{
    Use,     // Folder is the folder of the user's entries
    Ask,     // the folder dialog opens in DialogMode; the folder it leaves in CustomDir is the one
    Abandon, // the settings file cannot be read: the change is abandoned, the paths stay as they are
};

struct UserFolderDecision
{
    UserFolderStep Step = UserFolderStep::Abandon;
    std::string Folder;     // Use only
    std::string DialogMode; // Ask only: "NULL" (no folder named) or "INVALID" (the named one is gone)
};

// Decides from state.SettingsFile, read afresh, and else from the installation in state.ProgramDir:
// a settings file names the folder on its first line, the dialog is asked when that line is empty
// or names no existing folder; without a settings file an installed program keeps the entries in
// its own folder, and the dialog is asked otherwise.
UserFolderDecision DecideUserEntryFolder(const pelrida::PelridaState &state);

// Carries a decision out: points the six user-entry paths into the Data folder of the folder decided
// (Folder for Use; state.CustomDir for Ask when dialogChose) and returns true. An Ask whose dialog
// chose nothing empties the six paths, an Abandon leaves them; both return false.
bool ApplyUserEntryFolder(pelrida::PelridaState &state, const UserFolderDecision &decision, bool dialogChose);

// The paths at start-up: into the program folder's Data folder when that holds the user description
// file; otherwise the settings file is looked for (state.SettingsFile gets its path, empty when there
// is none) and a folder on its first line gets the paths. Otherwise they stay as they are.
void SetStartUpUserEntryPaths(pelrida::PelridaState &state);

} // namespace pelmaro
