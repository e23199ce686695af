#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The launcher's command line: the dictionary hands it one argument, its program folder.
namespace morvpres {

// The arguments of a command line given as one text: arguments are separated by blanks and by
// every control character; a double quote opens or closes a quoted stretch whose characters,
// blanks included, are taken as they stand, and the quotes themselves are dropped; a backslash is
// an ordinary character. The program's own name, which such a line begins with, is not in it.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// The first argument of such a command line; empty when it has none.
std::string FirstArgument(std::string_view commandLine);

// The first argument of a process whose arguments the system has separated already (argv, with
// the program's name first); empty when it has none. Nothing in it is taken apart again, so a folder
// with blanks, quotes or any other character arrives whole.
std::string FirstArgument(std::span<const std::string> processArguments);

} // namespace morvpres
