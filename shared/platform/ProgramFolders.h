#pragma once

#include "PelridaState.h"

#include <optional>
#include <string>

// The library's routines that tie both programs to the folders of the machine: the program folder,
// the desktop folder and its shortcut to an installed dictionary, and the settings file, whose first
// line is the folder of the user's entries.
namespace pelrida::platform {

// File name of the settings file, in the Windows folder or else in the second place.
inline constexpr const char *SettingsFileName = "Pelmaro.ini";

// File name of the desktop shortcut to an installed dictionary.
inline constexpr const char *DesktopShortcutName = "Λεξικό Πελμάρο.desktop";

// The program file in a program folder: read-only on the medium, clear of that mark once installed.
inline constexpr const char *ProgramFileName = "Pelmaro";

// True when ProgramDir + ProgramFileName is a file whose read-only mark is clear: the dictionary runs
// from a hard-disk installation in that folder. A missing file, one whose attributes cannot be read
// and an empty ProgramDir count as not installed. ProgramDir is used as it stands, its trailing
// separator relied on.
bool InstalledMarker(const std::string &ProgramDir);

// The current directory with a separator appended unless it ends with one ("/" stays "/").
// Empty when the system cannot name the current directory.
std::string GetProgramDir();

// The desktop folder, without a trailing separator; empty when no home can be named.
std::string GetDesktopDir();

// Makes the launcher LinkName on the desktop that starts Target with Arguments in WorkingDir.
// A LinkName ending in ".lnk" is saved with ".desktop" instead; the launcher shows the name
// without its extension. An existing file of that name is replaced; a missing desktop folder is
// created. Returns whether the launcher was saved.
bool CreateDesktopShortcut(const std::string &Target, const std::string &Arguments,
                           const std::string &WorkingDir, const std::string &LinkName);

// Deletes the launcher LinkName (".lnk" read as ".desktop") from the desktop; reports nothing.
void DeleteDesktopShortcut(const std::string &LinkName);

// The settings file looked for in its two places, the Windows folder first; empty when neither
// holds one.
std::string FindSettingsFile();

// The first line of a settings file (ended by CR LF, CR or LF; nothing beyond it is read), empty
// for an empty file; nothing when the file cannot be read.
std::optional<std::string> ReadSettingsFirstLine(const std::string &file);

// Makes Dir the first and only line of the settings file, which it creates in the Windows folder
// (else in the second place) when state.SettingsFile names no existing file; an empty Dir keeps
// the old first line. A known settings file that cannot be read is left as it is. Never raises,
// never reports.
void SaveCustomDir(PelridaState &state, const std::string &Dir) noexcept;

} // namespace pelrida::platform
