/*
 * Works out the user's folders afresh on every call, from the environment first and then from the
 * user database or the user-dirs.dirs file. homeDir() is the base of the others: windowsDir()
 * falls back on it and desktopDir() uses both. An empty string means that the folder cannot be
 * named, and it is tested for before a name is joined to it.
 */
#include "Folders.h"

#include "FileSystem.h"

#include <cstdlib>
#include <fstream>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace pelrida::platform {

namespace {

std::string withoutTrailingSeparator(std::string path)
{
    // The size test keeps the root: "/" stays as it is, while "/srv/x//" becomes "/srv/x".
    while (path.size() > 1 && path.back() == PathSeparator)
        path.pop_back();
    return path;
}

// An environment variable that holds an absolute path; empty otherwise, as the XDG rules ignore
// relative values.
std::string absoluteFromEnvironment(const char *name)
{
    const char *value = std::getenv(name);
    if (value == nullptr || value[0] != PathSeparator)
        return {};
    return withoutTrailingSeparator(value);
}

// The value of XDG_DESKTOP_DIR in a user-dirs.dirs file: "$HOME/..." or an absolute path in double
// quotes, with backslash escapes. Empty when the file has no usable line.
std::string desktopFromUserDirs(const std::string &file, const std::string &home)
{
    std::ifstream in(resolvePath(file));
    std::string line;
    std::string found;
    while (std::getline(in, line)) {
        const std::string key = "XDG_DESKTOP_DIR=";
        std::size_t pos = line.find_first_not_of(" \t");
        if (pos == std::string::npos || line.compare(pos, key.size(), key) != 0)
            continue;
        pos += key.size();
        if (pos >= line.size() || line[pos] != '"')
            continue;
        std::string value;
        bool closed = false;
        for (++pos; pos < line.size(); ++pos) {
            // A backslash puts the next character in as it is, so \" does not end the value. One
            // at the very end of the line is kept as text, and the line then counts as unclosed.
            if (line[pos] == '\\' && pos + 1 < line.size()) {
                value += line[++pos];
            } else if (line[pos] == '"') {
                closed = true;
                break;
            } else {
                value += line[pos];
            }
        }
        if (!closed)
            continue;
        const std::string homeRef = "$HOME";
        // With home "/home/u", "$HOME/Desk" becomes "/home/u/Desk". The test of the next character
        // keeps "$HOMEX/a" from matching, and that line is then skipped for not starting with a
        // separator.
        if (value.compare(0, homeRef.size(), homeRef) == 0 &&
            (value.size() == homeRef.size() || value[homeRef.size()] == PathSeparator))
            value = home + value.substr(homeRef.size());
        else if (value.empty() || value.front() != PathSeparator)
            continue;
        found = withoutTrailingSeparator(value); // the last valid line counts, as for the shell
    }
    return found;
}

} // namespace

std::string homeDir()
{
    if (std::string home = absoluteFromEnvironment("HOME"); !home.empty())
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd *result = nullptr;
    // A user without an entry can give 0 with a null result, so both are tested. pw_dir points
    // into buffer, so it must be copied into a string before buffer goes.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result != nullptr &&
        result->pw_dir != nullptr && result->pw_dir[0] == PathSeparator)
        return withoutTrailingSeparator(result->pw_dir);
    return {};
}

std::string windowsDir()
{
    if (std::string config = absoluteFromEnvironment("XDG_CONFIG_HOME"); !config.empty())
        return config;
    const std::string home = homeDir();
    return home.empty() ? std::string() : joinPath(home, ".config");
}

std::string secondSettingsDir()
{
    return homeDir();
}

std::string systemDrive()
{
    const std::string home = homeDir();
    return home.empty() ? std::string() : joinPath(home, "");
}

std::string desktopDir()
{
    if (std::string desktop = absoluteFromEnvironment("XDG_DESKTOP_DIR"); !desktop.empty())
        return desktop;
    const std::string home = homeDir();
    // Without a home the file is not read, even if it holds an absolute path.
    if (home.empty())
        return {};
    const std::string config = windowsDir();
    if (!config.empty()) {
        if (std::string desktop = desktopFromUserDirs(joinPath(config, "user-dirs.dirs"), home);
            !desktop.empty())
            return desktop;
    }
    return joinPath(home, "Desktop");
}

} // namespace pelrida::platform
