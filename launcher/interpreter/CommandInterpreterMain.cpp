// pelmaro-cmd: runs an uninstall batch file of the launcher, line by line, with the commands that
// such a file holds. With --after-starter it first waits until its standard input ends, which
// happens when the launcher that started it has ended. Problems are told on standard error.

#include <BatchInterpreter.h>
#include <CommandInterpreter.h>

#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include <unistd.h>

int main(int argc, char **argv)
{
    int first = 1;
    bool wait = false;
    if (argc > first && std::strcmp(argv[first], pelrida::platform::WaitForStarterOption) == 0) {
        wait = true;
        ++first;
    }
    if (argc != first + 1) {
        std::cerr << "usage: pelmaro-cmd [" << pelrida::platform::WaitForStarterOption << "] <batch file>\n";
        return 2;
    }
    if (wait) {
        char buffer[256];
        while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
        }
    }
    // The whole file is read first, through its folder, which the interpreter keeps open: the
    // batch file's last line erases it there.
    pelrida::setup::BatchInterpreter interpreter(
        [](const std::string &problem) { std::cerr << "pelmaro-cmd: " << problem << '\n'; });
    const std::optional<std::string> text = interpreter.ReadBatchFile(argv[first]);
    if (!text) {
        std::cerr << "pelmaro-cmd: " << argv[first] << ": cannot be opened\n";
        return 1;
    }
    interpreter.Run(*text);
    return 0;
}
