#pragma once

#include <filesystem>
#include <vector>

#include <sys/types.h>

// Tests that start programs end them again, also when a check fails on the way: a guard ends every
// process whose program file lies inside a folder (the test's own temporary folder), whoever started
// it, since the programs start others detached.
namespace pelmaro::testing {

// The processes running a program file inside folder (one since deleted included).
std::vector<pid_t> processesRunningFrom(const std::filesystem::path &folder);

// Kills every process running a program file inside folder and waits until none is left; false
// when some are still there after a while.
bool endProcessesRunningFrom(const std::filesystem::path &folder);

class ProcessGuard
{
public:
    explicit ProcessGuard(std::filesystem::path folder) : folder_(std::move(folder)) {}
    ~ProcessGuard() { endProcessesRunningFrom(folder_); }
    ProcessGuard(const ProcessGuard &) = delete;
    ProcessGuard &operator=(const ProcessGuard &) = delete;

private:
    std::filesystem::path folder_;
};

} // namespace pelmaro::testing
