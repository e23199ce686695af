#pragma once

#include <PelridaState.h>
#include <ProgramFolders.h>

#include <string>

// Installation of the dictionary from its medium into a folder of the home: the program, its data
// files and the content files that the installation list names, the desktop launcher and the
// settings file. No file that exists in the target is overwritten.
namespace pelrida::setup {

using platform::ProgramFileName;
// The installation list of the medium: the content files to copy, a line ending with the
// separator naming the subfolder of the lines after it.
inline constexpr const char *InstallListFile = "content/fil.tbo";

inline constexpr const char *InstallSucceededMessage =
    "Η εγκατάσταση ολοκληρώθηκε επιτυχώς. Για την εκκίνηση του Λεξικού Πελμάρο μπορείτε πλέον να "
    "χρησιμοποιείτε το εικονίδιο στην επιφάνεια εργασίας.";
inline constexpr const char *InstallProblemsMessage = "Η εγκατάσταση παρουσίασε προβλήματα";
// The install command's own message, after a dialog whose installation left no program file.
inline constexpr const char *InstallCommandProblemsMessage =
    "Η διαδικασία εγκατάστασης παρουσίασε προβλήματα";

// What the installation asks of the screen.
class InstallUi
{
public:
    virtual ~InstallUi() = default;
    virtual void HourglassCursor() = 0;
    virtual void ArrowCursor() = 0;
    // A plain message; text is UTF-8.
    virtual void PlainMessage(const std::string &text) = 0;
};

// Installs the medium in state.ProgramDir (made the current directory first) into folder D, which
// exists with its Data folder. A copy or folder that fails while its target exists counts as done;
// one whose target is missing afterwards is a problem, and the installation goes on. Ends with the
// success or the problems message and returns true; returns false without a message when a step
// cannot run at all (the installation list cannot be read), leaving what was done.
bool InstallFiles(PelridaState &state, const std::string &D, InstallUi &ui);

} // namespace pelrida::setup
