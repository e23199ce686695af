#include "BatchInterpreter.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace pelrida::setup {

namespace {

constexpr const char *MountPoint = "a mount point, which is not entered";
constexpr const char *HoldsMountPoint = "holds a mount point, which is not entered";
constexpr const char *NotTheFolderOpened = "no longer the folder that was opened";
constexpr const char *NoName = "names no entry of a folder";

std::string systemReason(int error)
{
    return std::strerror(error);
}

struct Node
{
    unsigned mode = 0;
    NodeIdentity identity;
};

// What the system tells of name in the folder dirFd, or of dirFd itself when name is empty; a link
// is not followed. The mount comes from statx where the kernel gives it.
std::optional<Node> look(int dirFd, const char *name)
{
    const int flags = AT_SYMLINK_NOFOLLOW | (*name == '\0' ? AT_EMPTY_PATH : 0);
    struct statx sx
    {
    };
    Node node;
    if (::statx(dirFd, name, flags, STATX_TYPE | STATX_INO | STATX_MNT_ID, &sx) == 0) {
        node.mode = sx.stx_mode;
        node.identity.device = makedev(sx.stx_dev_major, sx.stx_dev_minor);
        node.identity.inode = sx.stx_ino;
        node.identity.knowsMount = (sx.stx_mask & STATX_MNT_ID) != 0;
        node.identity.mount = node.identity.knowsMount ? sx.stx_mnt_id : 0;
        return node;
    }
    if (errno != ENOSYS)
        return std::nullopt;
    // Without statx the device number is all there is to tell another file system by.
    struct stat st
    {
    };
    if (::fstatat(dirFd, name, &st, flags) != 0)
        return std::nullopt;
    node.mode = st.st_mode;
    node.identity.device = st.st_dev;
    node.identity.inode = st.st_ino;
    return node;
}

bool sameMount(const NodeIdentity &a, const NodeIdentity &b)
{
    return a.device == b.device && (!a.knowsMount || !b.knowsMount || a.mount == b.mount);
}

bool sameNode(const NodeIdentity &a, const NodeIdentity &b)
{
    return sameMount(a, b) && a.inode == b.inode;
}

// Opens the folder name of dirFd to read its entries, when it is still the folder that was looked
// at; -1 otherwise.
int openChild(int dirFd, const char *name, const NodeIdentity &looked)
{
    const int fd = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const std::optional<Node> opened = look(fd, "");
    if (!opened || !sameNode(opened->identity, looked)) {
        ::close(fd);
        errno = ESTALE;
        return -1;
    }
    return fd;
}

bool isDot(const char *name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// Empties the open folder dirFd (and closes it), staying on the mount ours: a folder on another
// mount is neither entered nor emptied, and metMount tells that one was met. False when anything
// is left.
bool emptyFolder(int dirFd, const NodeIdentity &ours, bool &metMount)
{
    DIR *dir = ::fdopendir(dirFd);
    if (dir == nullptr) {
        ::close(dirFd);
        return false;
    }
    // Reading on while entries are removed is allowed; the folder is read again until a pass
    // removes nothing more, so no entry is missed.
    for (bool removed = true; removed;) {
        removed = false;
        ::rewinddir(dir);
        while (const dirent *entry = ::readdir(dir)) {
            const char *name = entry->d_name;
            if (isDot(name))
                continue;
            const std::optional<Node> node = look(::dirfd(dir), name);
            if (!node)
                continue;
            if (S_ISDIR(node->mode)) {
                if (!sameMount(node->identity, ours)) {
                    metMount = true;
                    continue;
                }
                const int child = openChild(::dirfd(dir), name, node->identity);
                if (child >= 0)
                    emptyFolder(child, ours, metMount);
                if (::unlinkat(::dirfd(dir), name, AT_REMOVEDIR) == 0)
                    removed = true;
            } else if (::unlinkat(::dirfd(dir), name, 0) == 0) {
                removed = true;
            }
        }
    }
    bool all = true;
    ::rewinddir(dir);
    while (const dirent *entry = ::readdir(dir)) {
        if (!isDot(entry->d_name)) {
            all = false;
            break;
        }
    }
    ::closedir(dir);
    return all;
}

// Removes the folder name of folderFd with everything in it, on the mount ours; the reason when it
// fails. A link is no folder here.
std::optional<std::string> removeTreeAt(int folderFd, const char *name, const NodeIdentity &ours)
{
    const std::optional<Node> node = look(folderFd, name);
    if (!node)
        return systemReason(errno);
    if (!S_ISDIR(node->mode))
        return systemReason(ENOTDIR);
    if (!sameMount(node->identity, ours))
        return MountPoint;
    const int fd = openChild(folderFd, name, node->identity);
    if (fd < 0)
        return systemReason(errno);
    bool metMount = false;
    emptyFolder(fd, ours, metMount);
    if (::unlinkat(folderFd, name, AT_REMOVEDIR) == 0)
        return std::nullopt;
    return metMount ? std::string(HoldsMountPoint) : systemReason(errno);
}

// path made absolute against the current directory, without trailing separators ("/" stays).
std::optional<std::string> absolute(const std::string &path)
{
    std::string result;
    if (path.empty() || path.front() != '/') {
        char buffer[4096];
        if (::getcwd(buffer, sizeof buffer) == nullptr)
            return std::nullopt;
        result = std::string(buffer) + "/";
    }
    result += path;
    while (result.size() > 1 && result.back() == '/')
        result.pop_back();
    return result;
}

// The folder that holds the last component of an absolute path, and that component.
std::pair<std::string, std::string> split(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}

} // namespace

BatchInterpreter::BatchInterpreter(Report report) : report_(std::move(report)) {}

BatchInterpreter::~BatchInterpreter()
{
    for (const auto &[path, open] : folders_)
        ::close(open.fd);
}

const BatchInterpreter::OpenFolder *BatchInterpreter::folder(const std::string &path, std::string &why)
{
    const auto known = folders_.find(path);
    if (known == folders_.end()) {
        // Only a path is kept open, which needs no right to read the folder's entries.
        const int fd = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            why = systemReason(errno);
            return nullptr;
        }
        const std::optional<Node> node = look(fd, "");
        if (!node || !S_ISDIR(node->mode)) {
            why = systemReason(node ? ENOTDIR : errno);
            ::close(fd);
            return nullptr;
        }
        return &folders_.emplace(path, OpenFolder{fd, node->identity}).first->second;
    }
    const std::optional<Node> now = look(AT_FDCWD, path.c_str());
    if (!now) {
        why = systemReason(errno);
        return nullptr;
    }
    if (!S_ISDIR(now->mode) || !sameNode(now->identity, known->second.identity)) {
        why = NotTheFolderOpened;
        return nullptr;
    }
    return &known->second;
}

