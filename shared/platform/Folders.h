#pragma once

#include <string>

// The folders of the machine that the system writes into. Each follows the environment that the
// desktop uses (HOME, XDG_CONFIG_HOME, XDG_DESKTOP_DIR), so it can be pointed elsewhere, as tests do.
namespace pelrida::platform {

// The user's home folder: $HOME, else the user database's entry; no trailing separator.
std::string homeDir();

// The stand-in for the Windows folder, the first home of the settings file: $XDG_CONFIG_HOME when
// it is an absolute path, else the home's ".config"; no trailing separator.
std::string windowsDir();

// The second place of the settings file, which stands for "c:\": the home folder.
std::string secondSettingsDir();

// The stand-in for the system drive "C:\" of default folders: the home folder, ending with the
// separator, so that it is joined with a name as the drive root is.
std::string systemDrive();

// The desktop folder: $XDG_DESKTOP_DIR, else the XDG_DESKTOP_DIR line of the user-dirs.dirs file in
// windowsDir(), else the home's "Desktop"; no trailing separator. Empty when no home can be named.
std::string desktopDir();

} // namespace pelrida::platform
