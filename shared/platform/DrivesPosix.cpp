/*
 * Builds the drive list and the folder lists of a folder dialog from the home folder, the mount
 * table and directory reads. Drive paths are stored without a trailing separator, and the prefix
 * test shared by the mount filter, driveOfFolder and folderChain relies on that form. Nothing is
 * kept between calls, and an unreadable folder or mount table just yields fewer entries.
 */
#include "Drives.h"

#include "FileSystem.h"
#include "Folders.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include <dirent.h>
#include <sys/stat.h>

namespace pelrida::platform {

namespace {

// Stops at one character, so "/" stays the root and "//" becomes "/".
std::string withoutTrailingSeparator(std::string path)
{
    while (path.size() > 1 && path.back() == PathSeparator)
        path.pop_back();
    return path;
}

// The mount table escapes blanks and a few other bytes as backslash and three octal digits.
std::string unescapeMountField(const std::string &field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() &&
            std::isdigit(static_cast<unsigned char>(field[i + 1])) &&
            std::isdigit(static_cast<unsigned char>(field[i + 2])) &&
            std::isdigit(static_cast<unsigned char>(field[i + 3]))) {
            // For "\040" this gives 0 * 64 + 4 * 8 + 0 = 32, a blank; the three digits are then
            // skipped.
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                     (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// The character after the prefix must be a separator, so "/media/usb2" does not lie in
// "/media/usb". The root needs its own case because its path already ends with the separator.
bool startsWithFolder(const std::string &path, const std::string &folder)
{
    if (folder == "/")
        return !path.empty() && path.front() == PathSeparator;
    return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                              path[folder.size()] == PathSeparator);
}

// The top folders themselves do not count, only what is mounted below them.
bool isVolumeMountPoint(const std::string &mountPoint)
{
    for (const char *top : {"/media", "/run/media", "/mnt"})
        if (mountPoint != top && startsWithFolder(mountPoint, top))
            return true;
    return false;
}

std::string lowered(const std::string &s)
{
    std::string out = s;
    for (char &c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

std::vector<Drive> listDrives()
{
    std::vector<Drive> drives;
    const auto add = [&drives](const std::string &name, const std::string &path) {
        if (path.empty())
            return;
        // The first entry with a path wins, so a home folder of "/" or a volume mounted twice is
        // listed once.
        for (const Drive &d : drives)
            if (d.Path == path)
                return;
        drives.push_back({name, path});
    };
    const std::string home = homeDir();
    add(home, withoutTrailingSeparator(home));
    add("/", "/");
    std::ifstream mounts("/proc/self/mounts");
    std::string line;
    std::vector<std::string> volumes;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint;
        if (!(fields >> device >> mountPoint))
            continue;
        mountPoint = withoutTrailingSeparator(unescapeMountField(mountPoint));
        // The path must be unescaped before this test, or a volume with a blank in its name would
        // not be found as a folder.
        if (isVolumeMountPoint(mountPoint) && directoryExists(mountPoint))
            volumes.push_back(mountPoint);
    }
    std::sort(volumes.begin(), volumes.end());
    for (const std::string &v : volumes)
        add(v, v);
    return drives;
}

int driveOfFolder(const std::vector<Drive> &drives, const std::string &folder)
{
    int best = -1;
    for (int i = 0; i < static_cast<int>(drives.size()); ++i) {
        const std::string &path = drives[static_cast<std::size_t>(i)].Path;
        // For "/home/a/x", a drive "/home/a" (7 characters) beats "/" (1 character), whatever
        // their order in the list.
        if (startsWithFolder(folder, path) &&
            (best < 0 || path.size() > drives[static_cast<std::size_t>(best)].Path.size()))
            best = i;
    }
    return best;
}

std::vector<std::string> listSubfolders(const std::string &dir)
{
    std::vector<std::string> names;
    DIR *d = ::opendir(dir.c_str());
    if (d == nullptr)
        return names;
    while (const dirent *entry = ::readdir(d)) {
        const std::string name = entry->d_name;
        if (name.empty() || name.front() == '.')
            continue;
        if (directoryExists(joinPath(dir, name)))
            names.push_back(name);
    }
    ::closedir(d);
    // Names equal but for case are ordered by their bytes, which keeps the order the same from
    // call to call.
    std::sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) {
        const std::string la = lowered(a), lb = lowered(b);
        return la != lb ? la < lb : a < b;
    });
    return names;
}

std::vector<std::string> folderChain(const std::string &top, const std::string &folder)
{
    const std::string from = withoutTrailingSeparator(top);
    const std::string to = withoutTrailingSeparator(folder);
    std::vector<std::string> chain{from};
    if (!startsWithFolder(to, from) || to == from)
        return chain;
    // Starts behind the separator that follows top. From "/home" to "/home/a/b", pos is 6, and the
    // cuts at 7 and 9 give "/home/a" and "/home/a/b".
    std::size_t pos = from == "/" ? 1 : from.size() + 1;
    while (pos <= to.size()) {
        std::size_t end = to.find(PathSeparator, pos);
        if (end == std::string::npos)
            end = to.size();
        // An empty component, from a doubled separator, adds no folder.
        if (end > pos)
            chain.push_back(to.substr(0, end));
        pos = end + 1;
    }
    return chain;
}

// Only names the folder and does not create it; code 8 skips the "Program Files" test altogether.
std::string defaultDialogFolder(unsigned windowsVersionCode)
{
    const std::string drive = systemDrive();
    if (drive.empty())
        return {};
    if (windowsVersionCode != 8 && directoryExists(joinPath(drive, "Program Files")))
        return joinPath(joinPath(drive, "Program Files"), "Pelmaro");
    return joinPath(drive, "Pelmaro");
}

} // namespace pelrida::platform
