/*
 * Passes file operations on to the system's own and can make one chosen operation fail or end the
 * process there. The operations that go through step() are counted and logged in call order, so a
 * test can run a change once to learn the count and then repeat it with each number in turn.
 */
#include "FaultyFileOperations.h"

#include <unistd.h>

namespace pelmaro::testing {

namespace {

pelrida::platform::FileOperations &real()
{
    return pelrida::platform::systemFileOperations();
}

std::string name(const std::string &path)
{
    // Only the last part of the path is logged, so "data/tempi.tbo" gives "tempi.tbo" and the log
    // does not depend on the temporary folder.
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

bool FaultyFileOperations::step(const std::string &what)
{
    // Counted before the comparisons, so the first operation is 1 and a setting of 0 never
    // matches.
    ++Count;
    Log.push_back(what);
    if (Count == ExitAt)
        ::_exit(0);
    return Count != FailAt;
}

bool FaultyFileOperations::exists(const std::string &path)
{
    // Not counted, so a mere question does not shift the numbers of the other operations.
    return real().exists(path);
}

FaultyFileOperations::Handle FaultyFileOperations::openRead(const std::string &path)
{
    return step("open " + name(path)) ? real().openRead(path) : NoFile;
}

FaultyFileOperations::Handle FaultyFileOperations::create(const std::string &path)
{
    // A chosen failure skips the real call, so an existing file keeps its contents.
    return step("create " + name(path)) ? real().create(path) : NoFile;
}

std::int64_t FaultyFileOperations::read(Handle file, char *buffer, std::size_t size)
{
    return step("read") ? real().read(file, buffer, size) : -1;
}

bool FaultyFileOperations::write(Handle file, std::string_view data)
{
    return step("write") && real().write(file, data);
}

bool FaultyFileOperations::flush(Handle file)
{
    return step("flush") && real().flush(file);
}

bool FaultyFileOperations::sync(Handle file)
{
    return step("sync") && real().sync(file);
}

bool FaultyFileOperations::close(Handle file)
{
    // The file is closed all the same, as a failed close leaves no handle.
    const bool ok = step("close");
    // The real close stands first, because && would skip it if ok were tested before it.
    return real().close(file) && ok;
}

bool FaultyFileOperations::remove(const std::string &path)
{
    return step("delete " + name(path)) && real().remove(path);
}

bool FaultyFileOperations::rename(const std::string &from, const std::string &to)
{
    return step("rename " + name(from) + " " + name(to)) && real().rename(from, to);
}

bool FaultyFileOperations::syncFolder(const std::string &folder)
{
    return step("sync folder") && real().syncFolder(folder);
}

} // namespace pelmaro::testing
