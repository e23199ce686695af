#pragma once

#include <UninstallBatch.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// Our stand-in for the command interpreter that runs the uninstall batch file: it knows exactly the
// commands such a file holds, each with one quoted path taken literally (no wildcards, no
// variables). Like the Windows interpreter it goes on after a line that fails.
namespace pelrida::setup {

struct BatchRun
{
    int done = 0;    // lines that did what they say
    int failed = 0;  // lines whose command failed (a missing folder, a folder not empty, ...)
    int refused = 0; // lines that are no command we know, which run nothing
};

// What tells one file system object from another: its device and inode, and the mount it was
// reached through where the system tells it (a bind mount shares the device number).
struct NodeIdentity
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t mount = 0;
    bool knowsMount = false;
};

// Runs the lines of a batch file one at a time. Each folder that a line names (the path up to its
// last component, or the folder itself for "cd") is opened the first time it is named, without
// following a link at its last component, and kept open; every line works relative to its open
// folder, so a name that later points elsewhere is not followed, and a line whose folder path no
// longer names the folder opened fails. A tree removal stays on the mount of the line's folder:
// it never enters or empties another mount, and a line that meets one fails.
class BatchInterpreter
{
public:
    using Report = std::function<void(const std::string &)>;

    // report is told of each line that failed or was refused, with a reason in English.
    explicit BatchInterpreter(Report report = {});
    ~BatchInterpreter();
    BatchInterpreter(const BatchInterpreter &) = delete;
    BatchInterpreter &operator=(const BatchInterpreter &) = delete;

    // The text of the batch file at path, read through its folder, which stays open like the
    // folders of the lines, so that a line erasing the file erases it there. Nothing when it cannot
    // be read; a link at the file's name is not followed.
    std::optional<std::string> ReadBatchFile(const std::string &path);

    // Runs one line, given without its line end; number is its line number in the report. An
    // empty line is skipped.
    void RunLine(std::string_view line, int number);

    // Runs the lines of a batch file's text in order.
    void Run(std::string_view text);

    const BatchRun &Result() const { return result_; }

private:
    struct OpenFolder
    {
        int fd = -1;
        NodeIdentity identity;
    };

    // The open folder that path names, opened now if it is named for the first time; nothing, with
    // the reason, when it cannot be opened or path names another object than the one opened.
    const OpenFolder *folder(const std::string &path, std::string &why);
    // Does what the parsed line says; the reason when it fails.
    std::optional<std::string> run(const BatchLine &line);

    Report report_;
    BatchRun result_;
    std::map<std::string, OpenFolder> folders_;
};

// Runs the lines of a batch file's text in order; empty lines are skipped.
BatchRun RunBatch(std::string_view text, const BatchInterpreter::Report &report = {});

// Removes the folder path and everything in it without following symbolic links: a link inside is
// removed as a link, and nothing on another mount is entered or emptied. False when something is
// left or path is no folder (a link to one included).
bool RemoveTree(const std::string &path);

} // namespace pelrida::setup
