#include "FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <functional>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <locale.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelrida::platform {

namespace {

// Unicode-aware upper case of the C library, which folds final and medial sigma together as the
// Windows file systems do; the "C.UTF-8" locale is always there on glibc.
locale_t utf8Locale()
{
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

// Decodes one UTF-8 sequence at text[pos]; a malformed byte stands for itself.
char32_t nextCodePoint(const std::string &text, std::size_t &pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    int length = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        length = 1;
        c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
    }
    // A stray continuation byte or a sequence cut off by the end of the string uses up one byte,
    // so decoding goes on at the next one and pos always advances.
    if (length == 0 || pos + static_cast<std::size_t>(length) > text.size()) {
        ++pos;
        return 0xDC00u + lead; // a value no valid sequence decodes to
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return 0xDC00u + lead;
        }
        // Each continuation byte adds six bits: C3 A9 starts with c = 3 and gives 3 * 64 + 0x29 =
        // 0xE9.
        c = (c << 6) | (next & 0x3F);
    }
    pos += static_cast<std::size_t>(length);
    return c;
}

// ASCII is folded without the locale, so plain names still match when the locale could not be
// created; other characters then stay as they are.
char32_t upperCase(char32_t c)
{
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c;
    const locale_t locale = utf8Locale();
    if (locale == static_cast<locale_t>(nullptr))
        return c;
    return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), locale));
}

// Each string has its own position, since the two cases of a letter may take different numbers of
// bytes.
bool equalIgnoringCase(const std::string &a, const std::string &b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (upperCase(nextCodePoint(a, i)) != upperCase(nextCodePoint(b, j)))
            return false;
    }
    // Both must be used up, or "data" would equal "data2".
    return i == a.size() && j == b.size();
}

// lstat does not follow links, so a symbolic link whose target is missing still counts as an entry
// and its name is kept.
bool entryExists(const std::string &path)
{
    struct stat st
    {
    };
    return ::lstat(path.c_str(), &st) == 0;
}

// The name in folder dir that equals name when case is ignored; the smallest such name when there
// are several, so the choice does not depend on the order of the folder's entries.
std::optional<std::string> findIgnoringCase(const std::string &dir, const std::string &name)
{
    DIR *handle = ::opendir(dir.empty() ? "." : dir.c_str());
    if (handle == nullptr)
        return std::nullopt;
    std::optional<std::string> found;
    while (const dirent *entry = ::readdir(handle)) {
        const std::string candidate = entry->d_name;
        if (candidate == "." || candidate == "..")
            continue;
        if (equalIgnoringCase(candidate, name) && (!found || candidate < *found))
            found = candidate;
    }
    ::closedir(handle);
    return found;
}

// stat follows links here, so a link counts as what it points to and a dangling one as missing. An
// empty path fails.
bool statResolved(const std::string &path, struct stat &st)
{
    return !path.empty() && ::stat(resolvePath(path).c_str(), &st) == 0;
}

// write may take fewer bytes than asked, so the loop goes on with the rest; an interrupted call is
// repeated.
bool writeAll(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool copyContent(int from, int to)
{
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            return true;
        if (!writeAll(to, buffer.data(), static_cast<std::size_t>(got)))
            return false;
    }
}

