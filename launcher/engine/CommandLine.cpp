/*
 * Gets the first argument either from one raw text, cut up by a small quote-aware scanner, or from
 * a list already separated, whose first place holds the program's name.
 */
#include "CommandLine.h"

namespace morvpres {

std::vector<std::string> SplitCommandLine(std::string_view commandLine)
{
    std::vector<std::string> arguments;
    std::size_t i = 0;
    // Without the unsigned cast, bytes above 127, as in UTF-8 Greek, could be negative and count
    // as separators.
    const auto isSeparator = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (i < commandLine.size()) {
        while (i < commandLine.size() && isSeparator(commandLine[i]))
            ++i;
        if (i >= commandLine.size())
            break;
        // A quote only toggles the state: a"b c"d gives ab cd, a bare "" still gives an empty
        // argument.
        std::string argument;
        bool quoted = false;
        for (; i < commandLine.size(); ++i) {
            const char c = commandLine[i];
            if (c == '"')
                quoted = !quoted;
            else if (!quoted && isSeparator(c))
                break;
            else
                argument += c;
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

std::string FirstArgument(std::string_view commandLine)
{
    const std::vector<std::string> arguments = SplitCommandLine(commandLine);
    return arguments.empty() ? std::string() : arguments.front();
}

std::string FirstArgument(std::span<const std::string> processArguments)
{
    return processArguments.size() > 1 ? processArguments[1] : std::string();
}

} // namespace morvpres
