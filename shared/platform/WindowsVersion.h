#pragma once

#include <string>

// The Windows version query by which the folder dialog picks its default folder.
namespace pelrida::platform {

// The fields of the system's version record that the classification reads.
struct WindowsVersionInfo
{
    unsigned platformId = 0; // 1: Windows 9x family, 2: NT family
    unsigned majorVersion = 0;
    unsigned minorVersion = 0;
    std::string csdVersion; // the service text
};

// The release code of a version record: 1 Windows 95, 2 Windows 98, 3 Windows 98 SE, 4 NT 4 and
// earlier, 5 Me, 6 2000, 7 XP, 8 Vista and the later releases that report 6, else 0.
unsigned classifyWindowsVersion(const WindowsVersionInfo &info);

// The release code of the running system. This platform reports the record of the NT family
// version 6.0, so the code is 8 and the folder dialog proposes the home's "Pelmaro".
unsigned GetWindowsVersionCode();

} // namespace pelrida::platform