// The process's umask, which new files' permission bits are less of.
mode_t processUmask()
{
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// The folder part of path, with its name: the folder is resolved ignoring case, the name is kept
// exactly. False when path names no file (empty, or ending with the separator).
bool splitFolderAndName(const std::string &path, std::string &folder, std::string &name)
{
    const std::size_t slash = path.rfind(PathSeparator);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..")
        return false;
    if (slash == std::string::npos)
        folder = ".";
    else if (slash == 0)
        folder = std::string(1, PathSeparator);
    else
        folder = resolvePath(path.substr(0, slash));
    return true;
}

// Creates a new file of a name of its own in the open folder dir, exclusively and without
// following a link, readable and writable by the owner alone until it is finished.
int createTemporary(int dir, std::string &temporary)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char bytes[6] = {};
        if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes))
            return -1;
        temporary = ".pelmaro-";
        for (const unsigned char b : bytes) {
            temporary += "0123456789abcdef"[b >> 4];
            temporary += "0123456789abcdef"[b & 15];
        }
        temporary += ".tmp";
        const int fd =
            ::openat(dir, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Gives the finished temporary the name in dir. With replace, whatever has the name is replaced (a
// link itself, never what it points to); without, any entry of that name, a link included, makes
// it fail.
bool putInPlace(int dir, const std::string &temporary, const std::string &name, bool replace)
{
    if (replace)
        return ::renameat(dir, temporary.c_str(), dir, name.c_str()) == 0;
    if (::renameat2(dir, temporary.c_str(), dir, name.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without the no-replace flag: a hard link is never made over an existing name.
    if (::linkat(dir, temporary.c_str(), dir, name.c_str(), 0) != 0)
        return false;
    ::unlinkat(dir, temporary.c_str(), 0);
    return true;
}

// Writes a file the safe way: a new file is created exclusively in the folder of path, filled by
// fill, given the permission bits mode on its descriptor, put on the disk, and only then renamed to
// path's name. On any failure the new file is removed and whatever had the name stays as it was.
bool writeNewFile(const std::string &path, mode_t mode, bool replace, const std::function<bool(int)> &fill)
{
    std::string folder;
    std::string name;
    if (path.empty() || !splitFolderAndName(path, folder, name))
        return false;
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return false;
    std::string temporary;
    const int fd = createTemporary(dir, temporary);
    if (fd < 0) {
        ::close(dir);
        return false;
    }
    bool ok = fill(fd) && ::fchmod(fd, mode & 07777) == 0 && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && putInPlace(dir, temporary, name, replace);
    if (ok)
        ::fsync(dir); // the new name on the disk as well; a folder that cannot be synced is no failure
    else
        ::unlinkat(dir, temporary.c_str(), 0);
    ::close(dir);
    return ok;
}

} // namespace

std::string joinPath(const std::string &dir, const std::string &name)
{
    if (dir.empty() || dir.back() == PathSeparator)
        return dir + name;
    return dir + PathSeparator + name;
}

// With only "/srv/Data" present, "/srv/data/new/x" becomes "/srv/Data/new/x": "data" is matched,
// "new" matches nothing, and "x" is appended unsearched. A path that exists as written returns at
// once without any folder being read.
std::string resolvePath(const std::string &path)
{
    if (path.empty() || entryExists(path))
        return path;

    std::string result = path.front() == PathSeparator ? std::string(1, PathSeparator) : std::string();
    bool resolving = true;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = path.find(PathSeparator, start);
        if (end == std::string::npos)
            end = path.size();
        const std::string component = path.substr(start, end - start);
        start = end + 1;
        // Doubled separators vanish here, while a trailing one is put back after the loop.
        if (component.empty())
            continue;
        std::string candidate = joinPath(result, component);
        // The exact name is tried before the search, so where "data" and "Data" both exist each
        // can still be reached.
        if (resolving && component != "." && component != ".." && !entryExists(candidate)) {
            if (const auto match = findIgnoringCase(result, component))
                candidate = joinPath(result, *match);
            else
                resolving = false;
        }
        result = std::move(candidate);
    }
    if (path.back() == PathSeparator && !result.empty() && result.back() != PathSeparator)
        result += PathSeparator;
    return result;
}

std::string currentDirectory()
{
    // With a null buffer glibc allocates one of the needed size, which must be freed here.
    char *dir = ::getcwd(nullptr, 0);
    if (dir == nullptr)
        return {};
    std::string result = dir;
    std::free(dir);
    return result;
}

bool setCurrentDirectory(const std::string &dir)
{
    return !dir.empty() && ::chdir(resolvePath(dir).c_str()) == 0;
}

bool pathExists(const std::string &path)
{
    struct stat st
    {
    };
    return statResolved(path, st);
}

bool fileExists(const std::string &path)
{
    struct stat st
    {
    };
    return statResolved(path, st) && !S_ISDIR(st.st_mode);
}

bool directoryExists(const std::string &path)
{
    struct stat st
    {
    };
    return statResolved(path, st) && S_ISDIR(st.st_mode);
}

std::optional<FileAttributes> getFileAttributes(const std::string &path)
{
    struct stat st
    {
    };
    if (!statResolved(path, st))
        return std::nullopt;
    FileAttributes attributes;
    attributes.readOnly = (st.st_mode & S_IWUSR) == 0;
    attributes.directory = S_ISDIR(st.st_mode);
    return attributes;
}

bool setFileAttributes(const std::string &path, const FileAttributes &attributes)
{
    const std::string resolved = resolvePath(path);
    if (resolved.empty())
        return false;
    // Changed on the open file, never through a link in its place.
    const int fd = ::open(resolved.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st
    {
    };
    bool ok = ::fstat(fd, &st) == 0;
    if (ok) {
        mode_t mode = st.st_mode & 07777;
        if (attributes.readOnly)
            mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
        else
            mode |= S_IWUSR;
        ok = ::fchmod(fd, mode) == 0;
    }
    return ::close(fd) == 0 && ok;
}

bool copyFile(const std::string &source, const std::string &target, bool failIfExists)
{
    if (source.empty() || target.empty())
        return false;
    const std::string from = resolvePath(source);
    const std::string to = resolvePath(target);

    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat sourceStat
    {
    };
    if (::fstat(in, &sourceStat) != 0 || !S_ISREG(sourceStat.st_mode)) {
        ::close(in);
        return false;
    }

    // The entry at the target itself, not what a link there points to: a link is replaced.
    struct stat targetStat
    {
    };
    if (::lstat(to.c_str(), &targetStat) == 0) {
        const bool sameFile =
            targetStat.st_dev == sourceStat.st_dev && targetStat.st_ino == sourceStat.st_ino;
        const bool replaceable = S_ISLNK(targetStat.st_mode) ||
                                 (S_ISREG(targetStat.st_mode) && (targetStat.st_mode & S_IWUSR) != 0);
        if (failIfExists || sameFile || !replaceable) {
            ::close(in);
            return false;
        }
    }

    const bool ok = writeNewFile(to, sourceStat.st_mode & 0777, !failIfExists, [&](int out) {
        if (!copyContent(in, out))
            return false;
        const timespec times[2] = {sourceStat.st_atim, sourceStat.st_mtim};
        ::futimens(out, times);
        return true;
    });
    ::close(in);
    return ok;
}

bool createDirectory(const std::string &path)
{
    return !path.empty() && ::mkdir(resolvePath(path).c_str(), 0777) == 0;
}

// Calls itself for the parent first: "/a/b/c" with only "/a" present creates "/a/b", then
// "/a/b/c". The recursion ends at an existing folder, at the root or at a relative path's first
// component.
bool forceDirectories(const std::string &path)
{
    std::string dir = path;
    while (dir.size() > 1 && dir.back() == PathSeparator)
        dir.pop_back();
    if (dir.empty())
        return false;
    if (directoryExists(dir))
        return true;
    const std::size_t slash = dir.rfind(PathSeparator);
    if (slash != std::string::npos && slash > 0)
        forceDirectories(dir.substr(0, slash));
    // The result is left unused because the check below decides, so a folder that another process
    // made meanwhile counts as success.
    createDirectory(dir);
    return directoryExists(dir);
}

bool deleteFile(const std::string &path)
{
    if (path.empty())
        return false;
    const std::string resolved = resolvePath(path);
    struct stat st
    {
    };
    // lstat looks at a link itself, so a link to a folder passes and unlink removes the link, not
    // the folder.
    if (::lstat(resolved.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    return ::unlink(resolved.c_str()) == 0;
}

bool removeDirectory(const std::string &path)
{
    return !path.empty() && ::rmdir(resolvePath(path).c_str()) == 0;
}

bool renameFile(const std::string &source, const std::string &target)
{
    if (source.empty() || target.empty())
        return false;
    const std::string from = resolvePath(source);
    // The target is resolved as well, so an existing "Data" blocks a rename to "data".
    const std::string to = resolvePath(target);
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // These two codes can mean that the flag is not supported; others, such as an existing target,
    // are final.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without the no-replace flag: test first.
    return !entryExists(to) && std::rename(from.c_str(), to.c_str()) == 0;
}

// Resolving the target replaces the existing file under its own spelling. rename works only within
// one file system, so source must lie on the same one as target.
bool replaceFile(const std::string &source, const std::string &target)
{
    return !source.empty() && !target.empty() &&
           std::rename(resolvePath(source).c_str(), resolvePath(target).c_str()) == 0;
}

bool writeFile(const std::string &path, std::string_view text, unsigned mode)
{
    return writeNewFile(path, static_cast<mode_t>(mode) & ~processUmask(), true,
                        [&](int fd) { return writeAll(fd, text.data(), text.size()); });
}

} // namespace pelrida::platform