std::optional<std::string> BatchInterpreter::ReadBatchFile(const std::string &path)
{
    const std::optional<std::string> full = absolute(path);
    if (!full || *full == "/")
        return std::nullopt;
    const auto [folderPath, name] = split(*full);
    std::string why;
    const OpenFolder *open = folder(folderPath, why);
    if (open == nullptr)
        return std::nullopt;
    const int fd = ::openat(open->fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st
    {
    };
    std::string text;
    bool read = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    char buffer[4096];
    for (ssize_t n = 0; read && (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0)
            read = errno == EINTR;
        else
            text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!read)
        return std::nullopt;
    return text;
}

std::optional<std::string> BatchInterpreter::run(const BatchLine &line)
{
    const std::optional<std::string> full = absolute(line.path);
    if (!full)
        return systemReason(errno);
    std::string why;
    if (line.command == BatchCommand::ChangeDir) {
        const OpenFolder *open = folder(*full, why);
        if (open == nullptr)
            return why;
        if (::fchdir(open->fd) != 0)
            return systemReason(errno);
        return std::nullopt;
    }
    if (*full == "/")
        return NoName;
    const auto [folderPath, entry] = split(*full);
    if (isDot(entry.c_str()))
        return NoName;
    const OpenFolder *open = folder(folderPath, why);
    if (open == nullptr)
        return why;
    const int at = open->fd;
    const char *name = entry.c_str();
    const std::optional<Node> node = look(at, name);
    if (!node)
        return systemReason(errno);

    switch (line.command) {
    case BatchCommand::RemoveTree:
        if (S_ISLNK(node->mode)) {
            // Removing a link to a folder removes the link, as with a junction.
            struct stat target
            {
            };
            if (::fstatat(at, name, &target, 0) != 0 || !S_ISDIR(target.st_mode))
                return systemReason(ENOTDIR);
            break;
        }
        return removeTreeAt(at, name, open->identity);
    case BatchCommand::DelTree:
        if (S_ISDIR(node->mode))
            return removeTreeAt(at, name, open->identity);
        break;
    case BatchCommand::EraseFile:
        if (S_ISDIR(node->mode))
            return systemReason(EISDIR);
        break;
    case BatchCommand::RemoveFolder:
        if (::unlinkat(at, name, AT_REMOVEDIR) != 0)
            return systemReason(errno);
        return std::nullopt;
    case BatchCommand::ChangeDir:
        break;
    }
    // What is left is one entry that is no folder: a file, or a link removed as a link.
    if (::unlinkat(at, name, 0) != 0)
        return systemReason(errno);
    return std::nullopt;
}

void BatchInterpreter::RunLine(std::string_view line, int number)
{
    if (line.empty())
        return;
    const std::optional<BatchLine> parsed = ParseBatchLine(line);
    if (!parsed) {
        ++result_.refused;
        if (report_)
            report_("line " + std::to_string(number) + ": not a command of this interpreter");
        return;
    }
    if (const std::optional<std::string> why = run(*parsed)) {
        ++result_.failed;
        if (report_)
            report_("line " + std::to_string(number) + ": " + parsed->path + ": " + *why);
    } else {
        ++result_.done;
    }
}

void BatchInterpreter::Run(std::string_view text)
{
    int number = 0;
    for (const std::string_view line : SplitLines(text))
        RunLine(line, ++number);
}

BatchRun RunBatch(std::string_view text, const BatchInterpreter::Report &report)
{
    BatchInterpreter interpreter(report);
    interpreter.Run(text);
    return interpreter.Result();
}

bool RemoveTree(const std::string &path)
{
    const std::optional<std::string> full = absolute(path);
    if (!full || *full == "/")
        return false;
    const auto [folderPath, name] = split(*full);
    if (isDot(name.c_str()))
        return false;
    const int fd = ::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const std::optional<Node> folder = look(fd, "");
    const bool removed = folder && !removeTreeAt(fd, name.c_str(), folder->identity);
    ::close(fd);
    return removed;
}

} // namespace pelrida::setup
