/*
 * Carries out the commands of a batch text on the file system and counts how the lines ended.
 * RunBatch has each line that is not empty parsed and passes it to run, which picks one helper by
 * command; the helpers answer only true or false, and the reason in the report is read from errno.
 * Whole trees go through RemoveTree, which checks and opens the folder and lets emptyFolder work
 * downwards from open descriptors. A ChangeDir changes the directory of the whole process, so it
 * holds for the lines after it.
 */
#include "BatchInterpreter.h"

#include <UninstallBatch.h>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelrida::setup {

namespace {

// Empties the open folder dirFd, which lies on device device; false when anything is left.
bool emptyFolder(int dirFd, dev_t device)
{
    // On success the stream owns dirFd and closedir closes it; on failure the descriptor is still
    // ours to close.
    DIR *dir = ::fdopendir(dirFd);
    if (dir == nullptr) {
        ::close(dirFd);
        return false;
    }
    bool all = true;
    // Reading on while entries are removed is allowed; the folder is read again until a pass
    // removes nothing more, so no entry is missed.
    for (bool removed = true; removed;) {
        removed = false;
        ::rewinddir(dir);
        while (const dirent *entry = ::readdir(dir)) {
            const char *name = entry->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
                continue;
            struct stat st
            {
            };
            // The entry itself is examined, so a link to a folder is not taken for a folder and is
            // unlinked below.
            if (::fstatat(::dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            if (S_ISDIR(st.st_mode)) {
                if (st.st_dev != device)
                    continue; // a mounted file system is not ours to empty
                const int child =
                    ::openat(::dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                // The result can be ignored: if something is left in the child, the removal that
                // follows fails and the last look finds the folder.
                if (child >= 0)
                    emptyFolder(child, device);
                if (::unlinkat(::dirfd(dir), name, AT_REMOVEDIR) == 0)
                    removed = true;
            } else if (::unlinkat(::dirfd(dir), name, 0) == 0) {
                removed = true;
            }
        }
    }
    ::rewinddir(dir);
    // The answer comes from a fresh look at the folder, so entries skipped on the way count as
    // left over.
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            all = false;
            break;
        }
    }
    ::closedir(dir);
    return all;
}

bool isDirectoryNoFollow(const std::string &path, struct stat &st)
{
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool eraseFile(const std::string &path)
{
    struct stat st
    {
    };
    if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    return ::unlink(path.c_str()) == 0;
}

bool removeFolder(const std::string &path)
{
    return ::rmdir(path.c_str()) == 0;
}

// A link is removed only when it leads to an existing folder; a dangling link or one to a file
// gives false and stays. This has to be settled before RemoveTree, which refuses links.
bool removeTreeCommand(const std::string &path)
{
    struct stat st
    {
    };
    if (::lstat(path.c_str(), &st) != 0)
        return false;
    if (S_ISLNK(st.st_mode)) {
        // Removing a link to a folder removes the link, as with a junction.
        struct stat target
        {
        };
        return ::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode) && ::unlink(path.c_str()) == 0;
    }
    return RemoveTree(path);
}

// Takes folders and files alike. A link counts as a file here, because lstat sees the link, and so
// only the link goes.
bool delTree(const std::string &path)
{
    struct stat st
    {
    };
    if (isDirectoryNoFollow(path, st))
        return RemoveTree(path);
    return eraseFile(path);
}

bool run(const BatchLine &line)
{
    switch (line.command) {
    case BatchCommand::RemoveTree:
        return removeTreeCommand(line.path);
    case BatchCommand::RemoveFolder:
        return removeFolder(line.path);
    case BatchCommand::EraseFile:
        return eraseFile(line.path);
    case BatchCommand::ChangeDir:
        return ::chdir(line.path.c_str()) == 0;
    case BatchCommand::DelTree:
        return delTree(line.path);
    }
    return false;
}

} // namespace

bool RemoveTree(const std::string &path)
{
    struct stat st
    {
    };
    if (!isDirectoryNoFollow(path, st))
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat opened
    {
    };
    // The folder opened must be the one looked at, not one put in its place meanwhile.
    if (::fstat(fd, &opened) != 0 || opened.st_dev != st.st_dev || opened.st_ino != st.st_ino) {
        ::close(fd);
        return false;
    }
    const bool emptied = emptyFolder(fd, st.st_dev);
    // rmdir stands first so that it is tried even when emptyFolder reported a failure.
    return ::rmdir(path.c_str()) == 0 && emptied;
}

BatchRun RunBatch(std::string_view text, const std::function<void(const std::string &)> &report)
{
    BatchRun result;
    int number = 0;
    for (const std::string_view line : SplitLines(text)) {
        // Empty lines are counted too, so the reported number is the line's place in the text.
        ++number;
        if (line.empty())
            continue;
        const std::optional<BatchLine> parsed = ParseBatchLine(line);
        if (!parsed) {
            ++result.refused;
            if (report)
                report("line " + std::to_string(number) + ": not a command of this interpreter");
            continue;
        }
        // Cleared so that an error left by an earlier line is not reported for this one.
        errno = 0;
        if (run(*parsed)) {
            ++result.done;
        } else {
            ++result.failed;
            if (report)
                report("line " + std::to_string(number) + ": " + parsed->path + ": " + std::strerror(errno));
        }
    }
    return result;
}

} // namespace pelrida::setup
