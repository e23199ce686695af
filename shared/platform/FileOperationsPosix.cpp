/*
 * Carries out the file operations with C stdio streams and POSIX calls, handing callers small
 * integers instead of streams. Opening stores the stream in a table and returns its index;
 * reading, writing, flushing, syncing and closing look it up again. Written data passes through
 * the stream's buffer, so a durable write goes write, flush, sync, close, with a rename followed
 * by syncFolder.
 */
#include "FileOperations.h"

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelrida::platform {

namespace {

class PosixFileOperations final : public FileOperations
{
public:
    bool exists(const std::string &path) override
    {
        struct stat st
        {
        };
        // Follows links, so a link to a regular file counts, while a dangling link or a device
        // does not.
        return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    }

    Handle openRead(const std::string &path) override { return keep(std::fopen(path.c_str(), "rb")); }

    Handle create(const std::string &path) override
    {
        // A new file, created exclusively and without following a link: whatever had the name (a
        // leftover temporary, or a link put there) is removed first, never written through.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
            return NoFile;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0)
            return NoFile;
        std::FILE *f = ::fdopen(fd, "wb");
        // A failed fdopen leaves the descriptor with the caller; keep then turns the null stream
        // into NoFile.
        if (f == nullptr)
            ::close(fd);
        return keep(f);
    }

    std::int64_t read(Handle file, char *buffer, std::size_t size) override
    {
        std::FILE *f = get(file);
        if (f == nullptr)
            return -1;
        const std::size_t n = std::fread(buffer, 1, size, f);
        if (n < size && std::ferror(f))
            return -1;
        return static_cast<std::int64_t>(n);
    }

    bool write(Handle file, std::string_view data) override
    {
        std::FILE *f = get(file);
        // Success may only mean buffered: a full disk can first show up in flush or close.
        return f != nullptr && std::fwrite(data.data(), 1, data.size(), f) == data.size();
    }

    bool flush(Handle file) override
    {
        std::FILE *f = get(file);
        return f != nullptr && std::fflush(f) == 0;
    }

    bool sync(Handle file) override
    {
        std::FILE *f = get(file);
        // Reaches only what the system already has; bytes still in the stream's buffer need flush
        // first.
        return f != nullptr && ::fsync(::fileno(f)) == 0;
    }

    bool close(Handle file) override
    {
        std::FILE *f = get(file);
        if (f == nullptr)
            return false;
        {
            const std::lock_guard lock(mutex_);
            // The slot is freed before fclose, so the handle is gone even if closing fails.
            files_[static_cast<std::size_t>(file)] = nullptr;
        }
        return std::fclose(f) == 0;
    }

    bool remove(const std::string &path) override { return ::unlink(path.c_str()) == 0; }

    bool rename(const std::string &from, const std::string &to) override
    {
        return std::rename(from.c_str(), to.c_str()) == 0;
    }

    bool syncFolder(const std::string &folder) override
    {
        const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool synced = ::fsync(fd) == 0;
        // close comes first in the condition so that the descriptor is released even when fsync
        // failed.
        return ::close(fd) == 0 && synced;
    }

private:
    Handle keep(std::FILE *f)
    {
        if (f == nullptr)
            return NoFile;
        const std::lock_guard lock(mutex_);
        // The lowest free slot is reused: with 0, 1 and 2 open, closing 1 makes the next file 1,
        // so a closed handle must not be used again.
        for (std::size_t i = 0; i < files_.size(); ++i) {
            if (files_[i] == nullptr) {
                files_[i] = f;
                return static_cast<Handle>(i);
            }
        }
        files_.push_back(f);
        return static_cast<Handle>(files_.size() - 1);
    }

    std::FILE *get(Handle file)
    {
        const std::lock_guard lock(mutex_);
        if (file < 0 || static_cast<std::size_t>(file) >= files_.size())
            return nullptr;
        return files_[static_cast<std::size_t>(file)];
    }

    std::mutex mutex_;
    std::vector<std::FILE *> files_;
};

} // namespace

FileOperations &systemFileOperations()
{
    static PosixFileOperations operations;
    return operations;
}

} // namespace pelrida::platform
