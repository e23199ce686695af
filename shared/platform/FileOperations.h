#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The single file operations of which a safe rewrite of the user's files is made: each is one call,
// so that a test can make any one of them fail, or stop the process at it.
namespace pelrida::platform {

class FileOperations
{
public:
    // An open file; NoFile for none.
    using Handle = int;
    static constexpr Handle NoFile = -1;

    virtual ~FileOperations() = default;

    // True when path names an existing file (not a folder).
    virtual bool exists(const std::string &path) = 0;
    // Opens an existing file for reading; NoFile on failure.
    virtual Handle openRead(const std::string &path) = 0;
    // Creates the file anew for writing, exclusively and without following a link: an existing
    // file or link of that name is removed first. NoFile on failure.
    virtual Handle create(const std::string &path) = 0;
    // Reads up to size bytes; the number read (0 at the end), or -1 on failure.
    virtual std::int64_t read(Handle file, char *buffer, std::size_t size) = 0;
    // Writes all of data; false on failure.
    virtual bool write(Handle file, std::string_view data) = 0;
    // Hands what was written on to the system.
    virtual bool flush(Handle file) = 0;
    // Makes the system put the file's content on the disk.
    virtual bool sync(Handle file) = 0;
    // Closes the file; the handle is gone also when this fails.
    virtual bool close(Handle file) = 0;
    // Deletes a file.
    virtual bool remove(const std::string &path) = 0;
    // Gives the file from the name to, in one step replacing a file that has that name.
    virtual bool rename(const std::string &from, const std::string &to) = 0;
    // Makes the system put the folder's entries (created, renamed, deleted names) on the disk.
    virtual bool syncFolder(const std::string &folder) = 0;
};

// The operations of the machine's file system.
FileOperations &systemFileOperations();

} // namespace pelrida::platform
