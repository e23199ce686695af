/*
 * Replaces the user's files as one unit by means of a commit record. A commit checks the pairs,
 * writes the record under a temporary name, syncs it and renames it; that rename is the point of
 * no return. The replacing itself is done by the recovery, which the commit calls at once and
 * which can be repeated after an interruption until it succeeds. The recovery also deletes
 * temporaries that no record names, so it must run before a change writes its temporaries, not
 * between that and the commit. The writer and reader keep their first failure in a flag, which
 * later calls respect.
 */
#include "UserFileCommit.h"

#include "UserEntryFiles.h"

#include <DataFiles.h>
#include <FileSystem.h>

#include <array>

namespace pelmaro {

namespace {

using pelrida::platform::FileOperations;
using pelrida::platform::joinPath;

constexpr std::string_view RecordHeader = "PELMARO COMMIT";
constexpr std::string_view RecordEnd = "END";
constexpr std::size_t WriteChunk = 1 << 16;

// The temporaries and the files they become, by name; a record names nothing else.
constexpr std::array<std::pair<const char *, const char *>, 3> KnownReplacements{{
    {TempEnglishIndexFileName, CustomEnglishIndexFileName},
    {TempGreekIndexFileName, CustomGreekIndexFileName},
    {TempZizedarFileName, CustomZizedarFileName},
}};

std::string fileName(const std::string &path)
{
    const auto slash = path.find_last_of(pelrida::platform::PathSeparator);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A file directly under the root gives "/", because the empty text of substr(0, 0) would look like
// a path without a folder.
std::string folderOf(const std::string &path)
{
    const auto slash = path.find_last_of(pelrida::platform::PathSeparator);
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Both names must come from the same row, so a damaged record cannot rename one index over another
// or touch a different file.
bool isKnownPair(const std::string &temporary, const std::string &target)
{
    for (const auto &[t, f] : KnownReplacements)
        if (temporary == t && target == f)
            return true;
    return false;
}

// The pairs a record names; nothing when it is not a whole record.
std::optional<std::vector<std::pair<std::string, std::string>>> parseRecord(std::string_view text)
{
    // A whole record reads: header, lines such as "tempi.tbo", tab, "PelmaroIC.tbo", then END.
    // Running out of lines before END means the record was cut short, and none of its pairs are
    // used.
    pelrida::TextLineReader lines(text);
    std::string_view line;
    if (!lines.next(line) || line != RecordHeader)
        return std::nullopt;
    std::vector<std::pair<std::string, std::string>> pairs;
    while (lines.next(line)) {
        if (line == RecordEnd)
            return pairs;
        const auto tab = line.find('\t');
        if (tab == std::string_view::npos)
            return std::nullopt;
        std::string temporary(line.substr(0, tab)), target(line.substr(tab + 1));
        if (!isKnownPair(temporary, target))
            return std::nullopt;
        pairs.emplace_back(std::move(temporary), std::move(target));
    }
    return std::nullopt;
}

// Call this once no commit record stands, since the temporaries may be the sole copy of a
// committed change. A file that cannot be removed does not alter the outcome.
void removeLeftovers(const std::string &folder, FileOperations &files)
{
    for (const char *name :
         {TempCommitRecordFileName, TempEnglishIndexFileName, TempGreekIndexFileName, TempZizedarFileName}) {
        const std::string path = joinPath(folder, name);
        if (files.exists(path))
            files.remove(path);
    }
}

} // namespace

std::string userFileFolder(const pelrida::PelridaState &state)
{
    if (state.TempEnglishIndexFile.empty())
        return {};
    return pelrida::platform::resolvePath(folderOf(state.TempEnglishIndexFile));
}

CommitOutcome RecoverUserEntryFiles(const pelrida::PelridaState &state, FileOperations &files)
{
    // Unset paths leave nothing to recover, which counts as Done.
    const std::string folder = userFileFolder(state);
    if (folder.empty())
        return CommitOutcome::Done;
    const std::string record = joinPath(folder, CommitRecordFileName);
    if (files.exists(record)) {
        FileReader reader(files, record);
        // A record that cannot be read is kept and reported as Pending, unlike one that is read
        // but malformed: it may name a valid change, and dropping it would lose that change.
        const auto text = reader.ok() ? reader.readRest() : std::nullopt;
        reader.close();
        if (!text)
            return CommitOutcome::Pending;
        if (const auto pairs = parseRecord(*text)) {
            for (const auto &[temporary, target] : *pairs) {
                const std::string from = joinPath(folder, temporary);
                // An absent temporary was already renamed by an earlier, interrupted run, so it is
                // skipped. This is what makes the recovery repeatable.
                if (files.exists(from) && !files.rename(from, joinPath(folder, target)))
                    return CommitOutcome::Pending;
            }
            // The renames must reach the disk before the record goes; otherwise a crash could
            // leave old files in place and no record to complete them.
            if (!files.syncFolder(folder))
                return CommitOutcome::Pending;
        }
        // A record that is not whole was never put in place by a commit; it is dropped as well. Its
        // removal need not reach the disk: a record whose temporaries are gone completes nothing.
        if (!files.remove(record))
            return CommitOutcome::Pending;
    }
    // At this point no record is left, so whatever temporaries remain belong to a change that was
    // not committed.
    removeLeftovers(folder, files);
    return CommitOutcome::Done;
}

CommitOutcome CommitReplacements(const pelrida::PelridaState &state,
                                 const std::vector<FileReplacement> &replacements, FileOperations &files)
{
    const std::string folder = userFileFolder(state);
    if (folder.empty())
        return CommitOutcome::NotWritten;
    std::string text(RecordHeader);
    text += "\r\n";
    // Every pair is checked before anything is written. The record holds bare names, so both paths
    // must lie in the very folder where the recovery will look for them.
    for (const FileReplacement &r : replacements) {
        const std::string temporary = fileName(r.Temporary), target = fileName(r.Target);
        if (!isKnownPair(temporary, target) ||
            pelrida::platform::resolvePath(folderOf(r.Temporary)) != folder ||
            pelrida::platform::resolvePath(folderOf(r.Target)) != folder)
            return CommitOutcome::NotWritten;
        text += temporary + "\t" + target + "\r\n";
    }
    text += RecordEnd;
    text += "\r\n";

    const std::string prepared = joinPath(folder, TempCommitRecordFileName);
    FileWriter writer(files, prepared);
    writer.append(text);
    // The order carries the guarantee: the record's content is synced, then the folder with the
    // names of the temporaries, and then the rename makes the record count. After a failure here
    // the old files are untouched, and the next recovery clears the leftovers.
    if (!writer.finish() || !files.syncFolder(folder) ||
        !files.rename(prepared, joinPath(folder, CommitRecordFileName)))
        return CommitOutcome::NotWritten;
    // From here on the change stands: what fails now is completed by a recovery, tried at once.
    return RecoverUserEntryFiles(state, files) == CommitOutcome::Done ? CommitOutcome::Done
                                                                      : CommitOutcome::Pending;
}

FileWriter::FileWriter(FileOperations &files, const std::string &path)
    : files_(files), handle_(files.create(path))
{
    ok_ = handle_ != FileOperations::NoFile;
}

// Closes the handle without writing the buffer; a file is complete only after finish() has
// returned true.
FileWriter::~FileWriter()
{
    if (handle_ != FileOperations::NoFile)
        files_.close(handle_);
}

void FileWriter::append(std::string_view data)
{
    if (!ok_)
        return;
    // Small pieces gather until 65536 bytes are reached, then the whole buffer goes out in one
    // write, even when it is larger.
    buffer_ += data;
    if (buffer_.size() >= WriteChunk)
        writeBuffer();
}

void FileWriter::writeBuffer()
{
    if (ok_ && !buffer_.empty() && !files_.write(handle_, buffer_))
        ok_ = false;
    // Emptied after a failure too, as the data can no longer make a complete file.
    buffer_.clear();
}

// The file is closed even after an earlier failure, and the handle is reset so that the destructor
// does not close it again. A second call returns false.
bool FileWriter::finish()
{
    writeBuffer();
    if (handle_ == FileOperations::NoFile)
        return false;
    if (ok_ && !files_.flush(handle_))
        ok_ = false;
    if (ok_ && !files_.sync(handle_))
        ok_ = false;
    const bool closed = files_.close(handle_);
    handle_ = FileOperations::NoFile;
    ok_ = ok_ && closed;
    return ok_;
}

FileReader::FileReader(FileOperations &files, const std::string &path) : files_(files)
{
    // No handle with ok_ still true stands for an empty file; the reading methods rely on this
    // pair of values.
    if (path.empty() || !files.exists(path))
        return;
    handle_ = files.openRead(path);
    ok_ = handle_ != FileOperations::NoFile;
}

FileReader::~FileReader()
{
    close();
}

// A null out skips the bytes. When false is returned, ok() tells the causes apart: it stays true
// at the end of the file and turns false on a read error. In both cases out may hold the part
// already read.
bool FileReader::readExactly(std::int64_t n, std::string *out)
{
    if (!ok_)
        return false;
    if (out)
        out->clear();
    if (n <= 0)
        return true;
    if (handle_ == FileOperations::NoFile)
        return false;
    std::string chunk(static_cast<std::size_t>(std::min<std::int64_t>(n, WriteChunk)), '\0');
    // Reads may return less than asked, so n counts down by what arrived. For 150000 bytes the
    // largest requests are 65536, 65536 and 18928.
    while (n > 0) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(n, WriteChunk));
        const std::int64_t got = files_.read(handle_, chunk.data(), want);
        if (got <= 0) {
            if (got < 0)
                ok_ = false;
            return false;
        }
        if (out)
            out->append(chunk.data(), static_cast<std::size_t>(got));
        n -= got;
    }
    return true;
}

// A missing file gives an empty string, a failed read no value, so callers can tell them apart.
std::optional<std::string> FileReader::readRest()
{
    std::string all;
    if (!ok_)
        return std::nullopt;
    if (handle_ == FileOperations::NoFile)
        return all;
    std::string chunk(WriteChunk, '\0');
    for (;;) {
        const std::int64_t got = files_.read(handle_, chunk.data(), chunk.size());
        if (got < 0) {
            ok_ = false;
            return std::nullopt;
        }
        if (got == 0)
            return all;
        all.append(chunk.data(), static_cast<std::size_t>(got));
    }
}

// Includes earlier read failures in its result, and may be called again: without a handle it just
// repeats that result.
bool FileReader::close()
{
    if (handle_ == FileOperations::NoFile)
        return ok_;
    const bool closed = files_.close(handle_);
    handle_ = FileOperations::NoFile;
    ok_ = ok_ && closed;
    return ok_;
}

} // namespace pelmaro
