#include "Removal.h"

#include <FileSystem.h>
#include <Folders.h>
#include <ProgramFolders.h>
#include <UninstallBatch.h>

#include <cstdlib>

#include <sys/stat.h>

namespace pelrida::setup {

namespace platform = pelrida::platform;

namespace {

// True when both paths name one existing folder, however they are spelled (links included).
bool sameFolder(const std::string &a, const std::string &b)
{
    struct stat x
    {
    };
    struct stat y
    {
    };
    return !a.empty() && !b.empty() && ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 &&
           x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

// The folder path names with every link on its way followed, or path itself when it cannot be
// resolved. The interpreter follows no link at the last component of a folder it is given, so a
// desktop folder that is a link is named by the folder it leads to.
std::string withoutLinks(const std::string &path)
{
    char *real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr)
        return path;
    std::string result(real);
    std::free(real);
    return result;
}

} // namespace

std::string RemovalActions::DesktopDir()
{
    return platform::GetDesktopDir();
}

std::string RemovalActions::HomeDir()
{
    return platform::homeDir();
}

void RemovalActions::DeleteDesktopShortcut()
{
    platform::DeleteDesktopShortcut(platform::DesktopShortcutName);
}

bool RemovalActions::WriteBatchFile(const std::string &path, const std::string &text)
{
    return platform::writeFile(path, text);
}

bool RemoveInstallation(const std::string &ProgramDir, RemovalActions &actions)
{
    const std::string K = withoutLinks(actions.DesktopDir());
    const std::string home = actions.HomeDir();
    const std::optional<std::string> text = UninstallBatchText(ProgramDir, K, home);
    if (!text)
        return false;
    const std::string D = ProgramDir.substr(0, ProgramDir.size() - 1);
    if (sameFolder(D, home) || sameFolder(D, "/"))
        return false;

    actions.DeleteDesktopShortcut();
    const std::string batchFile = K + "/" + UninstallBatchName;
    if (!actions.WriteBatchFile(batchFile, *text))
        return false;
    // The interpreter waits for the launcher to end, so it is started first: a start that fails
    // leaves the dictionary running and the launcher open to say so.
    if (!actions.StartBatchFile(batchFile))
        return false;
    actions.PostQuit(ProductTitle);
    actions.Terminate();
    return true;
}

} // namespace pelrida::setup
