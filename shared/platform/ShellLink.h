#pragma once

#include <string>

// The stand-in for the shell link object: a freedesktop ".desktop" launcher that starts a program
// with its arguments in a working folder.
namespace pelrida::platform {

struct ShellLink
{
    std::string target;     // the program file
    std::string arguments;  // the command-line tail, split as the programs split their own
    std::string workingDir; // the folder the program starts in
    std::string name;       // the name shown on the desktop
};

// The file name of a link: a name ending in the Windows link extension ".lnk" gets ".desktop" in its
// place; any other name stays as it is.
std::string shellLinkFileName(const std::string &linkName);

// The name a link file shows: its file name without the extension.
std::string shellLinkDisplayName(const std::string &linkFileName);

// The text of the launcher file: Type, Name, Exec (target and arguments quoted by the Desktop Entry
// rules, so blanks, quotes, percent signs and non-Latin letters arrive intact) and Path.
std::string shellLinkText(const ShellLink &link);

// Writes the launcher to path, replacing a file of that name, and marks it executable, which the
// desktops ask of a launcher before they start it. False when the file could not be written, and,
// writing nothing, when a field is not UTF-8 or holds a control character other than tab, line feed
// and carriage return, which no key file can carry.
bool saveShellLink(const ShellLink &link, const std::string &path);

} // namespace pelrida::platform
