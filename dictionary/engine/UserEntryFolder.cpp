#include "UserEntryFolder.h"

#include "UserEntryFiles.h"

#include <FileSystem.h>
#include <ProgramFolders.h>

namespace pelmaro {

namespace {

UserFolderDecision use(const std::string &folder)
{
    return {UserFolderStep::Use, folder, {}};
}

UserFolderDecision ask(const char *mode)
{
    return {UserFolderStep::Ask, {}, mode};
}

} // namespace

UserFolderDecision DecideUserEntryFolder(const pelrida::PelridaState &state)
{
    using namespace pelrida::platform;
    if (!state.SettingsFile.empty() && fileExists(state.SettingsFile)) {
        const auto D = ReadSettingsFirstLine(state.SettingsFile);
        if (!D)
            return {};
        if (D->empty())
            return ask("NULL");
        if (!directoryExists(*D))
            return ask("INVALID");
        return use(*D);
    }
    if (InstalledMarker(state.ProgramDir))
        return use(state.ProgramDir);
    return ask("NULL");
}

bool ApplyUserEntryFolder(pelrida::PelridaState &state, const UserFolderDecision &decision, bool dialogChose)
{
    switch (decision.Step) {
    case UserFolderStep::Use:
        SetUserEntryPaths(state, UserEntryDataFolder(decision.Folder));
        return true;
    case UserFolderStep::Ask:
        if (dialogChose) {
            SetUserEntryPaths(state, UserEntryDataFolder(state.CustomDir));
            return true;
        }
        ClearUserEntryPaths(state);
        return false;
    case UserFolderStep::Abandon:
        break;
    }
    return false;
}

void SetStartUpUserEntryPaths(pelrida::PelridaState &state)
{
    using namespace pelrida::platform;
    const std::string programData = UserEntryDataFolder(state.ProgramDir);
    if (fileExists(joinPath(programData, CustomZizedarFileName))) {
        SetUserEntryPaths(state, programData);
        return;
    }
    state.SettingsFile = FindSettingsFile();
    if (state.SettingsFile.empty())
        return;
    const auto folder = ReadSettingsFirstLine(state.SettingsFile);
    if (folder && !folder->empty())
        SetUserEntryPaths(state, UserEntryDataFolder(*folder));
}

} // namespace pelmaro
