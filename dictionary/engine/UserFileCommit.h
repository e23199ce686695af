#pragma once

#include <FileOperations.h>
#include <PelridaState.h>

#include <optional>
#include <string>
#include <vector>

// Replacing the user's files all at once. A change writes the complete new content of every file
// it touches into its temporary and puts it on the disk; then a commit record naming the
// temporaries takes its name in one step, and only then do the temporaries replace the old files,
// each by a rename. A change that stopped before the record leaves the old files as they were and
// its temporaries are discarded; one that stopped after it is completed (rolled forward) by the next
// recovery, which every load and every change runs first.
namespace pelmaro {

// One file that a change replaces: its temporary and the file it becomes.
struct FileReplacement
{
    std::string Temporary;
    std::string Target;
};

// The outcome of a commit or recovery.
enum class CommitOutcome
{
    Done,       // the new files are in place (or, for a recovery, nothing was pending)
    NotWritten, // failed before the record: the old files stand as they were
    Pending,    // failed after the record: the change is completed by the next recovery
};

// The folder that holds the user's files (that of state.TempEnglishIndexFile); empty when unset.
std::string userFileFolder(const pelrida::PelridaState &state);

// Completes a change whose record is in place, then deletes the record and every temporary left in
// the folder. Done when nothing is left pending; NotWritten when the paths are unset.
CommitOutcome RecoverUserEntryFiles(const pelrida::PelridaState &state,
                                    pelrida::platform::FileOperations &files);

// Puts complete, synced and closed temporaries in place of their targets, all or nothing, in the
// folder of state's user files (every path of replacements lies there).
CommitOutcome CommitReplacements(const pelrida::PelridaState &state,
                                 const std::vector<FileReplacement> &replacements,
                                 pelrida::platform::FileOperations &files);

// A file written through the operations in large pieces; every failure is kept, so the caller
// checks once at the end.
class FileWriter
{
public:
    FileWriter(pelrida::platform::FileOperations &files, const std::string &path);
    ~FileWriter();
    FileWriter(const FileWriter &) = delete;
    FileWriter &operator=(const FileWriter &) = delete;

    void append(std::string_view data);
    // Writes the rest, flushes, syncs and closes; true when every step succeeded.
    bool finish();
    bool ok() const { return ok_; }

private:
    void writeBuffer();

    pelrida::platform::FileOperations &files_;
    pelrida::platform::FileOperations::Handle handle_;
    std::string buffer_;
    bool ok_ = true;
};

// A file read through the operations from its start, in order.
class FileReader
{
public:
    // A missing file reads as empty; one that exists but cannot be opened fails.
    FileReader(pelrida::platform::FileOperations &files, const std::string &path);
    ~FileReader();
    FileReader(const FileReader &) = delete;
    FileReader &operator=(const FileReader &) = delete;

    bool ok() const { return ok_; }
    // Reads exactly n bytes into out (appending when append is set, else replacing); false when
    // the file ends before or a read fails.
    bool readExactly(std::int64_t n, std::string *out);
    // The rest of the file; nothing when a read fails.
    std::optional<std::string> readRest();
    // Closes the file; false when the close failed.
    bool close();

private:
    pelrida::platform::FileOperations &files_;
    pelrida::platform::FileOperations::Handle handle_ = pelrida::platform::FileOperations::NoFile;
    bool ok_ = true;
};

} // namespace pelmaro
