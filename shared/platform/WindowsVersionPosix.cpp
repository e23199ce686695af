#include "WindowsVersion.h"

namespace pelrida::platform {

unsigned GetWindowsVersionCode()
{
    // There is no Windows version here; the record of the release whose defaults fit a home folder
    // stands in for it.
    WindowsVersionInfo info;
    info.platformId = 2;
    info.majorVersion = 6;
    info.minorVersion = 0;
    return classifyWindowsVersion(info);
}

} // namespace pelrida::platform
