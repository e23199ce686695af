#pragma once

#include <string>

namespace pelrida {

// The shared library's unit variables. Each program holds one instance for its whole run and hands it
// to whoever needs it; tests make their own. All dictionary text is Windows-1253 bytes; paths are
// native narrow strings.
struct PelridaState
{
    // Program folder, ending with the platform separator.
    std::string ProgramDir;
    // Folder of the user's entries, as last chosen in the folder dialog.
    std::string CustomDir;
    // The settings file found or written during this run; empty when none is known.
    std::string SettingsFile;

    // User-entry files and their temporaries, full paths in the Data folder of CustomDir.
    std::string CustomZizedarFile;
    std::string CustomEnglishIndexFile;
    std::string CustomGreekIndexFile;
    std::string TempZizedarFile;
    std::string TempEnglishIndexFile;
    std::string TempGreekIndexFile;

    // "{" followed by the restored 603-byte header of the description file; empty until loaded.
    std::string RtfHeader;

    // Values exchanged between the main window and the entry dialog.
    std::string EditMode; // "INSERT" or "UPDATE"
    std::string NewEntryEnglish;
    std::string NewEntryGreek;
    std::string NewEntryDescription;
    std::string EditEntryEnglish;
    std::string EditEntryGreek;
    std::string EditEntryDescription;
    char EditEntryKind = '\0';

    // Folder chosen for an installation.
    std::string InstallFolder;
};

} // namespace pelrida
