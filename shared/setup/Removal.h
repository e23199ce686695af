#pragma once

#include <string>

// Removal of a hard-disk installation from the launcher: the desktop launcher goes, the uninstall
// batch file is written on the desktop, the running dictionary is asked to quit, and our command
// interpreter runs the batch file once the launcher has ended.
namespace pelrida::setup {

// The title that the dictionary's windows bear outside its quick-translation mode.
inline constexpr const char *ProductTitle = "Λεξικό Πελμάρο";
inline constexpr const char *UninstallProblemsMessage = "Η διαδικασία απεγκατάστασης παρουσίασε προβλήματα";

// What the removal does to the machine; the defaults act on it, tests replace them.
class RemovalActions
{
public:
    virtual ~RemovalActions() = default;
    virtual std::string DesktopDir();
    virtual std::string HomeDir();
    virtual void DeleteDesktopShortcut();
    // Writes text as a new file of exactly that name, replacing a file or link that has it; false
    // when it could not be written whole.
    virtual bool WriteBatchFile(const std::string &path, const std::string &text);
    // Asks the program whose window bears title to quit; the outcome is not looked at.
    virtual void PostQuit(const std::string &title) = 0;
    // Starts the batch file hidden and detached; false when the interpreter did not start.
    virtual bool StartBatchFile(const std::string &path) = 0;
    // Ends the launcher once the command has returned.
    virtual void Terminate() = 0;
};

// Removes the installation whose program folder is ProgramDir (ending with the separator). False,
// before anything is touched, when the folders cannot be named safely in the batch file or the
// folder is the home or the root; false, after the desktop launcher is gone, when the batch file
// cannot be written or the interpreter does not start (the running dictionary is then not asked to
// quit). The caller then shows UninstallProblemsMessage.
bool RemoveInstallation(const std::string &ProgramDir, RemovalActions &actions);

} // namespace pelrida::setup
