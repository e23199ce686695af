#include "ProgramFolders.h"

#include "FileSystem.h"
#include "Folders.h"
#include "ShellLink.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace pelrida::platform {

namespace {

// Longest first line read; a longer one names no folder of this system anyway.
constexpr std::size_t MaxFirstLine = 1 << 20;

// The settings file in folder dir; empty when dir is unknown, so that no relative path is used.
std::string settingsFileIn(const std::string &dir)
{
    return dir.empty() ? std::string() : joinPath(dir, SettingsFileName);
}

} // namespace

bool InstalledMarker(const std::string &ProgramDir)
{
    if (ProgramDir.empty())
        return false;
    const auto attributes = getFileAttributes(ProgramDir + ProgramFileName);
    return attributes && !attributes->directory && !attributes->readOnly;
}

std::string GetProgramDir()
{
    std::string dir = currentDirectory();
    if (!dir.empty() && dir.back() != PathSeparator)
        dir += PathSeparator;
    return dir;
}

std::string GetDesktopDir()
{
    return desktopDir();
}

bool CreateDesktopShortcut(const std::string &Target, const std::string &Arguments,
                           const std::string &WorkingDir, const std::string &LinkName)
{
    const std::string desktop = GetDesktopDir();
    if (desktop.empty())
        return false;
    // The Windows desktop always exists; a fresh home may not have one yet.
    forceDirectories(desktop);
    const std::string fileName = shellLinkFileName(LinkName);
    ShellLink link;
    link.target = Target;
    link.arguments = Arguments;
    link.workingDir = WorkingDir;
    link.name = shellLinkDisplayName(fileName);
    return saveShellLink(link, joinPath(desktop, fileName));
}

void DeleteDesktopShortcut(const std::string &LinkName)
{
    const std::string desktop = GetDesktopDir();
    if (!desktop.empty())
        deleteFile(joinPath(desktop, shellLinkFileName(LinkName)));
}

std::string FindSettingsFile()
{
    for (const std::string &file : {settingsFileIn(windowsDir()), settingsFileIn(secondSettingsDir())}) {
        if (!file.empty() && fileExists(file))
            return file;
    }
    return {};
}

std::optional<std::string> ReadSettingsFirstLine(const std::string &file)
{
    if (file.empty())
        return std::nullopt;
    const int fd = ::open(resolvePath(file).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string line;
    char buffer[4096];
    bool ended = false;
    while (!ended && line.size() < MaxFirstLine) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] == '\r' || buffer[i] == '\n') {
                ended = true;
                break;
            }
            line += buffer[i];
        }
    }
    ::close(fd);
    return line;
}

void SaveCustomDir(PelridaState &state, const std::string &Dir) noexcept
{
    try {
        std::string oldDir;
        if (!state.SettingsFile.empty() && fileExists(state.SettingsFile)) {
            // A settings file that cannot be read is an error like any other: the file stays as
            // it is rather than losing its folder to a rewrite.
            const std::optional<std::string> first = ReadSettingsFirstLine(state.SettingsFile);
            if (!first)
                return;
            oldDir = *first;
        } else {
            state.SettingsFile = settingsFileIn(windowsDir());
            if (!writeFile(state.SettingsFile, std::string()) || !fileExists(state.SettingsFile))
                state.SettingsFile = settingsFileIn(secondSettingsDir());
        }
        const std::string &line = !Dir.empty() ? Dir : oldDir;
        writeFile(state.SettingsFile, line.empty() ? std::string() : line + "\r\n");
    } catch (...) {
        // A settings file that cannot be written is no error of the caller's.
    }
}

} // namespace pelrida::platform
