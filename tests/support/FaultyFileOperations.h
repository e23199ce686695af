#pragma once

#include <FileOperations.h>

#include <string>
#include <vector>

// The machine's file operations with one of them made to fail, or the process ended at it, counted
// in the order they are called; for showing that no step of a change can lose the user's files.
namespace pelmaro::testing {

class FaultyFileOperations : public pelrida::platform::FileOperations
{
public:
    // The operation (counted from 1) that fails; 0 for none.
    int FailAt = 0;
    // The operation at which the process ends at once with _exit(0), before doing it; 0 for none.
    int ExitAt = 0;
    // How many operations were called, and which (for instance "rename tempi.tbo").
    int Count = 0;
    std::vector<std::string> Log;

    bool exists(const std::string &path) override;
    Handle openRead(const std::string &path) override;
    Handle create(const std::string &path) override;
    std::int64_t read(Handle file, char *buffer, std::size_t size) override;
    bool write(Handle file, std::string_view data) override;
    bool flush(Handle file) override;
    bool sync(Handle file) override;
    bool close(Handle file) override;
    bool remove(const std::string &path) override;
    bool rename(const std::string &from, const std::string &to) override;
    bool syncFolder(const std::string &folder) override;

private:
    // Counts the operation; false when it is the one to fail.
    bool step(const std::string &what);
};

} // namespace pelmaro::testing
