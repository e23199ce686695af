#pragma once

#include <string>

// The stand-in for starting a batch file through the command interpreter with its window hidden.
namespace pelrida::platform {

// File name of our command interpreter, which lies beside the launcher program.
inline constexpr const char *CommandInterpreterName = "pelmaro-cmd";

// The option that makes the interpreter wait until its standard input ends, which happens when the
// program that started it has ended.
inline constexpr const char *WaitForStarterOption = "--after-starter";

// Starts interpreter on batchFile hidden (no terminal, its output discarded) and detached (in a
// session of its own, so it outlives this program), in the current directory. It begins when this
// program has ended. False when the interpreter could not be started.
bool StartCommandInterpreter(const std::string &interpreter, const std::string &batchFile);

} // namespace pelrida::platform
