#pragma once

#include <optional>
#include <string>
#include <string_view>

// File and folder functions that behave as on a file system that ignores letter case. Paths are
// native narrow strings (UTF-8). Every function resolves the components of its path case-insensitively where
// the exact name does not exist (resolvePath), because the system relies on "data" and "Data" being one
// folder.
namespace pelrida::platform {

// The platform's path separator.
inline constexpr char PathSeparator = '/';

// dir joined with name by one separator; none is added when dir is empty or already ends with one.
std::string joinPath(const std::string &dir, const std::string &name);

// The path of an existing file or folder that path names when letter case is ignored, component by
// component; each component whose exact name exists is kept. From the first component that matches
// nothing on, the rest stays as given, so the parent of a file to be created is resolved too.
std::string resolvePath(const std::string &path);

// The process's current directory; empty when the system cannot name it.
std::string currentDirectory();

// Makes dir the process's current directory; false on failure.
bool setCurrentDirectory(const std::string &dir);

// True when path names an existing file or folder.
bool pathExists(const std::string &path);

// True when path names an existing file that is not a folder.
bool fileExists(const std::string &path);

// True when path names an existing folder.
bool directoryExists(const std::string &path);

struct FileAttributes
{
    // No write permission for the owner (the Windows read-only attribute).
    bool readOnly = false;
    bool directory = false;
};

// The attributes of an existing file or folder; nothing when it cannot be read.
std::optional<FileAttributes> getFileAttributes(const std::string &path);

// Sets the read-only flag: setting it removes every write permission, clearing it gives the owner
// write permission. The directory flag is ignored. A link in the file's place is not followed: it
// makes this fail.
bool setFileAttributes(const std::string &path, const FileAttributes &attributes);

// Copies a file's content and permission bits into a new file beside the target, which then takes
// the target's name. With failIfExists an existing target, a link included, makes it fail and stay
// as it was; without, an existing target that is read-only also makes it fail, and a link at the
// target is replaced by the copy, never written through.
bool copyFile(const std::string &source, const std::string &target, bool failIfExists);

// Creates one folder level; fails when it exists already or its parent is missing.
bool createDirectory(const std::string &path);

// Creates the folder together with every missing folder on its way; true when it exists afterwards.
bool forceDirectories(const std::string &path);

// Deletes a file (not a folder); false when it is missing or cannot be deleted.
bool deleteFile(const std::string &path);

// Deletes an empty folder; false when it is missing, not empty or cannot be deleted.
bool removeDirectory(const std::string &path);

// Renames a file or folder; fails when the target exists already.
bool renameFile(const std::string &source, const std::string &target);

// Puts source in the place of target in one step, replacing an existing target file.
bool replaceFile(const std::string &source, const std::string &target);

// Writes text as the file's new content: a new file is created exclusively in the file's folder
// (resolved ignoring case) with the permission bits mode less the umask, written, put on the disk
// and renamed to the file's exact name, replacing whatever had that name (a link itself, never what
// it points to). False, with nothing changed, when any step fails.
bool writeFile(const std::string &path, std::string_view text, unsigned mode = 0666);

} // namespace pelrida::platform
