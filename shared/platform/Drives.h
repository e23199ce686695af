#pragma once

#include <string>
#include <vector>

// What the folder dialog browses: the "drives" of this machine (the home folder, the root and the
// mounted volumes) and the folders inside a folder.
namespace pelrida::platform {

struct Drive
{
    // What the drive list shows.
    std::string Name;
    // The folder the drive stands for, without a trailing separator ("/" for the root).
    std::string Path;
};

// The home folder first (the stand-in for drive C), then the root, then every mounted volume
// under /media, /run/media and /mnt; no folder twice.
std::vector<Drive> listDrives();

// The index in drives of the drive that holds folder: the one with the longest path that is folder
// itself or one of its parents; -1 when none does.
int driveOfFolder(const std::vector<Drive> &drives, const std::string &folder);

// The folders directly inside dir, hidden ones (names beginning with ".") left out, sorted by name
// ignoring letter case; empty when dir cannot be read.
std::vector<std::string> listSubfolders(const std::string &dir);

// The folders from top down to folder, each a full path: top itself, then every folder on the way,
// ending with folder. Just top when folder does not lie inside it.
std::vector<std::string> folderChain(const std::string &top, const std::string &folder);

// The folder the folder dialog proposes, from the release code of GetWindowsVersionCode: the system
// drive's "Pelmaro" for code 8, else its "Program Files/Pelmaro" when "Program Files" exists there,
// else its "Pelmaro". Empty when no system drive can be named.
std::string defaultDialogFolder(unsigned windowsVersionCode);

} // namespace pelrida::platform
