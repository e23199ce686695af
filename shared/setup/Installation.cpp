#include "Installation.h"

#include <FileSystem.h>
#include <ProgramFolders.h>
#include <UninstallBatch.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include <sys/stat.h>

namespace pelrida::setup {

namespace platform = pelrida::platform;

namespace {

// The data files of a program folder, in the order they are copied.
constexpr const char *DataFiles[] = {"Data/PelmaroI.tbo", "Data/PelmaroHI.tbo", "Data/Pelmaro.tbo"};

class Installer
{
public:
    explicit Installer(const std::string &D) : D_(D) {}

    // A copy that fails with its target missing is a problem; an existing target stays as it was.
    // A copy whose way from D passes a link is refused: it would land outside the installation.
    void copy(const std::string &source, const std::string &suffix)
    {
        const std::string target = D_ + suffix;
        if (!foldersAreOwn(suffix)) {
            problems_ = true;
            return;
        }
        if (!platform::copyFile(source, target, true) && !platform::fileExists(target))
            problems_ = true;
    }

    // A folder that cannot be made and is missing is a problem, and so is a link in its place.
    void makeFolder(const std::string &suffix)
    {
        const std::string target = D_ + suffix;
        if (!foldersAreOwn(suffix + "/x")) {
            problems_ = true;
            return;
        }
        if (!platform::createDirectory(target) && !platform::directoryExists(target))
            problems_ = true;
    }

    void problem() { problems_ = true; }
    bool problems() const { return problems_; }

private:
    // True when every folder between D and the last component of suffix, found as the file system
    // ignoring letter case finds it, is a folder of its own and no link.
    bool foldersAreOwn(const std::string &suffix) const
    {
        const std::size_t last = suffix.rfind(platform::PathSeparator);
        std::string path = D_;
        std::size_t start = 0;
        while (last != std::string::npos && start < last) {
            std::size_t end = suffix.find(platform::PathSeparator, start);
            if (end == std::string::npos || end > last)
                end = last;
            if (end > start) {
                path = platform::resolvePath(platform::joinPath(path, suffix.substr(start, end - start)));
                struct stat st
                {
                };
                if (::lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
                    return false;
            }
            start = end + 1;
        }
        return true;
    }

    const std::string &D_;
    bool problems_ = false;
};

// A list line that would leave the content folder (a ".." component, an absolute path) is not
// copied: it could write anywhere in the home.
bool staysInside(std::string_view name)
{
    if (name.empty() || name.front() == platform::PathSeparator)
        return false;
    std::size_t start = 0;
    while (start < name.size()) {
        std::size_t end = name.find(platform::PathSeparator, start);
        if (end == std::string_view::npos)
            end = name.size();
        if (name.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

std::string readList(const std::string &file)
{
    std::ifstream in(platform::resolvePath(file), std::ios::binary);
    if (!in)
        throw std::runtime_error("the installation list cannot be opened");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw std::runtime_error("the installation list cannot be read");
    return text;
}

} // namespace

bool InstallFiles(PelridaState &state, const std::string &D, InstallUi &ui)
{
    try {
        ui.HourglassCursor();
        platform::setCurrentDirectory(state.ProgramDir);
        Installer install(D);

        const std::string program = std::string("/") + ProgramFileName;
        install.copy(ProgramFileName, program);
        if (auto attributes = platform::getFileAttributes(D + program)) {
            attributes->readOnly = false;
            platform::setFileAttributes(D + program, *attributes);
        }
        install.makeFolder("/Content");
        for (const char *file : DataFiles)
            install.copy(file, std::string("/") + file);

        if (platform::fileExists(InstallListFile)) {
            const std::string list = readList(InstallListFile);
            std::string subfolder;
            // After a subfolder line that is refused, its file lines are refused too, up to the
            // next subfolder line: they belong to no folder that is installed.
            bool refusedSubfolder = false;
            for (const std::string_view line : SplitLines(list)) {
                if (line.empty())
                    continue;
                const bool isSubfolder = line.back() == platform::PathSeparator;
                if (isSubfolder)
                    refusedSubfolder = !staysInside(line);
                if (refusedSubfolder || !staysInside(line)) {
                    install.problem();
                } else if (isSubfolder) {
                    subfolder = line;
                    install.makeFolder("/Content/" + subfolder);
                } else {
                    const std::string name = subfolder + std::string(line);
                    install.copy("content/" + name, "/content/" + name);
                }
            }
        }

        // The launcher's fields always fit a key file here; one that cannot be saved leaves the
        // user without the icon the success message speaks of.
        if (!platform::CreateDesktopShortcut(D + program, std::string(), D, platform::DesktopShortcutName))
            install.problem();
        platform::SaveCustomDir(state, D);

        ui.ArrowCursor();
        ui.PlainMessage(install.problems() ? InstallProblemsMessage : InstallSucceededMessage);
        return true;
    } catch (...) {
        ui.ArrowCursor();
        return false;
    }
}

} // namespace pelrida::setup
