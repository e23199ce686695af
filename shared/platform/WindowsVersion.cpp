/*
 * Turns a version record into a small release code: the platform family is tested first, then the
 * major and minor numbers, and a combination that no branch names gives 0.
 */
#include "WindowsVersion.h"

namespace pelrida::platform {

unsigned classifyWindowsVersion(const WindowsVersionInfo &info)
{
    const unsigned major = info.majorVersion;
    const unsigned minor = info.minorVersion;
    if (info.platformId == 1) {
        if (major == 4 && minor == 0)
            return 1;
        // The size check keeps csdVersion[1] in range: an empty text gives 2, " A" gives 3.
        if (major == 4 && minor == 10)
            return (info.csdVersion.size() >= 2 && info.csdVersion[1] == 'A') ? 3 : 2;
        if (major == 4 && minor == 90)
            return 5;
        return 0;
    }
    if (info.platformId == 2) {
        if (major <= 4)
            return 4;
        if (major == 5 && minor == 0)
            return 6;
        if (major == 5 && minor == 1)
            return 7;
        if (major == 6)
            return 8;
        return 0;
    }
    return 0;
}

} // namespace pelrida::platform
